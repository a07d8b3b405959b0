#include "vcl/text.h"

#include "rtl/codepage.h"

namespace vcl {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the wide API takes UTF-16");

std::wstring Widen(std::string_view cp1250) {
    const std::u16string wide = rtl::Cp1250ToUtf16(cp1250);
    return std::wstring(wide.begin(), wide.end());
}

std::string Narrow(std::wstring_view text) {
    return rtl::Utf16ToCp1250(std::u16string(text.begin(), text.end()));
}

std::string GetText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return Narrow(text);
}

void SetText(HWND window, std::string_view cp1250) {
    SetWindowTextW(window, Widen(cp1250).c_str());
}

}  // namespace vcl
