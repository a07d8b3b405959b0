/*
 * Keeps process-wide counts of live handles, atomic because owners may come and go on several
 * threads.
 */
#include "vcl/live.h"

#include <atomic>

namespace vcl {
namespace {

std::atomic<int> g_windows{0}, g_gdiObjects{0}, g_dcs{0};

std::atomic<int> &Counter(detail::Counted what) {
    switch (what) {
        case detail::Counted::Window: return g_windows;
        case detail::Counted::GdiObject: return g_gdiObjects;
        case detail::Counted::DC: break;
    }
    return g_dcs;
}

}  // namespace

// The three counts are read one after another, so a snapshot taken while other threads work may
// mix moments.
LiveCountsSnapshot LiveCounts() {
    return {g_windows.load(), g_gdiObjects.load(), g_dcs.load()};
}

namespace detail {
void CountUp(Counted what) noexcept { ++Counter(what); }
void CountDown(Counted what) noexcept { --Counter(what); }
}  // namespace detail

}  // namespace vcl
