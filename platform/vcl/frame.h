#pragma once
// The window styles of a form's frame.
#include <windows.h>

#include "vcl/definition.h"

namespace vcl {

// bsDialog has a caption bar with a close box (biSystemMenu) and never a
// minimize or maximize box.
DWORD FrameStyle(TBorderStyle border, TBorderIcons icons);
DWORD FrameExStyle(TBorderStyle border);

}  // namespace vcl
