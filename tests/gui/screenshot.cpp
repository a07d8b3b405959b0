#include <cstdio>
#include <vector>

#include "test_gui.h"

namespace test_gui {
namespace {

std::string ScreenshotFolder() {
    std::string folder = TEST_GUI_SCREENSHOT_DIR;
    if (!folder.empty() && folder[0] == '/') folder.insert(0, "Z:");  // a Unix path, under Wine
    CreateDirectoryW(Wide(folder).c_str(), nullptr);
    return folder;
}

struct Dc {
    HWND window;
    HDC dc;
    ~Dc() { ReleaseDC(window, dc); }
};

}  // namespace

COLORREF PixelAt(HWND window, POINT point) {
    const Dc dc{window, GetDC(window)};
    return GetPixel(dc.dc, point.x, point.y);
}

std::string SaveScreenshot(HWND window, std::string_view name) {
    // The client area and the controls, painted now; the frame as it is
    // (painted from this thread it would come out inactive under Wine).
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) throw Failure("the window has no size to take");

    // What the window shows, frame included: PrintWindow would leave out what
    // paints outside WM_PRINTCLIENT, and the screen may be covered by the
    // desktops of tests that run at the same time.
    const Dc shown{window, GetWindowDC(window)};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(shown.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(shown.dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    const BOOL copied = BitBlt(memory, 0, 0, width, height, shown.dc, 0, 0, SRCCOPY);
    GdiFlush();

    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    const std::string path = ScreenshotFolder() + "/" + std::string(name) + ".bmp";
    bool written = false;
    if (copied && bits) {
        if (FILE *out = _wfopen(Wide(path).c_str(), L"wb")) {
            written = fwrite(&file, sizeof file, 1, out) == 1 &&
                      fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                      fwrite(bits, imageSize, 1, out) == 1;
            written = fclose(out) == 0 && written;
        }
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    if (!written) throw Failure("cannot save the screenshot " + path);
    return path;
}

}  // namespace test_gui
