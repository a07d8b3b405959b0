/*
 * Copies a window's surface into a 24-bit bitmap whose pixels lie in memory, then writes file
 * header, info header and pixel rows in that order. One info header serves both to create the
 * bitmap and as the second block of the file, so the two agree. The file is opened only after the
 * copy has succeeded, so an earlier failure leaves an existing file as it was.
 */
#include "vcl/picture.h"

#include <cstdio>
#include <memory>

#include "vcl/gdi.h"

namespace vcl {
namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

}  // namespace

bool SaveWindowPicture(HWND window, const std::wstring &file) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;  // rows bottom-up, as a BMP file keeps them
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Each row is padded to a multiple of four bytes: width 5 needs 15 bytes, 15 + 3 = 18, and
    // clearing the two low bits gives 16.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    header.biSizeImage = stride * static_cast<DWORD>(height);

    const WindowDC shown(window, true);
    const MemoryDC memory(shown.get());
    void *bits = nullptr;
    const Bitmap bitmap(CreateDIBSection(shown.get(), reinterpret_cast<BITMAPINFO *>(&header), DIB_RGB_COLORS,
                                         &bits, nullptr, 0));
    if (!bitmap || !bits) return false;
    {
        const Selection selected(memory.get(), bitmap.get());
        if (!BitBlt(memory.get(), 0, 0, width, height, shown.get(), 0, 0, SRCCOPY)) return false;
    }
    // GDI may batch its drawing calls; the flush completes the copy before the code reads `bits`
    // directly.
    GdiFlush();

    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
    fileHeader.bfSize = fileHeader.bfOffBits + header.biSizeImage;
    std::unique_ptr<std::FILE, FileCloser> out(_wfopen(file.c_str(), L"wb"));
    if (!out) return false;
    bool written = std::fwrite(&fileHeader, sizeof fileHeader, 1, out.get()) == 1 &&
                   std::fwrite(&header, sizeof header, 1, out.get()) == 1 &&
                   std::fwrite(bits, header.biSizeImage, 1, out.get()) == 1;
    // fclose stands before the && so that it runs after a failed write too; its result counts
    // because buffered bytes may reach the disk only here. release() keeps the deleter from
    // closing the file again.
    written = std::fclose(out.release()) == 0 && written;
    return written;
}

}  // namespace vcl
