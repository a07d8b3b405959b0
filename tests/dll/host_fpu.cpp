#include "host_fpu.h"

#include <windows.h>

#include <csetjmp>
#include <cstdio>

namespace dlltest {
namespace {

thread_local std::jmp_buf *t_landing = nullptr;

bool IsFloatingPointTrap(DWORD code) {
    switch (code) {
        case EXCEPTION_FLT_DENORMAL_OPERAND:
        case EXCEPTION_FLT_DIVIDE_BY_ZERO:
        case EXCEPTION_FLT_INEXACT_RESULT:
        case EXCEPTION_FLT_INVALID_OPERATION:
        case EXCEPTION_FLT_OVERFLOW:
        case EXCEPTION_FLT_STACK_CHECK:
        case EXCEPTION_FLT_UNDERFLOW:
        case 0xC00002B4:  // STATUS_FLOAT_MULTIPLE_FAULTS
        case 0xC00002B5:  // STATUS_FLOAT_MULTIPLE_TRAPS
            return true;
        default:
            return false;
    }
}

LONG CALLBACK OnTrap(EXCEPTION_POINTERS *info) {
    if (t_landing == nullptr || !IsFloatingPointTrap(info->ExceptionRecord->ExceptionCode))
        return EXCEPTION_CONTINUE_SEARCH;
    std::longjmp(*t_landing, 1);
}

// Runs divide with the current state; the whole x87 state (fnsave/frstor)
// and MXCSR come back afterwards, whatever the division left.
bool Traps(void (*divide)()) {
    static const PVOID handler = AddVectoredExceptionHandler(1, OnTrap);
    (void)handler;
    struct {
        alignas(16) unsigned char x87[108];
    } saved;
    const HostFpu before = ReadHostFpu();
    asm volatile("fnsave %0" : "=m"(saved));
    SetHostFpu(before);  // fnsave initialised the unit
    volatile bool trapped = false;
    std::jmp_buf landing;
    if (setjmp(landing) == 0) {
        t_landing = &landing;
        divide();
    } else {
        trapped = true;
    }
    t_landing = nullptr;
    // frstor waits: a trapped flag left pending would trap again there.
    asm volatile("fnclex\n\tfrstor %0" : : "m"(saved));
    asm volatile("ldmxcsr %0" : : "m"(before.mxcsr));
    return trapped;
}

const double kOne = 1.0, kZero = 0.0;

}  // namespace

void PrintTo(const HostFpu &fpu, std::ostream *out) {
    char text[40];
    std::snprintf(text, sizeof text, "x87 $%04X, MXCSR $%04X", static_cast<unsigned>(fpu.x87),
                  static_cast<unsigned>(fpu.mxcsr));
    *out << text;
}

HostFpu ReadHostFpu() {
    HostFpu fpu;
    asm volatile("fnstcw %0" : "=m"(fpu.x87));
    asm volatile("stmxcsr %0" : "=m"(fpu.mxcsr));
    return fpu;
}

void SetHostFpu(const HostFpu &fpu) {
    asm volatile("fnclex\n\tfldcw %0" : : "m"(fpu.x87));
    asm volatile("ldmxcsr %0" : : "m"(fpu.mxcsr));
}

bool X87DivisionByZeroTraps() {
    return Traps([] {
        double result;
        asm volatile("fldl %1\n\tfdivl %2\n\tfwait\n\tfstpl %0" : "=m"(result) : "m"(kOne), "m"(kZero));
    });
}

// The program is built for the x87 unit alone; this one division uses SSE2.
static __attribute__((target("sse2"))) void SseDivide() {
    double result;
    asm volatile("movsd %1, %%xmm0\n\tdivsd %2, %%xmm0\n\tmovsd %%xmm0, %0"
                 : "=m"(result)
                 : "m"(kOne), "m"(kZero)
                 : "xmm0");
}

bool SseDivisionByZeroTraps() { return Traps(&SseDivide); }

}  // namespace dlltest
