#pragma once
// Windows-1250 text (the library's 8-bit text) to UTF-16 and back, so the
// windows show Slovenian letters right under any system code page.
#include <string>
#include <string_view>

namespace rtl {

std::u16string Cp1250ToUtf16(std::string_view text);
// A character that Windows-1250 cannot hold becomes '?'.
std::string Utf16ToCp1250(std::u16string_view text);

#ifdef _WIN32
// The same for the wide text of the Windows W functions (UTF-16 in wchar_t).
std::wstring Cp1250ToWide(std::string_view text);
std::string WideToCp1250(std::wstring_view text);
#endif

// For tests and tools that hold UTF-8 source text.
std::string Utf8ToCp1250(std::string_view utf8);
std::string Cp1250ToUtf8(std::string_view text);

}  // namespace rtl
