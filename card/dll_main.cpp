// Pelvanto.dll's entry for the loader. A host may unload the library right
// after a call, while a window of the call still awaits its deferred
// release: before the code goes, no window may be left to run it.
#include <windows.h>

#include "vcl/forms.h"
#include "vcl/window.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // reserved is null for FreeLibrary; at the end of the process the
    // windows and classes go with it.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        vcl::FreeReleasedForms();
        vcl::RetireWindows();
    }
    return TRUE;
}
