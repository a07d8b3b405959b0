#pragma once
// Catching the structured exception through which Pelvanto.dll reports an
// error, the way a C or C++ host without __try does: a vectored handler takes
// the message and jumps back to the call site.

#include <string>
#include <type_traits>

namespace host {

struct LibraryError {
    bool raised = false;
    std::string message;  // Windows-1250, as the library raised it
};

// Runs call(context); returns what the library raised, if anything. The
// code that call runs must hold no C++ object that needs its destructor when
// the library raises: the jump back skips it.
LibraryError RunCatchingLibraryError(void (*call)(void *), void *context);

template <class Call>
LibraryError CatchLibraryError(Call &&call) {
    using Target = std::remove_reference_t<Call>;
    return RunCatchingLibraryError([](void *context) { (*static_cast<Target *>(context))(); }, &call);
}

}  // namespace host
