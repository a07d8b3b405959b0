#pragma once
// Forms for the layer's tests. The layer form: a panel, an edit in the tab
// order and a cancel button (Escape closes the form with 2), built from its
// definition; the tests add controls in code. The buttons form: an edit,
// default and cancel buttons, a failing handler and a self-release.
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/customedit.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "window_test_support.h"

namespace vcl_tests {

inline const vcl::ControlDef kControls[] = {
    {.type = &vcl::TPanel::Class, .name = "Panel", .left = 8, .top = 8, .width = 300, .height = 60},
    {.type = &vcl::TEdit::Class, .name = "eFirst", .left = 8, .top = 80, .tabOrder = 0},
    {.type = &vcl::TButton::Class, .name = "btnCancel", .left = 200, .top = 80, .text = "Cancel",
     .isCancel = true, .modalResult = 2},
};

inline const vcl::FormDef kForm{.className = "TVclTestForm", .name = "VclTestForm", .caption = "Layer",
                                .left = 40, .top = 40, .width = 340, .height = 160, .controls = kControls};

// What the handlers saw, in order.
using Record = std::vector<std::string>;

class LayerTest : public window_tests::WindowTest {
protected:
    vcl::FormPtr<vcl::TForm> form = vcl::CreateForm<vcl::TForm>(kForm);
    HWND Panel() const { return form->FindControl("Panel")->Handle(); }

    // An edit created in code on the panel.
    vcl::TCustomEdit &EditOnPanel(int left, const char *name) {
        auto *edit = new vcl::TCustomEdit(*form);
        edit->SetName(name);
        edit->SetParent(*form->FindControl("Panel"));
        edit->SetBounds(left, 8, 100, 21);
        return *edit;
    }
};

// A form with an edit and four buttons: OK is the default button and gives
// 1, Cancel is the cancel button and gives 2, Fail raises an error, Release
// releases the form.
inline const vcl::ControlDef kButtonControls[] = {
    {.type = &vcl::TEdit::Class, .name = "eText", .left = 8, .top = 8, .tabOrder = 0},
    {.type = &vcl::TButton::Class, .name = "btnOk", .left = 8, .top = 40, .text = "OK", .tabOrder = 1,
     .isDefault = true, .modalResult = 1},
    {.type = &vcl::TButton::Class, .name = "btnCancel", .left = 88, .top = 40, .text = "Cancel", .tabOrder = 2,
     .isCancel = true, .modalResult = 2},
    {.type = &vcl::TButton::Class, .name = "btnFail", .left = 168, .top = 40, .text = "Fail", .tabOrder = 3,
     .onClick = "Fail"},
    {.type = &vcl::TButton::Class, .name = "btnRelease", .left = 8, .top = 70, .text = "Release", .tabOrder = 4,
     .onClick = "ReleaseSelf"},
};

inline const vcl::FormDef kButtonsForm{.className = "TButtonsForm", .name = "ButtonsForm", .caption = "Buttons",
                                       .left = 40, .top = 40, .width = 280, .height = 140, .keyPreview = true,
                                       .onKeyDown = "KeyDown", .controls = kButtonControls};

// The key handler keeps the key A from every control.
class ButtonsForm : public vcl::TForm {
public:
    ButtonsForm()
        : TForm(kButtonsForm, {{"KeyDown", vcl::KeyEvent([](uint16_t &key, vcl::TShiftState) {
                                    if (key == 'A') key = 0;
                                })},
                               {"Fail", vcl::NotifyEvent([] { throw std::runtime_error("handler failed"); })},
                               {"ReleaseSelf", vcl::NotifyEvent([this] { Release(); })}}) {}
    HWND Control(const char *name) const { return FindControl(name)->Handle(); }
};

class ButtonsTest : public window_tests::WindowTest {
protected:
    vcl::FormPtr<ButtonsForm> form = vcl::CreateForm<ButtonsForm>();
};

// A visible top-level window of the test's own thread, as a host window.
struct HostWindow {
    HWND handle = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 40, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    ~HostWindow() { DestroyWindow(handle); }
};

}  // namespace vcl_tests
