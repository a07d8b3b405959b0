#include "stack_call.h"

// uint32_t MeasureStdcall(const void *function, const uint32_t *args,
//                         uint32_t words, int32_t *moved)
// Keeps the stack pointer from before the pushes in edi (which the callee
// preserves), calls, stores how far the stack pointer is from it, and puts
// it back whatever the callee did.
extern "C" uint32_t MeasureStdcall(const void *function, const uint32_t *args, uint32_t words,
                                   int32_t *moved);

asm(R"(
    .text
    .globl _MeasureStdcall
_MeasureStdcall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    movl %esp, %edi
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *8(%ebp)
    movl %esp, %ecx
    subl %edi, %ecx
    movl 20(%ebp), %edx
    movl %ecx, (%edx)
    movl %edi, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

namespace dlltest {

MeasuredCall CallMeasured(const void *function, const std::vector<uint32_t> &args) {
    MeasuredCall call{};
    call.eax = MeasureStdcall(function, args.data(), static_cast<uint32_t>(args.size()), &call.stackMoved);
    return call;
}

}  // namespace dlltest
