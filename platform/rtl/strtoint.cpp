#include "rtl/strtoint.h"

namespace rtl {
namespace {

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v < base ? v : -1;
}

// Digits of `base` filling the whole of `digits`, at least one, no larger
// than `limit`.
std::optional<uint64_t> ReadDigits(std::string_view digits, int base, uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        const int d = DigitValue(c, base);
        if (d < 0) return std::nullopt;
        value = value * base + d;
        if (value > limit) return std::nullopt;
    }
    return value;
}

// A sign, if any, is taken off `text`; true when it was a minus.
bool TakeSign(std::string_view &text) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
    const bool negative = text[0] == '-';
    text.remove_prefix(1);
    return negative;
}

std::optional<int32_t> Signed(uint64_t magnitude, bool negative) {
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                         : static_cast<int64_t>(magnitude));
}

}  // namespace

std::optional<int32_t> ValToInt(std::string_view text) {
    while (!text.empty() && text[0] == ' ') text.remove_prefix(1);
    const bool negative = TakeSign(text);
    size_t hexPrefix = 0;
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) hexPrefix = 1;
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) hexPrefix = 2;
    if (hexPrefix != 0) {
        // Hexadecimal digits give the 32 bits themselves: $FFFFFFFF is -1.
        const auto bits = ReadDigits(text.substr(hexPrefix), 16, 0xFFFFFFFFu);
        if (!bits) return std::nullopt;
        const uint32_t value = static_cast<uint32_t>(*bits);
        return static_cast<int32_t>(negative ? 0u - value : value);
    }
    const auto magnitude = ReadDigits(text, 10, negative ? 2147483648u : 2147483647u);
    if (!magnitude) return std::nullopt;
    return Signed(*magnitude, negative);
}

std::optional<int32_t> StrToIntDecimal(std::string_view text) {
    const bool negative = TakeSign(text);
    const auto magnitude = ReadDigits(text, 10, negative ? 2147483648u : 2147483647u);
    if (!magnitude) return std::nullopt;
    return Signed(*magnitude, negative);
}

}  // namespace rtl
