#pragma once
// Pictures of windows as BMP files, for the demo host's report and the
// tests' screenshots.
#include <string>

#include <windows.h>

namespace vcl {

// Repaints the window and its children now (also a window of another
// thread, whose thread paints it before this returns), then saves what the
// window shows, frame included, as a 24-bit BMP file. The picture comes from
// the window's own surface, so windows of other programs that lie on top of
// it do not show. False when the window has no size or the file cannot be
// written.
bool SaveWindowPicture(HWND window, const std::wstring &file);

}  // namespace vcl
