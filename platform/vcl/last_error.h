#pragma once
// Failures of system calls in the layer, raised as rtl::Exception in the
// programmer's terms, with the system error number:
// "<call> failed (<what>): system error <number>".
#include <string>

#include <windows.h>

namespace vcl {

[[noreturn]] void RaiseSystemError(const char *call, const std::string &what, DWORD error);

// With GetLastError(): call it straight after the failed call.
[[noreturn]] inline void RaiseLastError(const char *call, const std::string &what) {
    RaiseSystemError(call, what, GetLastError());
}

}  // namespace vcl
