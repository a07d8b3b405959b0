#include "vcl/dialogs.h"

#include <windows.h>

#include "rtl/codepage.h"
#include "vcl/application.h"

namespace vcl {

void ShowMessage(const std::string &text) {
    MessageBoxW(nullptr, rtl::Cp1250ToWide(text).c_str(), rtl::Cp1250ToWide(Application().Title()).c_str(), MB_OK | MB_TASKMODAL);
}

}  // namespace vcl
