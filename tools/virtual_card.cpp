/*
 * Writes a VirtualCard as key=value lines and reads such text back, accepting only a complete
 * card. ParseVirtualCard cuts the text into lines, passes each value through Number or Date and
 * notes which keys it has met. Any defect goes to Damaged, which throws ToolError with kCardError,
 * so callers never see a half-read card.
 */
#include "virtual_card.h"

#include <optional>

#include "rtl/dateparse.h"
#include "rtl/errors.h"
#include "rtl/strtoint.h"
#include "tool_error.h"

namespace tools {
namespace {

[[noreturn]] void Damaged(const std::string &what) {
    throw ToolError(kCardError, "the virtual card is damaged: " + what);
}

int32_t Number(std::string_view key, std::string_view value) {
    const std::optional<int32_t> number = rtl::StrToIntDecimal(value);
    if (!number) Damaged(std::string(key) + " is not a number");
    return *number;
}

std::string Date(std::string_view key, std::string_view value) {
    if (!IsCardDate(value)) Damaged(std::string(key) + " is not a date dd.mm.yyyy");
    return std::string(value);
}

}  // namespace

std::string VirtualCardText(const VirtualCard &card) {
    return "card=" + std::to_string(card.number) + "\r\nfrom=" + card.from + "\r\nto=" + card.to +
           "\r\ntokens=" + std::to_string(card.tokens) + "\r\n";
}

VirtualCard ParseVirtualCard(std::string_view text) {
    VirtualCard card;
    // One bit for each key: 1 + 2 + 4 + 8 = 15 when all four were there. A repeated key sets the
    // same bit again, and its last value stands.
    unsigned seen = 0;
    // Lines end in CR LF or in LF alone.
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        // Without a line feed the rest of the text is the last line, and taking all of it ends the
        // loop.
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) Damaged("line without '='");
        const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "card") {
            card.number = Number(key, value);
            seen |= 1;
        } else if (key == "from") {
            card.from = Date(key, value);
            seen |= 2;
        } else if (key == "to") {
            card.to = Date(key, value);
            seen |= 4;
        } else if (key == "tokens") {
            card.tokens = Number(key, value);
            seen |= 8;
        } else {
            Damaged("unknown key " + std::string(key));
        }
    }
    if (seen != 15) Damaged("card, from, to and tokens are all needed");
    return card;
}

bool IsCardDate(std::string_view text) {
    try {
        rtl::StrToDateFixed(std::string(text));
        return true;
    } catch (const rtl::EConvertError &) {
        // Only a conversion error means "not a date"; other exceptions pass through.
        return false;
    }
}

std::string DamagedCardText() {
    // Three of the four keys are missing, so ParseVirtualCard rejects this text whatever it makes
    // of the number.
    return "card=#####\r\n";
}

}  // namespace tools
