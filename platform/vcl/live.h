#pragma once
// Live counts of the layer's own handle owners. GetGuiResources cannot be
// trusted everywhere, so leak checks compare these before and after.

namespace vcl {

struct LiveCountsSnapshot {
    int windows = 0;     // windows created and not yet destroyed
    int gdiObjects = 0;  // fonts, brushes, pens
    int dcs = 0;         // device contexts taken and not yet given back

    friend bool operator==(const LiveCountsSnapshot &, const LiveCountsSnapshot &) = default;
};

LiveCountsSnapshot LiveCounts();

namespace detail {
enum class Counted { Window, GdiObject, DC };
void CountUp(Counted what) noexcept;
void CountDown(Counted what) noexcept;
}  // namespace detail

}  // namespace vcl
