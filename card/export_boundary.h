#pragma once
// The edge between a host and the library. No C++ exception crosses it: an
// export runs its work through RunGuarded, leaves every C++ object's scope,
// and only then hands a stored error to the host as a structured exception.

#include <exception>

#include "host_floating_point.h"

namespace pelvanto {

// One host call, for as long as it runs: the host's floating-point state is
// kept aside (HostFloatingPoint) and given back when the call goes, also for
// a refused call. A host call that arrives while another one is still
// running (from a message processed during a card tool wait or a modal
// window, or from another thread of the host) is refused: refused() is then
// true and the call must return at once without touching any file, tool or
// row.
class HostCall {
public:
    HostCall() noexcept;
    ~HostCall();
    HostCall(const HostCall &) = delete;
    HostCall &operator=(const HostCall &) = delete;

    bool refused() const noexcept { return refused_; }

private:
    HostFloatingPoint floatingPoint_;
    bool refused_;
};

// Keeps the message for RaiseStoredError in storage that outlives the call.
void StoreError(const char *message) noexcept;

// Raises PELVANTO_EXCEPTION with the stored message. Call it from a frame
// that holds no live C++ object: the host's handler unwinds past it without
// running destructors.
[[noreturn]] void RaiseStoredError() noexcept;

// Runs body; an exception is stored and false returned.
template <class Body>
bool RunGuarded(Body &&body) noexcept {
    try {
        body();
        return true;
    } catch (const std::exception &e) {
        StoreError(e.what());
    } catch (...) {
        StoreError("Neznana napaka");
    }
    return false;
}

// One host call around body: refused at once when another one is running,
// otherwise body runs guarded. False only when body raised; the caller then,
// out of this frame, calls RaiseStoredError.
template <class Body>
bool RunHostCall(Body &&body) noexcept {
    HostCall call;
    if (call.refused()) return true;
    return RunGuarded(body);
}

}  // namespace pelvanto
