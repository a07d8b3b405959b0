#include "vcl/dialogs.h"

#include <windows.h>

#include "vcl/application.h"
#include "vcl/text.h"

namespace vcl {

void ShowMessage(const std::string &text) {
    MessageBoxW(nullptr, Widen(text).c_str(), Widen(Application().Title()).c_str(), MB_OK | MB_TASKMODAL);
}

}  // namespace vcl
