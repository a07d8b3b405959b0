/*
 * Both conversions peel the text from the front, sign first, then prefix, and leave the rest to
 * one digit reader that accepts it whole or not at all. ValToInt does only the blanks and
 * hexadecimal itself and hands decimal text on to StrToIntDecimal.
 */
#include "rtl/strtoint.h"

namespace rtl {
namespace {

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    // A digit too large for the base fails too: 'a' is 10, so base 10 gives -1 and base 16 gives
    // 10.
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
        // Checked after each digit: the value stays within 32 bits before the next step, so the
        // 64-bit product cannot overflow however long the text is.
        if (value > limit) return std::nullopt;
    }
    return value;
}

// Takes a sign off `text`, if there is one; true for a minus.
bool TakeSign(std::string_view &text) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
    const bool negative = text[0] == '-';
    text.remove_prefix(1);
    return negative;
}

size_t HexPrefixLength(std::string_view text) {
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) return 1;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 2;
    return 0;
}

}  // namespace

std::optional<int32_t> ValToInt(std::string_view text) {
    while (!text.empty() && text[0] == ' ') text.remove_prefix(1);
    std::string_view rest = text;
    const bool negative = TakeSign(rest);
    const size_t prefix = HexPrefixLength(rest);
    // Passes `text`, which still has its sign, because StrToIntDecimal takes the sign off itself.
    if (prefix == 0) return StrToIntDecimal(text);
    const auto bits = ReadDigits(rest.substr(prefix), 16, 0xFFFFFFFFu);
    if (!bits) return std::nullopt;
    const auto value = static_cast<uint32_t>(*bits);
    // Negated modulo 2^32, so "-$1" is -1 and "-$FFFFFFFF" is 1.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

std::optional<int32_t> StrToIntDecimal(std::string_view text) {
    const bool negative = TakeSign(text);
    const auto magnitude = ReadDigits(text, 10, negative ? 2147483648u : 2147483647u);
    if (!magnitude) return std::nullopt;
    // Negated in 64 bits because the magnitude 2147483648 has no positive int32_t.
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*magnitude)
                                         : static_cast<int64_t>(*magnitude));
}

}  // namespace rtl
