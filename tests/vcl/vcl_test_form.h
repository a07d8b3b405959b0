#pragma once
// A form for the layer's tests: a panel, an edit in the tab order and a
// cancel button (Escape closes the form with 2), built from its definition;
// the tests add controls in code.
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

}  // namespace vcl_tests
