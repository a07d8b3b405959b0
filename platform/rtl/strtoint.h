#pragma once
// Text to a signed 32-bit integer.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rtl {

// The run-time library's conversion: leading blanks, an optional sign,
// decimal digits, or hexadecimal digits behind "$", "x", "X", "0x" or "0X".
// The whole text must be the number; an empty text, anything trailing and a
// value outside 32 bits fail. Hexadecimal digits give the 32 bits themselves
// ("$FFFFFFFF" is -1); a decimal number must lie in -2^31 .. 2^31-1.
std::optional<int32_t> ValToInt(std::string_view text);

// Strict decimal: an optional sign and decimal digits only, nothing else, an
// empty text failing.
std::optional<int32_t> StrToIntDecimal(std::string_view text);

}  // namespace rtl
