#pragma once
// The portable parts of a card tool run: its command line and the time of
// the wait that follows the start.
#include <cstdint>
#include <string>
#include <string_view>

namespace handover {

inline constexpr int32_t kToolWaitMs = 3000;

// The tool, one blank and the hand-over file name, the name in double quotes
// when it holds a blank or a tab. Never shortened.
std::string ToolCommandLine(std::string_view tool, std::string_view file);

// Milliseconds left of a wait of `waitMs` that began at tick count `start`,
// now that the tick count reads `now`: 0 once the wait is over. Tick counts
// are 32-bit and start again at 0, so the elapsed time is taken modulo 2^32.
// A wait of 0 or less is over at once.
uint32_t WaitLeft(uint32_t start, uint32_t now, int32_t waitMs);

}  // namespace handover
