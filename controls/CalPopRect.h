#pragma once
// Points and rectangles in client pixels of the pop-up calendar; the same
// layout as the platform's TRect and TPoint.
#include <cstdint>

namespace CalPop {

struct TPoint {
    int32_t X = 0, Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TRect &, const TRect &) = default;
};

// True when the point lies in the rectangle, all four edges included.
bool PointInRect(const TRect &R, int32_t X, int32_t Y);

}  // namespace CalPop
