/*
 * Copies a window's rectangle from the screen into a 24-bit memory bitmap and writes that out as
 * two BMP headers followed by the pixel rows. Small owner structs release the GDI objects, so an
 * early return leaks none of them.
 */
#include "screenshot.h"

#include <cstdio>
#include <memory>

namespace host {
namespace {

struct ScreenDC {
    HDC dc = GetDC(nullptr);
    ~ScreenDC() {
        if (dc) ReleaseDC(nullptr, dc);
    }
};

struct MemoryDC {
    HDC dc;
    explicit MemoryDC(HDC compatible) : dc(CreateCompatibleDC(compatible)) {}
    ~MemoryDC() {
        if (dc) DeleteDC(dc);
    }
};

struct Bitmap {
    HBITMAP bitmap = nullptr;
    ~Bitmap() {
        if (bitmap) DeleteObject(bitmap);
    }
};

// Puts the previous object back on leaving scope, because GDI does not delete a bitmap that is
// still selected into a DC.
struct Selection {
    HDC dc;
    HGDIOBJ previous;
    Selection(HDC dc, HGDIOBJ object) : dc(dc), previous(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc, previous); }
};

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

}  // namespace

bool SaveWindowPicture(HWND window, const std::wstring &file) {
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
    // BMP rows are padded to a multiple of 4 bytes: a width of 101 needs 303 bytes, 303 + 3 is
    // 306, and clearing the two low bits leaves 304.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    header.biSizeImage = stride * static_cast<DWORD>(height);

    ScreenDC screen;
    MemoryDC memory(screen.dc);
    if (!screen.dc || !memory.dc) return false;
    void *bits = nullptr;
    Bitmap bitmap;
    bitmap.bitmap = CreateDIBSection(screen.dc, reinterpret_cast<BITMAPINFO *>(&header), DIB_RGB_COLORS, &bits,
                                     nullptr, 0);
    if (!bitmap.bitmap || !bits) return false;
    {
        Selection selected(memory.dc, bitmap.bitmap);
        if (!BitBlt(memory.dc, 0, 0, width, height, screen.dc, rect.left, rect.top, SRCCOPY)) return false;
    }
    // GDI may batch drawing calls, so it must finish the copy before the pixels are read directly
    // through bits.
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
    // Closing flushes the buffer and can fail, so its result counts too. fclose stands first in
    // the expression so that the file is closed even after a failed write.
    written = std::fclose(out.release()) == 0 && written;
    return written;
}

}  // namespace host
