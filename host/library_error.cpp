/*
 * Runs a callback with a landing point set for the current thread. When the library's exception is
 * raised there, the handler stores the text and jumps to that point, where it becomes a
 * LibraryError; other exceptions, and those raised with no landing point set, are passed on.
 * Landing point and text are per thread, so threads do not disturb each other.
 */
#include "library_error.h"

#include <windows.h>

#include <csetjmp>

#include "pelvanto.h"

namespace host {
namespace {

thread_local std::jmp_buf *t_landing = nullptr;
thread_local char t_message[2048];

LONG CALLBACK OnException(EXCEPTION_POINTERS *info) {
    const EXCEPTION_RECORD *record = info->ExceptionRecord;
    if (record->ExceptionCode != PELVANTO_EXCEPTION || t_landing == nullptr)
        return EXCEPTION_CONTINUE_SEARCH;
    const char *text = record->NumberParameters >= 1
                           ? reinterpret_cast<const char *>(record->ExceptionInformation[0])
                           : nullptr;
    // The text is cut to 2047 characters plus the terminator.
    lstrcpynA(t_message, text != nullptr ? text : "", sizeof t_message);
    std::longjmp(*t_landing, 1);
}

void InstallHandlerOnce() {
    static PVOID handler = AddVectoredExceptionHandler(1, OnException);
    (void)handler;
}

}  // namespace

LibraryError RunCatchingLibraryError(void (*call)(void *), void *context) {
    InstallHandlerOnce();
    std::jmp_buf landing;
    std::jmp_buf *outer = t_landing;
    LibraryError error;
    if (setjmp(landing) == 0) {
        t_landing = &landing;
        call(context);
    } else {
        error.raised = true;
        error.message = t_message;
    }
    // Putting the outer landing point back allows runs to nest.
    t_landing = outer;
    return error;
}

}  // namespace host
