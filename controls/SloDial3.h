#pragma once
// Unit SloDial3: the library's own modal dialogs with Slovenian captions and
// buttons. Each is built in code at each call, sized from the average
// character size of the new form's default font, shown on the calling thread
// and freed before the call returns. Texts are Windows-1250.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "controls/SloDial3Layout.h"
#include "controls/SloDial3Tables.h"
#include "vcl/canvas.h"
#include "vcl/forms.h"

namespace SloDial3 {

// The message dialog: an optional image "Image", the label "Message" and a
// button for each kind of its set, named after the kind.
class TMessageForm : public vcl::TForm {
public:
    TMessageForm();

    // The Help button's click: help on the form's HelpContext through the
    // application object; the dialog stays open.
    void HelpClick(vcl::TControl *sender);
};

// X: the width of the 52 letters A-Z a-z div 52; Y: their height; in the
// canvas's current font.
TPoint GetAverageCharSize(vcl::TCanvas &canvas);

// The dialog, built and not shown; the caller shows and frees it.
std::unique_ptr<TMessageForm> BuildMessageDialog(std::string_view message, TDialogType type, TDialogButtons buttons);

// Shows the dialog modally at x, y on the screen (a negative value keeps the
// centred place on that axis) and returns its modal result.
int32_t ShowMessageDialogAt(std::string_view message, TDialogType type, TDialogButtons buttons, int32_t helpContext,
                            int32_t x, int32_t y);

// The error box: "Napaka", the hand icon, the message and one button.
void ShowErrorMessage(std::string_view message);

// A one-line input dialog. True when the user confirmed with OK; only then
// is the value written back.
bool QueryInput(std::string_view caption, std::string_view prompt, std::string &value);

}  // namespace SloDial3
