#pragma once
// A picture of a window as the screen shows it, saved as a BMP file.
#include <string>

#include <windows.h>

namespace host {

// Copies the window's rectangle from the screen (so whatever lies on top of
// it shows as well) into a 24-bit BMP file. False when that fails.
bool SaveWindowPicture(HWND window, const std::wstring &file);

}  // namespace host
