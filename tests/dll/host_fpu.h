#pragma once
// A host's floating-point state, set and read raw (fldcw/fnstcw,
// ldmxcsr/stmxcsr) as the host's own code leaves it, and whether the host's
// own division by zero traps in it.
#include <cstdint>
#include <ostream>

namespace dlltest {

struct HostFpu {
    uint16_t x87 = 0;  // the x87 control word
    uint32_t mxcsr = 0;
    bool operator==(const HostFpu &) const = default;
};
void PrintTo(const HostFpu &fpu, std::ostream *out);

HostFpu ReadHostFpu();
// Clears the x87 exception flags, then loads both registers.
void SetHostFpu(const HostFpu &fpu);

// Divides 1 by 0 on that unit; true when that raised a floating-point
// exception. The state is as before afterwards.
bool X87DivisionByZeroTraps();
bool SseDivisionByZeroTraps();

}  // namespace dlltest
