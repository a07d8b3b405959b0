// Test build only: what the library holds alive right now, for leak checks
// by a test host (the system's own GUI resource counts are not reliable
// everywhere).

#include "host_floating_point.h"
#include "uDM.h"
#include "vcl/live.h"

extern "C" void __stdcall PelvantoLiveCounts(int *windows, int *gdiObjects, int *dcs,
                                             int *modules) {
    const pelvanto::HostFloatingPoint floatingPoint;
    const vcl::LiveCountsSnapshot counts = vcl::LiveCounts();
    *windows = counts.windows;
    *gdiObjects = counts.gdiObjects;
    *dcs = counts.dcs;
    *modules = TDM::Instances();
}
