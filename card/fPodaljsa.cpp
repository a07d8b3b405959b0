/*
 * Describes a modal window as data and connects it to the class. The constructor hands TForm the
 * definition and a list pairing handler names with lambdas, then binds each reference member to a
 * control by name. A name must therefore be spelled alike in the tables, the handler list and the
 * Find calls. The buttons only set the modal result; the caller of ShowModal fills the date fields
 * and reads them back.
 */
#include "fPodaljsa.h"

#include "window_style.h"

namespace kartice {
namespace {

using card_windows::kLabel;
using dx::TdxDateEdit;
using vcl::TButton;
using vcl::TLabel;

const vcl::ControlDef kControls[] = {
    {.type = &TLabel::Class, .name = "Label1", .left = 24, .top = 40, .text = "OD DATUMA", .font = &kLabel},
    {.type = &TLabel::Class, .name = "Label2", .left = 160, .top = 40, .text = "DO DATUMA", .font = &kLabel},
    {.type = &TButton::Class, .name = "btnPotrdi", .left = 24, .top = 112, .width = 75, .height = 25,
     .text = "Potrdi", .tabOrder = 2, .onClick = "btnPotrdiClick"},
    {.type = &TButton::Class, .name = "btnZapri", .left = 160, .top = 112, .width = 75, .height = 25,
     .text = "Zapri", .tabOrder = 3, .onClick = "btnZapriClick"},
    {.type = &TLabel::Class, .name = "lblKartica", .left = 24, .top = 8, .text = "KARTICA",
     .font = &card_windows::kLabelBold13},
    {.type = &TLabel::Class, .name = "Label3", .left = 24, .top = 144, .text = card_windows::kFooter,
     .font = &kLabel},
    {.type = &TdxDateEdit::Class, .name = "eDatumOd", .left = 24, .top = 64, .width = 89, .tabOrder = 0},
    {.type = &TdxDateEdit::Class, .name = "eDatumDo", .left = 152, .top = 64, .width = 89, .tabOrder = 1},
};

// The caption is Windows-1250, where 8A is Š. The literal is split because the A that follows
// would otherwise be taken as another hex digit of the escape.
const vcl::FormDef kDefinition{
    .className = "TfPodaljsa",
    .name = "fPodaljsa",
    .caption = "PODALJ\x8A" "ANJE KARTICE",
    .left = 192,
    .top = 107,
    .width = 291,
    .height = 192,
    .color = vcl::clNavy,
    .font = card_windows::kWindowFont,
    .controls = kControls,
};

}  // namespace

TfPodaljsa::TfPodaljsa()
    : TForm(kDefinition, {{"btnPotrdiClick", vcl::NotifyEvent([this] { btnPotrdiClick(); })},
                          {"btnZapriClick", vcl::NotifyEvent([this] { btnZapriClick(); })}}),
      Label1(Find<TLabel>("Label1")),
      Label2(Find<TLabel>("Label2")),
      btnPotrdi(Find<TButton>("btnPotrdi")),
      btnZapri(Find<TButton>("btnZapri")),
      lblKartica(Find<TLabel>("lblKartica")),
      Label3(Find<TLabel>("Label3")),
      eDatumOd(Find<TdxDateEdit>("eDatumOd")),
      eDatumDo(Find<TdxDateEdit>("eDatumDo")) {}

// PodaljsanjeKartice goes on to write the card only when ShowModal returns this 1.
void TfPodaljsa::btnPotrdiClick() { SetModalResult(1); }

// Leaves the card unwritten; the caller still shows its state afterwards.
void TfPodaljsa::btnZapriClick() { SetModalResult(2); }

}  // namespace kartice
