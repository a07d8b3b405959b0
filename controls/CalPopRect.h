#pragma once
// Points and rectangles in client pixels of the pop-up calendar.
#include <cstdint>

#include "rtl/types.h"

namespace CalPop {

using rtl::TPoint;
using rtl::TRect;

// True when the point lies in the rectangle, all four edges included.
bool PointInRect(const TRect &R, int32_t X, int32_t Y);

}  // namespace CalPop
