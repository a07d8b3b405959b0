#pragma once
// The regional settings of the user's default locale, as Windows gives them
// (Windows build only). The run-time layer installs them as SystemSettings()
// when the module loads.
#include "rtl/settings.h"

namespace rtl {

FormatSettings ReadWindowsSettings();

}  // namespace rtl
