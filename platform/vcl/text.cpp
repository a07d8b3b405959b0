/*
 * Converts between a window's UTF-16 text and the callers' Windows-1250 strings on each read and
 * write.
 */
#include "vcl/text.h"

#include "rtl/codepage.h"

namespace vcl {

std::string GetText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // The extra character is room for the terminating null; resizing to the count actually copied
    // drops it again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return rtl::WideToCp1250(text);
}

void SetText(HWND window, std::string_view cp1250) {
    SetWindowTextW(window, rtl::Cp1250ToWide(cp1250).c_str());
}

}  // namespace vcl
