#pragma once
// Panels and images.
#include <cstdint>

#include "vcl/controls.h"

namespace vcl {

// A raised panel with its caption centred. A click on it (press and release
// of the left button inside it) runs OnClick; it never takes the focus.
class TPanel : public TCustomControl {
public:
    static const ControlClass Class;
    TPanel(TForm &form, const ParentLook &parent, const ControlDef &def);

protected:
    void Paint(TCanvas &canvas, const RECT &client) override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool pressed_ = false;
};

// An icon (the system's stock icons; the image does not own it).
class TImage : public TControl {
public:
    static const ControlClass Class;
    TImage(TForm &form, const ParentLook &parent, const ControlDef &def);
    // Created in code: on its owner, 105 x 105, not in the tab order.
    explicit TImage(TForm &owner);

    void SetIcon(HICON icon);
    // One of the system's stock icons (IDI_HAND, ...), loaded by its identifier.
    void SetSystemIcon(uint16_t identifier);
};

}  // namespace vcl
