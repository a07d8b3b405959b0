#include "export_boundary.h"

#include <windows.h>

#include <atomic>
#include <cstring>

#include "pelvanto.h"

namespace pelvanto {
namespace {

// Set while a host call runs. A nested call arrives on the same thread from a
// message the call processed; another thread of the host may come at the
// same instant, so taking the flag is one atomic step.
std::atomic<bool> g_hostCallRunning{false};

// One message per thread, kept until the next error on that thread.
thread_local char t_message[2048];

}  // namespace

HostCall::HostCall() noexcept : refused_(g_hostCallRunning.exchange(true)) {}

HostCall::~HostCall() {
    if (!refused_) g_hostCallRunning.store(false);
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
