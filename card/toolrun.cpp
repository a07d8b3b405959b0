/*
 * Puts together a card tool's command line and works out the rest of a wait from tick counts.
 */
#include "toolrun.h"

namespace handover {

std::string ToolCommandLine(std::string_view tool, std::string_view file) {
    std::string line(tool);
    line += ' ';
    if (file.find_first_of(" \t") != std::string_view::npos) {
        line += '"';
        line += file;
        line += '"';
    } else {
        line += file;
    }
    return line;
}

uint32_t WaitLeft(uint32_t start, uint32_t now, int32_t waitMs) {
    // Must precede the cast, which would turn -1 into 4294967295 ms.
    if (waitMs <= 0) return 0;
    // From 0xFFFFFF00 to 0x100 gives 512.
    const uint32_t elapsed = now - start;  // unsigned: wraps modulo 2^32
    const uint32_t wait = static_cast<uint32_t>(waitMs);
    return elapsed < wait ? wait - elapsed : 0;
}

}  // namespace handover
