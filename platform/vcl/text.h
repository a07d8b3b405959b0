#pragma once
// Window texts: the library's 8-bit Windows-1250 text shown through the wide
// API, so Slovenian letters come out right under any system code page.
#include <string>
#include <string_view>

#include <windows.h>

namespace vcl {

// The window's text as Windows-1250.
std::string GetText(HWND window);
void SetText(HWND window, std::string_view cp1250);

}  // namespace vcl
