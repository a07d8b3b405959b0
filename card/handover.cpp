/*
 * Builds the text of both hand-over files and picks the values back out by fixed character
 * positions. ReadBytes shows the order of a read: Feed sends bytes through the splitter, which
 * calls Line for each completed line, and Finish then delivers a last line that had no line end.
 * Line stores straight into the caller's ReadValues, so a repeated key overwrites what the earlier
 * line gave.
 */
#include "handover.h"

#include <optional>

#include "rtl/format.h"
#include "rtl/strtoint.h"

namespace handover {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string Date(const rtl::DateParts &date) {
    return rtl::FormatPadded(date.day, 2) + "." + rtl::FormatPadded(date.month, 2) + "." +
           rtl::FormatPadded(date.year, 4);
}

// Characters `first` (counting from 1) to `first + count - 1` of a line, fewer
// where the line is shorter.
std::string_view Chars(std::string_view line, std::size_t first, std::size_t count) {
    // Without this check substr would throw for a start beyond the end, as when a bare "LD:" is
    // asked for character 15.
    if (line.size() < first) return {};
    return line.substr(first - 1, count);
}

bool HasKey(std::string_view line, std::string_view key) {
    return line.substr(0, key.size()) == key;
}

}  // namespace

std::string CardFileText(const rtl::DateParts &writtenDate, const rtl::TimeParts &writtenTime, int32_t card,
                         const rtl::DateParts &from, const rtl::DateParts &to) {
    std::string text;
    const auto line = [&text](const std::string &content) {
        text += content;
        text += kLineEnd;
    };
    line("TDP:" + rtl::FormatPadded(writtenTime.hour, 2) + ":" + rtl::FormatPadded(writtenTime.minute, 2) + " " +
         Date(writtenDate));
    // Card 42 becomes "CC:00042", which puts the digits in characters 4 to 8, where Line looks for
    // them.
    line(std::string(kCardKey) + rtl::FormatPadded(card, 5));
    line("CTRL1:01");
    line(std::string(kValidityKey) + Date(from) + "-" + Date(to));
    line("LT1:00:00-00:00");
    line("LT2:00:00-00:00");
    line("D:FF");
    line("LP:0000");
    return text;
}

std::string TokenFileText(int32_t tokens) {
    return std::string(kTokenKey) + " " + rtl::FormatPadded(tokens, 5) + std::string(kLineEnd);
}

bool FileRead::Feed(std::string_view bytes) {
    return lines_.Feed(bytes, [this](std::string_view line) { Line(line); });
}

void FileRead::Finish() {
    lines_.Finish([this](std::string_view line) { Line(line); });
}

void FileRead::Line(std::string_view line) {
    if (kind_ == FileKind::Card) {
        if (HasKey(line, kCardKey)) {
            metNumberLine_ = true;
            // card_ starts at 0 for each FileRead, so a number left in values_ by an earlier read
            // cannot pass for this one's. "CC:00042" followed by "CC:abcde" still gives 42.
            if (const std::optional<int32_t> number = rtl::ValToInt(Chars(line, 4, 5))) card_ = *number;
            values_.card = card_;
        } else if (HasKey(line, kValidityKey)) {
            values_.from = std::string(Chars(line, 4, 10));
            values_.to = std::string(Chars(line, 15, 10));
        }
    } else if (HasKey(line, kTokenKey)) {
        metNumberLine_ = true;
        // Unlike the card number, a field that does not convert resets the count to 0, even after
        // a good line.
        values_.tokens = rtl::ValToInt(Chars(line, 6, 5)).value_or(0);
    }
}

bool ReadBytes(FileKind kind, std::string_view bytes, ReadValues &values) {
    FileRead read(kind, values);
    read.Feed(bytes);
    read.Finish();
    return read.metNumberLine();
}

}  // namespace handover
