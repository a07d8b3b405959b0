#pragma once
// Calling a __stdcall function from a frame that measures the stack: an
// honest check that a function removes exactly its arguments, which a call
// through a C++ function pointer cannot show (the compiler fixes the stack
// pointer up behind the call).
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace dlltest {

struct MeasuredCall {
    uint32_t eax;        // the whole result register
    int32_t stackMoved;  // bytes the stack pointer moved over the call: 0 when the
                         // function removed exactly its arguments
};

// Pushes args (args[0] the first, at the lowest address), calls function and
// measures. The function must return normally.
MeasuredCall CallMeasured(const void *function, const std::vector<uint32_t> &args);

// The argument words of a call: 4 bytes for an integer or a pointer, 8 for a
// double, in the order of the arguments.
template <class... Args>
std::vector<uint32_t> ArgumentWords(const Args &...args) {
    std::vector<uint32_t> words;
    auto add = [&](const auto &arg) {
        const std::decay_t<decltype(arg)> value = arg;  // a text as its pointer
        static_assert(sizeof value % 4 == 0 && std::is_trivially_copyable_v<decltype(value)>);
        uint32_t parts[sizeof value / 4];
        std::memcpy(parts, &value, sizeof value);
        words.insert(words.end(), std::begin(parts), std::end(parts));
    };
    (add(args), ...);
    return words;
}

}  // namespace dlltest
