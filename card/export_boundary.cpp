#include "export_boundary.h"

#include <windows.h>
#include <float.h>

#include <cstring>

#include "pelvanto.h"

namespace pelvanto {
namespace {

// Set while a host call runs; the library has no thread of its own, so every
// nested host call arrives on this thread from a message the call processed.
bool g_hostCallRunning = false;

// One message per thread, kept until the next error on that thread.
thread_local char t_message[2048];

}  // namespace

HostCall::HostCall() noexcept
    : savedControlWord_(_control87(0, 0)), refused_(g_hostCallRunning) {
    _clearfp();
    _control87(_CW_DEFAULT, 0xFFFFFFFFu);
    if (!refused_) g_hostCallRunning = true;
}

HostCall::~HostCall() {
    if (!refused_) g_hostCallRunning = false;
    _clearfp();
    _control87(savedControlWord_, 0xFFFFFFFFu);
}

void StoreError(const char *message) noexcept {
    if (message == nullptr) message = "";
    std::strncpy(t_message, message, sizeof t_message - 1);
    t_message[sizeof t_message - 1] = '\0';
}

void RaiseStoredError() noexcept {
    ULONG_PTR arguments[1] = {reinterpret_cast<ULONG_PTR>(t_message)};
    RaiseException(PELVANTO_EXCEPTION, EXCEPTION_NONCONTINUABLE, 1, arguments);
    // A handler cannot continue a non-continuable exception (the system
    // raises another one instead), so this is never reached.
    ExitProcess(1);
}

}  // namespace pelvanto
