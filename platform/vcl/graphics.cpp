/*
 * Resolves a TColor for GDI, reading system colours afresh on each call.
 */
#include "vcl/graphics.h"

namespace vcl {

COLORREF ColorToRGB(TColor color) {
    if (color & 0x80000000u) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

}  // namespace vcl
