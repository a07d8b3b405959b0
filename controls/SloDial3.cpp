/*
 * Builds modal message and input dialogs in code, runs them and hands back the result. The form
 * comes first, because text is measured in that form's font; the measured sizes go to the layout
 * functions, whose pixel places then position the controls. ShowErrorMessage goes through
 * ShowMessageDialogAt, which shows the form that BuildMessageDialog returns, while QueryInput
 * builds and runs a form of its own. Controls are created with plain new and get the form as
 * owner, and a unique_ptr holds the form itself.
 */
#include "controls/SloDial3.h"

#include <windows.h>

#include "rtl/codepage.h"
#include "vcl/application.h"
#include "vcl/customedit.h"
#include "vcl/extctrls.h"
#include "vcl/gdi.h"
#include "vcl/stdctrls.h"

namespace SloDial3 {
namespace {

// The form's canvas for measuring: a device context of the form's window
// holding the form's font.
class MeasuringCanvas {
public:
    explicit MeasuringCanvas(vcl::TForm &form) : dc_(form.Handle()), canvas_(dc_.get()) {
        const vcl::FontDef font = form.Look().font;
        canvas_.SetFont(form.FontFor(font), font.color);
    }

    vcl::TCanvas &Canvas() { return canvas_; }

private:
    // Must stay declared before canvas_: members are built in this order and destroyed in reverse,
    // and canvas_ draws on the handle that dc_ supplies.
    vcl::WindowDC dc_;
    vcl::TCanvas canvas_;
};

// The message's size with the words broken into lines that fit into half
// the screen's width; a single wider word widens it. A single ampersand
// underlines the next character, as in the label.
SIZE MeasureMessage(vcl::TCanvas &canvas, std::string_view message) {
    // The wide text keeps the measuring independent of the system's own code page.
    const std::wstring text = rtl::Cp1250ToWide(message);
    RECT bounds{};
    // Only the right edge matters on input, as the wrapping width: on a screen 1920 pixels wide,
    // lines break at 960. DT_CALCRECT draws nothing and writes the needed extent back, so with
    // left and top at 0 the right and bottom edges are the width and height.
    SetRect(&bounds, 0, 0, vcl::Screen().Width() / 2, 0);
    DrawTextW(canvas.Handle(), text.c_str(), -1, &bounds, DT_CALCRECT | DT_WORDBREAK);
    return {bounds.right, bounds.bottom};
}

SIZE SizeOf(const vcl::TControl &control) {
    const RECT bounds = control.BoundsRect();
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

vcl::TButton &AddButton(vcl::TForm &form, const char *caption, int32_t modalResult, const Place &place) {
    auto &button = *new vcl::TButton(form);
    button.SetCaption(caption);
    // In the VCL a nonzero result ends ShowModal with that value when the button is clicked. Help
    // has 0 in the table, so its click leaves the dialog open.
    button.SetModalResult(modalResult);
    button.SetBounds(place.left, place.top, place.width, place.height);
    return button;
}

}  // namespace

TMessageForm::TMessageForm() : TForm(vcl::Application(), "TMessageForm") {
    HandlerErrors = vcl::THandlerErrors::Show;
}

void TMessageForm::HelpClick(vcl::TControl * /*sender*/) { vcl::Application().HelpContext(HelpContext); }

TPoint GetAverageCharSize(vcl::TCanvas &canvas) {
    std::string letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter) letters += letter;
    for (char letter = 'a'; letter <= 'z'; ++letter) letters += letter;
    const SIZE extent = canvas.TextExtent(letters);
    // Integer division drops the fraction: an extent of 389 pixels gives an average width of 7.
    return {extent.cx / 52, extent.cy};
}

std::unique_ptr<TMessageForm> BuildMessageDialog(std::string_view message, TDialogType type,
                                                 TDialogButtons buttons) {
    auto form = std::make_unique<TMessageForm>();
    form->SetBorderStyle(vcl::TBorderStyle::bsDialog);
    TPoint charSize;
    SIZE text{};
    {
        // The inner block ends the life of the canvas and its device context before the form is
        // resized and filled.
        MeasuringCanvas canvas(*form);
        charSize = GetAverageCharSize(canvas.Canvas());
        text = MeasureMessage(canvas.Canvas(), message);
    }
    const MessageDialogLayout layout = LayOutMessageDialog(charSize, text.cx, text.cy, type, buttons);
    form->SetClientWidth(layout.clientWidth);
    form->SetClientHeight(layout.clientHeight);
    // The outer width and height are read only now, after the border style and client size are
    // set, so the centring takes the frame and title bar into account.
    const TPoint origin = CentredOrigin(vcl::Screen().Width(), vcl::Screen().Height(), form->Width(), form->Height());
    form->SetBounds(origin.X, origin.Y, form->Width(), form->Height());
    // The choice depends on the type, not on the table entry being empty; another type with an
    // emptied caption would get no title.
    form->SetCaption(type == TDialogType::dtCustom ? vcl::Application().Title() : DialogCaptions.at(IndexOf(type)));

    if (layout.image) {
        auto &image = *new vcl::TImage(*form);
        image.SetName("Image");
        image.SetBounds(layout.image->left, layout.image->top, layout.image->width, layout.image->height);
        image.SetSystemIcon(DialogIcons.at(IndexOf(type)));
    }
    auto &label = *new vcl::TLabel(*form);
    label.SetName("Message");
    label.SetWordWrap(true);
    label.SetCaption(message);
    // The place is set after the caption, since a caption can resize the label to its text and
    // undo the layout.
    label.SetBounds(layout.message.left, layout.message.top, layout.message.width, layout.message.height);

    for (const MessageButtonLayout &place : layout.buttons) {
        // One index serves all three button tables, so name, caption and result belong to the same
        // kind.
        const int kind = IndexOf(place.kind);
        vcl::TButton &button = AddButton(*form, ButtonCaptions[kind], ButtonResults[kind], place.place);
        button.SetName(ButtonNames[kind]);
        button.SetDefault(place.isDefault);
        button.SetCancel(place.isCancel);
        // The handler holds raw pointers to the form and the button. It is stored in that button,
        // which the form owns, so it does not outlive them.
        if (place.kind == TDialogButton::dbHelp)
            button.OnClick = [dialog = form.get(), sender = &button] { dialog->HelpClick(sender); };
    }
    return form;
}

int32_t ShowMessageDialogAt(std::string_view message, TDialogType type, TDialogButtons buttons, int32_t helpContext,
                            int32_t x, int32_t y) {
    const std::unique_ptr<TMessageForm> form = BuildMessageDialog(message, type, buttons);
    form->HelpContext = helpContext;
    // 0 is a real position, so only a negative value keeps the centring: x = 0 with y = -1 puts
    // the dialog at the left edge of the screen, centred vertically.
    if (x >= 0) form->SetLeft(x);
    if (y >= 0) form->SetTop(y);
    return form->ShowModal();
}

// With OK as the only kind, DefaultButton and CancelButton both pick it, so Enter and Escape both
// close the box.
void ShowErrorMessage(std::string_view message) {
    ShowMessageDialogAt(message, TDialogType::dtError, {TDialogButton::dbOK}, 0, -1, -1);
}

bool QueryInput(std::string_view caption, std::string_view prompt, std::string &value) {
    const auto form = std::make_unique<vcl::TForm>(vcl::Application());
    form->HandlerErrors = vcl::THandlerErrors::Show;
    TPoint charSize;
    {
        MeasuringCanvas canvas(*form);
        charSize = GetAverageCharSize(canvas.Canvas());
    }
    const InputDialogLayout layout = LayOutInputDialog(charSize);
    form->SetBorderStyle(vcl::TBorderStyle::bsDialog);
    form->SetCaption(caption);
    form->SetClientWidth(layout.clientWidth);
    form->SetClientHeight(layout.clientHeight);
    form->Position = vcl::TPosition::poScreenCenter;

    auto &label = *new vcl::TLabel(*form);
    label.SetCaption(prompt);  // the label takes the size of its text
    const SIZE promptSize = SizeOf(label);
    label.SetBounds(layout.promptLeft, layout.promptTop, promptSize.cx, promptSize.cy);

    auto &edit = *new vcl::TCustomEdit(*form);
    // SizeOf is evaluated before SetBounds runs, so the height passed is the one the edit already
    // had.
    edit.SetBounds(layout.editLeft, layout.editTop, layout.editWidth, SizeOf(edit).cy);
    edit.SetMaxLength(255);
    edit.SetText(value);
    // With the old value selected, the first typed character replaces it.
    edit.SelectAll();

    AddButton(*form, ButtonCaptions[IndexOf(TDialogButton::dbOK)], vcl::mrOk, layout.ok).SetDefault(true);
    AddButton(*form, ButtonCaptions[IndexOf(TDialogButton::dbCancel)], vcl::mrCancel, layout.cancel).SetCancel(true);

    if (form->ShowModal() != vcl::mrOk) return false;
    // The edit belongs to the form, so its text has to be copied out before the form is freed on
    // return.
    value = edit.Text();
    return true;
}

}  // namespace SloDial3
