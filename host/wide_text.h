#pragma once
// Windows-1250 text to the wide text of the W functions and back (Windows
// build: wchar_t holds UTF-16 there).
#include <string>
#include <string_view>

#include "rtl/codepage.h"

namespace host {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring Wide(std::string_view cp1250) {
    const std::u16string text = rtl::Cp1250ToUtf16(cp1250);
    return std::wstring(text.begin(), text.end());
}

// A character that Windows-1250 cannot hold becomes '?'.
inline std::string Narrow(std::wstring_view text) {
    return rtl::Utf16ToCp1250(std::u16string_view(reinterpret_cast<const char16_t *>(text.data()), text.size()));
}

}  // namespace host
