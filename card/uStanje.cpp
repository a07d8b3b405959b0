/*
 * Describes the card state window as constant tables and binds the class to them. The constructor
 * hands the definition and the handlers to TForm, then looks up each control by its name. Nothing
 * here fills in card data: the labels keep their stored texts until code holding the form changes
 * them through its public references. Both ways of closing set the same modal result.
 */
#include "uStanje.h"

#include "window_style.h"

namespace uStanje {
namespace {

using card_windows::kLabelBold16;
using vcl::TLabel;
using vcl::TPanel;

// Positions of entries with a parent count from that panel, so lblSteviloZetonov at 216 lies 304
// from the form's left edge. The literal "\x8E" "ETONOV" is split because a hex escape takes every
// hex digit that follows, and the E would be read as part of it.
const vcl::ControlDef kControls[] = {
    {.type = &TPanel::Class, .name = "Panel1", .left = 88, .top = 88, .width = 313, .height = 49,
     .color = vcl::clBlue},
    {.type = &TLabel::Class, .name = "Label1", .parent = "Panel1", .left = 32, .top = 16,
     .text = "\x8ATEVILO \x8E" "ETONOV", .font = &kLabelBold16},
    {.type = &TLabel::Class, .name = "lblSteviloZetonov", .parent = "Panel1", .left = 216, .top = 16,
     .text = "0", .font = &kLabelBold16},
    {.type = &TPanel::Class, .name = "Panel2", .left = 88, .top = 168, .width = 313, .height = 49,
     .color = vcl::clBlue},
    {.type = &TLabel::Class, .name = "lblDatumOd", .parent = "Panel2", .left = 32, .top = 16,
     .text = "1.1.2001", .font = &kLabelBold16},
    {.type = &TLabel::Class, .name = "lblDatumDo", .parent = "Panel2", .left = 200, .top = 16,
     .text = "31.12.2002", .font = &kLabelBold16},
    {.type = &TLabel::Class, .name = "Label2", .parent = "Panel2", .left = 144, .top = 16, .text = "---",
     .font = &kLabelBold16},
    {.type = &TLabel::Class, .name = "Label3", .left = 16, .top = 328, .text = card_windows::kFooter,
     .font = &card_windows::kLabel},
    {.type = &TPanel::Class, .name = "Panel3", .left = 128, .top = 248, .width = 233, .height = 49,
     .text = "ZAPRI", .font = &kLabelBold16, .color = vcl::clBlue, .onClick = "Panel3Click"},
    {.type = &TPanel::Class, .name = "Panel4", .left = 88, .top = 8, .width = 313, .height = 49,
     .color = vcl::clBlue},
    {.type = &TLabel::Class, .name = "lblIme", .parent = "Panel4", .left = 8, .top = 16, .width = 297,
     .height = 20, .text = "Ime in priimek", .font = &kLabelBold16},
};

// With keyPreview the form sees a key before the focused control does, which lets FormKeyDown
// catch Escape wherever the focus is.
const vcl::FormDef kDefinition{
    .className = "TfStanje",
    .name = "fStanje",
    .caption = "STANJE NA KARTICI",
    .left = 143,
    .top = 110,
    .width = 502,
    .height = 375,
    .color = vcl::clNavy,
    .font = card_windows::kWindowFont,
    .keyPreview = true,
    .onKeyDown = "FormKeyDown",
    .controls = kControls,
};

}  // namespace

// Handlers and controls are matched by text: the names here must equal those in kDefinition and
// kControls, and the compiler does not check them. Find can run in the member initializers because
// the TForm base is built first.
TfStanje::TfStanje()
    : TForm(kDefinition,
            {{"Panel3Click", vcl::NotifyEvent([this] { Panel3Click(); })},
             {"FormKeyDown", vcl::KeyEvent([this](uint16_t &key, vcl::TShiftState shift) { FormKeyDown(key, shift); })}}),
      Panel1(Find<TPanel>("Panel1")),
      Label1(Find<TLabel>("Label1")),
      lblSteviloZetonov(Find<TLabel>("lblSteviloZetonov")),
      Panel2(Find<TPanel>("Panel2")),
      lblDatumOd(Find<TLabel>("lblDatumOd")),
      lblDatumDo(Find<TLabel>("lblDatumDo")),
      Label2(Find<TLabel>("Label2")),
      Label3(Find<TLabel>("Label3")),
      Panel3(Find<TPanel>("Panel3")),
      Panel4(Find<TPanel>("Panel4")),
      lblIme(Find<TLabel>("lblIme")) {}

void TfStanje::Panel3Click() { SetModalResult(1); }

void TfStanje::FormKeyDown(uint16_t &Key, vcl::TShiftState) {
    if (Key == VK_ESCAPE) {
        // Key is a reference, so zeroing it marks the key as used up; other keys pass through
        // unchanged.
        Key = 0;
        SetModalResult(1);
    }
}

}  // namespace uStanje
