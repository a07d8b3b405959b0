/*
 * Holds the token registration window as constant tables and can build a plain TForm from them.
 * The control table feeds the form definition, and BuildStoredForm joins that definition to its
 * click handlers by name.
 */
#include "zetoni.h"

#include "vcl/stdctrls.h"
#include "window_style.h"

namespace zetoni {
namespace {

using card_windows::kLabel;
using vcl::TButton;
using vcl::TLabel;

// The tab order runs from the edit field through Potrdi to Zapri. In "\x8E" "ETONOV" the literal
// is split so that the E is not taken as a further digit of the hex escape.
const vcl::ControlDef kControls[] = {
    {.type = &TLabel::Class, .name = "Label1", .left = 36, .top = 48, .width = 100, .height = 13,
     .text = "\x8ATEVILO \x8E" "ETONOV", .font = &kLabel, .alignment = vcl::TAlignment::taRightJustify},
    {.type = &TLabel::Class, .name = "lblKartica", .left = 34, .top = 16, .text = "KARTICA",
     .font = &card_windows::kLabelBold13},
    {.type = &TLabel::Class, .name = "Label2", .left = 32, .top = 152, .text = card_windows::kFooter,
     .font = &kLabel},
    {.type = &vcl::TEdit::Class, .name = "eZetonov", .left = 32, .top = 64, .width = 121, .height = 21,
     .tabOrder = 0},
    {.type = &TButton::Class, .name = "btnPotrdi", .left = 32, .top = 112, .width = 75, .height = 25,
     .text = "Potrdi", .tabOrder = 1, .onClick = "btnPotrdiClick"},
    {.type = &TButton::Class, .name = "btnZapri", .left = 144, .top = 112, .width = 75, .height = 25,
     .text = "Zapri", .tabOrder = 2, .onClick = "btnZapriClick"},
};

}  // namespace

// A const at namespace scope is local to its source file by default; the extern declaration in
// zetoni.h is what makes this one visible elsewhere.
const vcl::FormDef fZetoni{
    .className = "TfZetoni",
    .name = "fZetoni",
    .caption = "PRIJAVA \x8E" "ETONOV",
    .left = 192,
    .top = 107,
    .width = 259,
    .height = 202,
    .color = vcl::clNavy,
    .font = card_windows::kWindowFont,
    .controls = kControls,
};

vcl::FormPtr<vcl::TForm> BuildStoredForm() {
    // The binding names must match the onClick names in kControls, so a handler is renamed in both
    // places.
    return vcl::CreateForm<vcl::TForm>(fZetoni, std::initializer_list<vcl::EventBinding>{
                                                    {"btnPotrdiClick", vcl::NotifyEvent([] {})},
                                                    {"btnZapriClick", vcl::NotifyEvent([] {})}});
}

}  // namespace zetoni
