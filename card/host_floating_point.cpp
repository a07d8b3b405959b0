#include "host_floating_point.h"

namespace pelvanto {
namespace {

constexpr uint16_t kLibraryX87Control = 0x037F;
constexpr uint32_t kLibraryMxcsr = 0x1F80;

uint16_t StoreX87Control() {
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void LoadX87Control(uint16_t word) { asm volatile("fnclex\n\tfldcw %0" : : "m"(word)); }

uint32_t StoreMxcsr() {
    uint32_t word;
    asm volatile("stmxcsr %0" : "=m"(word));
    return word;
}

void LoadMxcsr(uint32_t word) { asm volatile("ldmxcsr %0" : : "m"(word)); }

}  // namespace

HostFloatingPoint::HostFloatingPoint() noexcept : x87Control_(StoreX87Control()), mxcsr_(StoreMxcsr()) {
    LoadX87Control(kLibraryX87Control);
    LoadMxcsr(kLibraryMxcsr);
}

// MXCSR holds its sticky flags beside its masks: loading the saved word drops
// what was raised meanwhile. The x87 flags live in the status word, which
// fnclex clears before the control word goes back.
HostFloatingPoint::~HostFloatingPoint() {
    LoadX87Control(x87Control_);
    LoadMxcsr(mxcsr_);
}

}  // namespace pelvanto
