/*
 * Turns tool names, fault settings and command lines into values, and converts between a
 * VirtualCard and the text of a hand-over file. A run takes its file name from ArgumentOf and its
 * faults from FaultsFor, then goes one of two ways: ReaderFile makes text from the card, or
 * StoreOnCard puts the fields of a text on the card. Nothing is kept between calls; the caller
 * does the reading and writing of files. Bad settings raise ToolError with kUsageError, and bad
 * hand-over data with kHandoverError.
 */
#include "tool_jobs.h"

#include <algorithm>
#include <cctype>

#include "handover.h"
#include "rtl/dateparse.h"
#include "rtl/strtoint.h"
#include "tool_error.h"

namespace tools {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes only the start of b and would read
    // past a shorter one. The casts are needed because toupper is undefined for negative char
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::string_view WithoutExe(std::string_view name) {
    // The size must be above 4, so a bare ".EXE" stays as it is and the result is not empty.
    if (name.size() > 4 && SameLetters(name.substr(name.size() - 4), ".EXE")) name.remove_suffix(4);
    return name;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone ends here, so the search from the back below always finds a character.
    // For "  ab " first is 2 and the last is 3, which gives a length of 2.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The text must already be a valid date, or the conversion throws. ParseVirtualCard checks the
// dates it reads, and a blank card's defaults are dates.
rtl::DateParts DateOf(const std::string &text) {
    return rtl::DecodeDate(rtl::StrToDateFixed(text));
}

// The rest of the last line with the key, after the key; none when no line has it.
std::optional<std::string> LastField(std::string_view bytes, std::string_view key) {
    std::optional<std::string> field;
    const auto take = [&](std::string_view line) {
        // substr stops at the end of the line, so a line shorter than the key simply compares
        // unequal. A later match overwrites an earlier one.
        if (line.substr(0, key.size()) == key) field = std::string(line.substr(key.size()));
    };
    handover::LineSplitter lines;
    lines.Feed(bytes, take);
    lines.Finish(take);
    return field;
}

// Removes the line with the key from a text whose first line has another.
void RemoveLine(std::string &text, std::string_view key) {
    // Searching for the key with the line break before it matches only at a line start; adding 2
    // steps over that break. The line must be present and end in CR LF. In "A\r\nCC:1\r\nB\r\n"
    // the find gives 1, line is 3, and 7 + 2 - 3 = 6 characters go, leaving "A\r\nB\r\n".
    const std::size_t line = text.find("\r\n" + std::string(key)) + 2;
    text.erase(line, text.find("\r\n", line) + 2 - line);
}

[[noreturn]] void Broken(const std::string &what) {
    throw ToolError(kHandoverError, "broken hand-over file: " + what);
}

std::string FieldOrBroken(std::string_view bytes, std::string_view key) {
    std::optional<std::string> field = LastField(bytes, key);
    // Only a missing line fails here; a key with nothing behind it passes as an empty field for
    // the caller to judge.
    if (!field) Broken("no " + std::string(key) + " line");
    return std::move(*field);
}

int32_t NumberOrBroken(std::string_view field, std::string_view key) {
    const std::optional<int32_t> number = rtl::StrToIntDecimal(field);
    if (!number) Broken(std::string(key) + " is not followed by a number");
    return *number;
}

// The text is returned as it was read, not formatted anew, so the card keeps exactly these
// characters.
std::string DateOrBroken(std::string_view text) {
    if (!IsCardDate(text)) Broken("'" + std::string(text) + "' is not a date dd.mm.yyyy");
    return std::string(text);
}

}  // namespace

std::optional<Tool> ToolNamed(std::string_view name) {
    name = WithoutExe(name);
    if (SameLetters(name, "PALMIRO")) return Tool::Palmiro;
    if (SameLetters(name, "PALMINE")) return Tool::Palmine;
    if (SameLetters(name, "SOLVIRO")) return Tool::Solviro;
    if (SameLetters(name, "SOLVINE")) return Tool::Solvine;
    return std::nullopt;
}

bool IsReader(Tool tool) {
    return tool == Tool::Palmiro || tool == Tool::Palmine;
}

Faults FaultsFor(std::string_view setting, std::string_view toolName) {
    Faults faults;
    toolName = WithoutExe(toolName);
    while (!setting.empty()) {
        const std::size_t comma = setting.find(',');
        const std::string_view item = TrimBlanks(setting.substr(0, comma));
        // remove_prefix must not go past the end, so the last item takes the whole rest. In
        // "PALMIRO:late,SOLVINE:nothing" the comma is at 12 and 13 characters go.
        setting.remove_prefix(comma == std::string_view::npos ? setting.size() : comma + 1);
        // Doubled or trailing commas give empty items, which are allowed.
        if (item.empty()) continue;
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos) {
            throw ToolError(kUsageError, "fault setting '" + std::string(item) + "' is not TOOL:mode");
        }
        // Every item is checked, so that a mistyped setting never passes unseen.
        const std::string_view tool = item.substr(0, colon), mode = item.substr(colon + 1);
        if (!ToolNamed(tool)) {
            throw ToolError(kUsageError, "fault setting names no card tool: '" + std::string(item) + "'");
        }
        // Modes are compared exactly, unlike tool names: "Late" is unknown. Blanks beside the
        // colon are not trimmed either, so "PALMIRO: late" fails as well.
        bool *flag = mode == "nothing"      ? &faults.nothing
                     : mode == "late"       ? &faults.late
                     : mode == "broken"     ? &faults.broken
                     : mode == "delete"     ? &faults.deletes
                     : mode == "nonumber"   ? &faults.noNumber
                     : mode == "novalidity" ? &faults.noValidity
                                            : nullptr;
        if (flag == nullptr) {
            throw ToolError(kUsageError, "unknown fault mode '" + std::string(mode) +
                                             "' (nothing, late, broken, delete, nonumber, novalidity)");
        }
        // Flags only get switched on, so several items for one tool add up.
        if (SameLetters(WithoutExe(tool), toolName)) *flag = true;
    }
    return faults;
}

std::string ArgumentOf(std::string_view commandLine) {
    std::size_t end;
    // A quoted program name may contain blanks, so it ends at its closing quote, or at the end of
    // the line when there is none.
    if (!commandLine.empty() && commandLine.front() == '"') {
        end = commandLine.find('"', 1);
        end = end == std::string_view::npos ? commandLine.size() : end + 1;
    } else {
        end = std::min(commandLine.find_first_of(" \t"), commandLine.size());
    }
    std::string argument;
    // Blanks are trimmed before the quotes are dropped, so blanks inside quotes stay part of the
    // name.
    for (const char c : TrimBlanks(commandLine.substr(end))) {
        if (c != '"') argument += c;
    }
    return argument;
}

std::string ReaderFile(Tool tool, const VirtualCard &card, rtl::TDateTime now, const Faults &faults) {
    if (tool == Tool::Palmiro) {
        // A broken file takes precedence over the missing-line faults. "12a45" is not a number,
        // and the validity has one date where StoreOnCard wants two.
        if (faults.broken) return "CC:12a45\r\nLD:01.01.2001\r\n";
        std::string text = handover::CardFileText(rtl::DecodeDate(now), rtl::DecodeTime(now), card.number,
                                                  DateOf(card.from), DateOf(card.to));
        if (faults.noNumber) RemoveLine(text, handover::kCardKey);
        if (faults.noValidity) RemoveLine(text, handover::kValidityKey);
        return text;
    }
    if (faults.broken) return "ZET: 12a45\r\n";
    // The number line is all this file would hold, so without it the text is empty. The caller
    // still writes the file.
    if (faults.noNumber) return "";
    return handover::TokenFileText(card.tokens);
}

void StoreOnCard(Tool tool, std::string_view fileBytes, VirtualCard &card) {
    if (tool == Tool::Solviro) {
        const std::string number = FieldOrBroken(fileBytes, handover::kCardKey);
        const std::string validity = FieldOrBroken(fileBytes, handover::kValidityKey);
        // Two dates of 10 characters and the dash make 21. The size is tested first, so that index
        // 10 exists.
        if (validity.size() != 21 || validity[10] != '-') Broken("LD: is not dd.mm.yyyy-dd.mm.yyyy");
        // The fields go into a copy, so a bad second date cannot leave a new number with old dates
        // on the card. The copy also carries the token count over.
        VirtualCard stored = card;
        stored.number = NumberOrBroken(number, handover::kCardKey);
        stored.from = DateOrBroken(validity.substr(0, 10));
        stored.to = DateOrBroken(validity.substr(11));
        card = stored;
    } else {
        const std::string field = FieldOrBroken(fileBytes, handover::kTokenKey);
        if (field.empty() || field.front() != ' ') Broken("ZET: is not followed by a blank");
        // The blank is cut off before the conversion, and the count changes only once the number
        // has been read.
        card.tokens = NumberOrBroken(std::string_view(field).substr(1), handover::kTokenKey);
    }
}

}  // namespace tools
