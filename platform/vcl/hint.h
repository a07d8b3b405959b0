#pragma once
// The hint of a control: a system tooltip over the control's window.
#include <string_view>

#include <windows.h>

#include "vcl/window.h"

namespace vcl {

class Tooltip {
public:
    // Shows the text (Windows-1250) while the mouse rests on the tool window;
    // raises rtl::Exception when the tooltip cannot be made.
    Tooltip(HWND tool, std::string_view text);
    ~Tooltip();
    Tooltip(const Tooltip &) = delete;
    Tooltip &operator=(const Tooltip &) = delete;

    void SetText(std::string_view text);
    HWND Handle() const { return window_.get(); }

private:
    Window window_;
    HWND tool_;
};

}  // namespace vcl
