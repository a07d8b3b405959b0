/*
 * Builds a window with two date edits and the controls that act on them, and shows what the edits
 * hold afterwards. The kControls table supplies part of the controls and names their click
 * handlers, which the constructor hands to the form; the Place methods create the rest in code.
 * current_ is the date edit that the buttons and settings boxes work on, and Entered moves it when
 * an edit gets the focus. The click handlers end in Refresh, which rewrites both readouts, while
 * the upper edit's events go through Log into the list box.
 */
#include "controls_window.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "controls/SloDial3.h"
#include "rtl/errors.h"
#include "vcl/application.h"

namespace controlsdemo {
namespace {

constexpr int kMargin = 12;

// The lower date edit comes from the stored definition: a line of the
// window's table, with YearType stored and applied through its writer after
// the constructor. The upper one is placed in code (PlaceUpperDateEdit).
const vcl::PropertyDef kLowerDateEditProperties[] = {{"YearType", static_cast<int>(Dedit::ytTwoDigit)}};

// The onClick strings must match the handler names given in the constructor, and the names it
// looks up with Find must stay the same in both places. Tab orders 0, 8 to 19 and 23 are left free
// for the controls made in code.
const vcl::ControlDef kControls[] = {
    {.type = &Dedit::TDateEdit::Class, .name = "LowerDateEdit", .left = kMargin, .top = 64, .width = 90,
     .height = 21, .tabOrder = 1, .properties = kLowerDateEditProperties},
    {.type = &vcl::TLabel::Class, .name = "UpperReadout", .left = kMargin, .top = 38},
    {.type = &vcl::TLabel::Class, .name = "LowerReadout", .left = kMargin, .top = 90},
    {.type = &vcl::TLabel::Class, .name = "ValueLabel", .left = kMargin, .top = 124, .text = "Value"},
    {.type = &vcl::TEdit::Class, .name = "ValueEdit", .left = 60, .top = 120, .width = 220, .height = 21,
     .tabOrder = 2},
    {.type = &vcl::TButton::Class, .name = "SetTextButton", .left = kMargin, .top = 152, .width = 95,
     .height = 25, .text = "Set Text", .tabOrder = 3, .onClick = "SetTextClick"},
    {.type = &vcl::TButton::Class, .name = "SetDateButton", .left = 112, .top = 152, .width = 95, .height = 25,
     .text = "Set Date", .tabOrder = 4, .onClick = "SetDateClick"},
    {.type = &vcl::TButton::Class, .name = "SetDateValueButton", .left = 212, .top = 152, .width = 95,
     .height = 25, .text = "Set DateValue", .tabOrder = 5, .onClick = "SetDateValueClick"},
    {.type = &vcl::TButton::Class, .name = "ClearDateButton", .left = 312, .top = 152, .width = 95,
     .height = 25, .text = "ClearDate", .tabOrder = 6, .onClick = "ClearDateClick"},
    {.type = &vcl::TButton::Class, .name = "ShowCalendarButton", .left = 412, .top = 152, .width = 95,
     .height = 25, .text = "ShowCalendar", .tabOrder = 7, .onClick = "ShowCalendarClick"},
    {.type = &vcl::TButton::Class, .name = "MessageDialogButton", .left = kMargin, .top = 280, .width = 130,
     .height = 25, .text = "ShowMessageDialogAt", .tabOrder = 20, .onClick = "MessageDialogClick"},
    {.type = &vcl::TButton::Class, .name = "ErrorMessageButton", .left = 148, .top = 280, .width = 120,
     .height = 25, .text = "ShowErrorMessage", .tabOrder = 21, .onClick = "ErrorMessageClick"},
    {.type = &vcl::TButton::Class, .name = "QueryInputButton", .left = 274, .top = 280, .width = 95,
     .height = 25, .text = "QueryInput", .tabOrder = 22, .onClick = "QueryInputClick"},
    {.type = &vcl::TLabel::Class, .name = "Outcome", .left = 380, .top = 286},
    {.type = &vcl::TLabel::Class, .name = "EventsLabel", .left = kMargin, .top = 316, .text = "Events"},
};

const vcl::FormDef kFrmControls{
    .className = "TfrmControls",
    .name = "frmControls",
    .caption = "Pelvanto date controls",
    .left = 40,
    .top = 40,
    .width = 664,
    .height = 590,
    .borderStyle = vcl::TBorderStyle::bsSingle,
    .borderIcons = vcl::biSystemMenu | vcl::biMinimize,
    .controls = kControls,
    // An error raised in a handler (the full stop on a day that is no
    // number, say) shows in the application's box; the window goes on.
    .handlerErrors = vcl::THandlerErrors::Show,
};

// The position in this list is cast to TDialogType in MessageDialogClick, so the order has to
// follow that enumeration.
const char *const kDialogTypeNames[] = {"dtWarning", "dtError", "dtInformation", "dtConfirmation", "dtCustom"};
// Entry i labels check box i and stands for bit i of the button set, so another order here would
// put the wrong caption on a bit.
const char *const kDialogButtonNames[] = {"dbYes",   "dbNo",     "dbOK",  "dbCancel", "dbAbort",
                                          "dbRetry", "dbIgnore", "dbAll", "dbHelp"};

std::string Decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

std::string Readout(Dedit::TDateEdit &edit) {
    // The shown text straight from the window: the Text reader would set Date.
    return "Text=[" + edit.Caption() + "] Date=[" + edit.Date() + "] DateValue=" + Decimal(edit.DateValue());
}

}  // namespace

TfrmControls::TfrmControls()
    : vcl::TForm(kFrmControls, {{"SetTextClick", vcl::NotifyEvent([this] { SetTextClick(); })},
                                {"SetDateClick", vcl::NotifyEvent([this] { SetDateClick(); })},
                                {"SetDateValueClick", vcl::NotifyEvent([this] { SetDateValueClick(); })},
                                {"ClearDateClick", vcl::NotifyEvent([this] { ClearDateClick(); })},
                                {"ShowCalendarClick", vcl::NotifyEvent([this] { ShowCalendarClick(); })},
                                {"MessageDialogClick", vcl::NotifyEvent([this] { MessageDialogClick(); })},
                                {"ErrorMessageClick", vcl::NotifyEvent([this] { ErrorMessageClick(); })},
                                {"QueryInputClick", vcl::NotifyEvent([this] { QueryInputClick(); })}}) {
    lower_ = &Find<Dedit::TDateEdit>("LowerDateEdit");
    upperReadout_ = &Find<vcl::TLabel>("UpperReadout");
    lowerReadout_ = &Find<vcl::TLabel>("LowerReadout");
    outcome_ = &Find<vcl::TLabel>("Outcome");
    value_ = &Find<vcl::TEdit>("ValueEdit");
    PlaceUpperDateEdit();
    PlaceSettings();
    PlaceDialogs();
    PlaceEvents();
    // These calls come after the Place methods: the upper edit has to exist before it is watched,
    // and Entered writes to the check boxes that PlaceSettings makes.
    WatchDateEdit(*upper_, true);
    WatchDateEdit(*lower_, false);
    current_ = upper_;
    Entered(*upper_);
    vcl::Application().OnHelp = [this](int32_t context) {
        Log("Help " + std::to_string(context));
        return true;  // the program has no help file: the request is only listed
    };
}

// The application's help handler holds a pointer to this window, so it is taken out here; a help
// request after the window is gone would otherwise reach a dead object.
TfrmControls::~TfrmControls() { vcl::Application().OnHelp = nullptr; }

void TfrmControls::PlaceUpperDateEdit() {
    // As any program places a date edit in code: created with its form as
    // owner, which frees it, then put on its parent.
    upper_ = new Dedit::TDateEdit(*this);
    upper_->SetName("UpperDateEdit");
    upper_->SetParent(*this);
    upper_->SetBounds(kMargin, 12, 90, 21);
    upper_->SetTabOrder(0);
}

void TfrmControls::PlaceSettings() {
    twoDigit_ = new vcl::TCheckBox(*this);
    twoDigit_->SetCaption("Two-digit years");
    twoDigit_->SetBounds(kMargin, 188, 120, 17);
    twoDigit_->SetTabOrder(8);
    twoDigit_->OnClick = [this] {
        current_->SetYearType(twoDigit_->Checked() ? Dedit::ytTwoDigit : Dedit::ytFourDigit);
        Refresh();
    };
    allowEdit_ = new vcl::TCheckBox(*this);
    allowEdit_->SetCaption("AllowEdit");
    allowEdit_->SetBounds(140, 188, 100, 17);
    allowEdit_->SetTabOrder(9);
    allowEdit_->OnClick = [this] {
        current_->SetAllowEdit(allowEdit_->Checked());
        Refresh();
    };
}

void TfrmControls::PlaceDialogs() {
    dialogType_ = new vcl::TComboBox(*this);
    // A Windows combo box counts its dropped list in its height: 21 for the closed box and 16 for
    // each of the five types, 101 in all.
    dialogType_->SetBounds(kMargin, 222, 130, 21 + 5 * 16);
    dialogType_->SetTabOrder(10);
    for (const char *name : kDialogTypeNames) dialogType_->AddItem(name);
    dialogType_->SetItemIndex(0);
    for (int i = 0; i < SloDial3::kDialogButtonCount; ++i) {
        auto *box = new vcl::TCheckBox(*this);
        box->SetCaption(kDialogButtonNames[i]);
        // Boxes stand 70 apart: the ninth, i = 8, starts at 12 + 560 = 572 and ends at 638, inside
        // the window's 664. Its tab order is 19, just before MessageDialogButton with 20.
        box->SetBounds(kMargin + 70 * i, 254, 66, 17);
        box->SetTabOrder(11 + i);
        dialogButtons_[i] = box;
    }
}

void TfrmControls::PlaceEvents() {
    events_ = new vcl::TListBox(*this);
    events_->SetCaption("Events");
    events_->SetBounds(kMargin, 334, 632, 210);
    events_->SetTabOrder(23);
}

// The handlers outlive this call, so they hold copies of log and of the pointer, not references to
// locals. The event line is written before Entered or Refresh runs, so the list shows the event
// ahead of anything these set off.
void TfrmControls::WatchDateEdit(Dedit::TDateEdit &edit, bool logged) {
    Dedit::TDateEdit *const watched = &edit;
    const auto log = [this, logged](const std::string &event) {
        if (logged) Log(LogLine(event));
    };
    edit.OnEnter = [this, watched, log] {
        log("OnEnter");
        Entered(*watched);
    };
    edit.OnExit = [this, log] {
        log("OnExit");
        Refresh();
    };
    edit.OnKeyDown = [this, log](uint16_t &key, vcl::TShiftState) {
        log("OnKeyDown " + std::to_string(key));
        Refresh();
    };
    edit.OnKeyPress = [this, log](char &key) {
        // Plain char is signed on Windows, so a letter above 127 would be listed as a negative
        // number: byte 0xE8 would show as -24, and with the cast it shows as 232.
        log("OnKeyPress " + std::to_string(static_cast<unsigned char>(key)));
        Refresh();
    };
    edit.OnChange = [this, log] {
        log("OnChange");
        Refresh();
    };
}

// current_ is set before the boxes: if SetChecked raises OnClick, the handler writes the value
// just read back to this same edit, not to the one that had the focus before.
void TfrmControls::Entered(Dedit::TDateEdit &edit) {
    current_ = &edit;
    twoDigit_->SetChecked(edit.YearType() == Dedit::ytTwoDigit);
    allowEdit_->SetChecked(edit.AllowEdit());
    Refresh();
}

void TfrmControls::Refresh() {
    // Events may come while the window is still being built.
    if (!upper_ || !lower_ || !upperReadout_ || !lowerReadout_) return;
    upperReadout_->SetCaption(Readout(*upper_));
    lowerReadout_->SetCaption(Readout(*lower_));
}

// Reads upper_ whatever the event's source, so it suits the upper edit alone; the constructor has
// the lower one watched with logged false.
std::string TfrmControls::LogLine(const std::string &event) const {
    return event + " Text=[" + upper_->Caption() + "]";
}

void TfrmControls::Log(const std::string &line) {
    if (events_) events_->AddItem(line);
}

// Clicking the button takes the focus from the date edit, but OnExit leaves current_ alone, so it
// still points to the edit to act on.
void TfrmControls::SetTextClick() {
    current_->SetText(value_->Text());
    Refresh();
}

void TfrmControls::SetDateClick() {
    current_->SetDate(value_->Text());
    Refresh();
}

void TfrmControls::SetDateValueClick() {
    const std::string text = value_->Text();
    double value = 0;
    // from_chars ignores the locale and stops at the first character that does not fit, so the end
    // is checked too: "12.5" passes, "12,5" stops at the comma with 12 read and is refused, and
    // empty text gives an error code. The throw comes before the edit is touched.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw rtl::Exception("'" + text + "' is not a decimal number with \".\" as the decimal point");
    current_->SetDateValue(value);
    Refresh();
}

void TfrmControls::ClearDateClick() {
    current_->ClearDate();
    Refresh();
}

void TfrmControls::ShowCalendarClick() {
    current_->ShowCalendar();
    Refresh();
}

void TfrmControls::MessageDialogClick() {
    const int type = dialogType_->ItemIndex() < 0 ? 0 : dialogType_->ItemIndex();
    uint16_t buttons = 0;
    // Box i sets bit i: dbYes (0) and dbCancel (3) checked give 1 + 8 = 9. With no box checked the
    // dialog gets 0, an empty set.
    for (int i = 0; i < SloDial3::kDialogButtonCount; ++i)
        if (dialogButtons_[i]->Checked()) buttons = static_cast<uint16_t>(buttons | (1u << i));
    const int32_t result =
        SloDial3::ShowMessageDialogAt(value_->Text(), static_cast<SloDial3::TDialogType>(type),
                                      SloDial3::TDialogButtons::FromWord(buttons), 1, -1, -1);
    outcome_->SetCaption("Result=" + std::to_string(result));
    Refresh();
}

void TfrmControls::ErrorMessageClick() {
    SloDial3::ShowErrorMessage(value_->Text());
    outcome_->SetCaption("ShowErrorMessage");
    Refresh();
}

void TfrmControls::QueryInputClick() {
    // QueryInput works on this copy, so the ValueEdit keeps its own text whatever the dialog
    // returns; the outcome label shows the copy in both cases.
    std::string value = value_->Text();
    const bool confirmed = SloDial3::QueryInput("Izra\xE8" "un datuma...", "\x8At. dni:", value);
    std::string outcome = confirmed ? "QueryInput=1" : "QueryInput=0";
    outcome.append(" Value=[").append(value).append("]");
    outcome_->SetCaption(outcome);
    Refresh();
}

}  // namespace controlsdemo
