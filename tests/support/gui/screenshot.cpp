/*
 * Reads single pixels from a window and saves its picture as a bitmap in a folder fixed at build
 * time.
 */
#include "test_gui.h"
#include "vcl/gdi.h"
#include "vcl/picture.h"

namespace test_gui {
namespace {

std::string ScreenshotFolder() {
    std::string folder = TEST_GUI_SCREENSHOT_DIR;
    // "/build/shots" becomes "Z:/build/shots".
    if (!folder.empty() && folder[0] == '/') folder.insert(0, "Z:");  // a Unix path, under Wine
    // An existing folder makes this call fail, which does no harm. Only the last level is created.
    CreateDirectoryW(Wide(folder).c_str(), nullptr);
    return folder;
}

}  // namespace

COLORREF PixelAt(HWND window, POINT point) {
    const vcl::WindowDC dc(window);
    return GetPixel(dc.get(), point.x, point.y);
}

std::string SaveScreenshot(HWND window, std::string_view name) {
    const std::string path = ScreenshotFolder() + "/" + std::string(name) + ".bmp";
    if (!vcl::SaveWindowPicture(window, Wide(path))) throw Failure("cannot save the screenshot " + path);
    return path;
}

}  // namespace test_gui
