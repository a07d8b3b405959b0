#pragma once
// The platform's point and rectangle: 32-bit signed pixels, in the layout
// that Windows' POINT and RECT have.
#include <cstdint>

namespace rtl {

struct TPoint {
    int32_t X = 0, Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TRect &, const TRect &) = default;
};

}  // namespace rtl
