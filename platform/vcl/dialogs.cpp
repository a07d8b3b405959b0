#include "vcl/dialogs.h"

#include <windows.h>

#include "rtl/codepage.h"
#include "vcl/application.h"

namespace vcl {

void ShowMessage(const std::string &text) {
    // Owned by the active window, which gets the activation back when the box closes.
    MessageBoxW(GetActiveWindow(), rtl::Cp1250ToWide(text).c_str(), rtl::Cp1250ToWide(Application().Title()).c_str(),
                MB_OK | MB_TASKMODAL);
}

void ShowException(std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            ShowMessage(e.what());
        }
    } catch (...) {
        // Not an error with a text, or the box failed: nothing more can be shown.
    }
}

}  // namespace vcl
