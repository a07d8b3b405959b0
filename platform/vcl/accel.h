#pragma once
// Accelerators of captions: the character behind a single ampersand ("&Da":
// Alt+D), "&&" standing for one shown ampersand.
#include <string_view>

namespace vcl {

// True when the character (UTF-16, as WM_SYSCHAR brings it) is the
// caption's (Windows-1250) accelerator, letters compared without case.
bool IsAccel(wchar_t character, std::string_view caption);

}  // namespace vcl
