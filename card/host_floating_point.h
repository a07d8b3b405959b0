#pragma once
// The host's floating-point state across one call into the library. A host
// may run with exceptions unmasked in one unit and masked in the other (a
// Delphi host: x87 $1332, MXCSR $1F80), so both control registers are kept
// raw, each on its own; the CRT's _control87 merges them into one word and
// cannot give such a state back.
#include <cstdint>

namespace pelvanto {

// Saves the x87 control word and MXCSR, then sets the library's defaults:
// x87 $037F (every exception masked, 64-bit precision, round to nearest, as
// this toolchain's code starts) and MXCSR $1F80. The destructor clears the
// exception flags raised meanwhile (x87 status word, MXCSR's sticky flags)
// and puts both registers back exactly, so the host neither loses its masks
// nor traps on a flag the library left.
class HostFloatingPoint {
public:
    HostFloatingPoint() noexcept;
    ~HostFloatingPoint();
    HostFloatingPoint(const HostFloatingPoint &) = delete;
    HostFloatingPoint &operator=(const HostFloatingPoint &) = delete;

private:
    uint16_t x87Control_;
    uint32_t mxcsr_;
};

}  // namespace pelvanto
