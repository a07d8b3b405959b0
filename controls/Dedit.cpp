/*
 * Keeps a date edit's window text, its date string and its numeric date value in step, and turns
 * keys into changes of them. Text is the leading form: SetText reads back what the window holds
 * and derives the other two, and GetText refreshes the date string. Key handlers pass a snapshot
 * of the field to the Keys functions and let Carry apply the result, which may open the calendar
 * or ask for a number of days. Entering remembers the text; leaving reformats a valid date or
 * tries repaired candidates.
 */
#include "controls/Dedit.h"

#include <memory>
#include <variant>

#include "controls/CalPop.h"
#include "controls/SloDial3.h"
#include "rtl/dateparse.h"
#include "rtl/errors.h"
#include "rtl/settings.h"
#include "vcl/dialogs.h"

namespace Dedit {
namespace {

// "Insert(Koledarček); D,V,J(Danes,Včeraj,Jutri); +,- (Inkrement, Dekrement datuma)"
constexpr const char *kDefaultHint =
    "Insert(Koledar\xE8" "ek); D,V,J(Danes,V\xE8" "eraj,Jutri); +,- (Inkrement, Dekrement datuma)";

rtl::TDateTime Today() { return rtl::DateOf(NowSource()); }

int CurrentYear() { return rtl::DecodeDate(Today()).year; }

// The stored type must match exactly, without conversion: an int given for DateValue, which asks
// for a double, throws.
template <class Value>
Value StoredValue(const vcl::PropertyDef &property, const std::string &control) {
    if (const Value *value = std::get_if<Value>(&property.value)) return *value;
    throw rtl::Exception("Lastnost " + std::string(property.name) + " kontrole " + control + " ni prave vrste");
}

}  // namespace

// The clock behind Today and the dates counted from now. Being a pointer, it can be replaced by a
// function that returns a fixed time.
rtl::TDateTime (*NowSource)() = &rtl::Now;

const vcl::ControlClass TDateEdit::Class{"TDateEdit", &vcl::MakeOwnedControl<TDateEdit>};

TDateEdit::TDateEdit(vcl::TForm &owner) : TCustomEdit(owner) {
    const rtl::FormatSettings &settings = rtl::SystemSettings();
    const std::string today = RenderDate(Today(), ytFourDigit, settings);
    // This also sets FDateValue. The year type is passed explicitly because FYearType and the
    // blank patterns are assigned only further down.
    SetText(today);
    FDate = today;
    SetReadOnly(true);
    FYearType = ytFourDigit;
    SetMaxLength(10);
    FAllowEdit = true;
    FBlankShort = BlankPattern(ytTwoDigit, settings.DateSeparator);
    FBlankLong = BlankPattern(ytFourDigit, settings.DateSeparator);
}

const std::string &TDateEdit::BlankOfYearType() const {
    return FYearType == ytTwoDigit ? FBlankShort : FBlankLong;
}

// Reading has a side effect: FDate is brought up to date with the window. For a blank pattern
// FDate becomes empty, yet the pattern itself is returned, so callers must test for it.
std::string TDateEdit::GetText() {
    std::string text = TCustomEdit::Text();
    FDate = text == FBlankLong || text == FBlankShort ? std::string() : text;
    return text;
}

void TDateEdit::SetText(const std::string &Value) {
    // Handed to the window whole, whatever its length.
    if (TCustomEdit::Text() != Value) TCustomEdit::SetText(Value);
    // The window's own text is used from here on, since it need not equal Value.
    const std::string shown = TCustomEdit::Text();
    if (shown == FBlankLong || shown == FBlankShort) {
        SetDateValue(0);
        FDate.clear();
        return;
    }
    FDate = shown;
    // Unreadable text counts as 0, for which SetDateValue returns without touching the text, so
    // the text stays visible.
    SetDateValue(rtl::TryStrToDate(shown).value_or(0));
}

// Changes only the string; the next GetText or SetText replaces it with what the window shows.
void TDateEdit::SetDate(const std::string &Value) { FDate = Value; }

// SetText and this method call each other. The recursion stops once the text reads as Value, or at
// once for 0. Text that is neither blank nor a readable date is left alone, though FDateValue has
// already changed. A time of day is dropped when the text is written: 45356.5 is rendered as a
// day, and SetText then stores 45356.
void TDateEdit::SetDateValue(rtl::TDateTime Value) {
    FDateValue = Value;
    if (Value == 0) return;
    // What fails below leaves the text as it is.
    try {
        const std::string text = GetText();
        if (!text.empty() && text != FBlankLong && text != FBlankShort) {
            const auto shown = rtl::TryStrToDate(text);
            if (!shown || *shown == Value) return;
        }
        if (!rtl::IsInDateRange(Value)) return;
        SetText(RenderDate(Value, FYearType, rtl::SystemSettings()));
    } catch (...) {
    }
}

// The new type and length must be in place before the text is rewritten, because rendering and the
// blank pattern depend on FYearType. A two-digit date such as 05.03.24 takes 8 characters, a
// four-digit one 10. Text that is no valid date is lost to the new blank.
void TDateEdit::SetYearType(TYearType Value) {
    if (Value == FYearType) return;
    FYearType = Value;
    SetMaxLength(Value == ytTwoDigit ? 8 : 10);
    if (IsValidDate())
        ReformatText(GetText());
    else
        SetText(BlankOfYearType());
    Repaint();
}

void TDateEdit::SetAllowEdit(bool Value) { FAllowEdit = Value; }

void TDateEdit::SetBlankShort(const std::string &Value) { FBlankShort = Value; }

void TDateEdit::SetBlankLong(const std::string &Value) { FBlankLong = Value; }

void TDateEdit::ClearDate() { SetText(BlankOfYearType()); }

void TDateEdit::ShowCalendar() {
    // One pop-up at a time, freed on every way out.
    struct Shown {
        std::unique_ptr<CalPop::TfrmCalPop> popup;
        // A destructor's body runs before its members are destroyed, so the global pointer is
        // cleared before the form it points to is freed, also when ShowModal throws.
        ~Shown() { CalPop::frmCalPop = nullptr; }
    } shown{std::make_unique<CalPop::TfrmCalPop>(*this)};
    CalPop::frmCalPop = shown.popup.get();
    CalPop::frmCalPop->ShowModal();  // a picked date is in the text by now
}

bool TDateEdit::IsValidDate() {
    return IsValidDateText(GetText(), FBlankShort, FBlankLong, rtl::SystemSettings());
}

// Text that cannot be read as a date is replaced by the blank pattern, so callers that want to
// keep it must check first.
void TDateEdit::ReformatText(const std::string &S) {
    const auto date = rtl::TryStrToDate(S);
    SetText(date ? RenderDate(*date, FYearType, rtl::SystemSettings()) : BlankOfYearType());
}

Keys::EditState TDateEdit::KeyState() {
    Keys::EditState state;
    state.text = GetText();
    state.selStart = SelStart();
    state.selLength = SelLength();
    state.maxLength = MaxLength();
    return state;
}

Keys::Field TDateEdit::KeyField() const {
    Keys::Field field;
    field.allowEdit = FAllowEdit;
    field.yearType = FYearType;
    field.separator = rtl::SystemSettings().DateSeparator;
    field.oldText = FOldText;
    return field;
}

// Applies what a Keys function worked out. The caret is set after the writes, because replacing an
// edit's text moves it, and the command runs last, on the text already written.
void TDateEdit::Carry(const Keys::Edit &edit) {
    for (const std::string &text : edit.writes) SetText(text);
    if (edit.caret) SetSelStart(*edit.caret);
    if (edit.repaint) Repaint();
    const rtl::FormatSettings &settings = rtl::SystemSettings();
    switch (edit.command) {
        case Keys::Command::None: break;
        case Keys::Command::PutDateFromNow: PutDate(Keys::ShortDateText(NowSource(), edit.days, settings)); break;
        case Keys::Command::PutDateFromDateValue:
            PutDate(Keys::ShortDateText(FDateValue, edit.days, settings));
            break;
        case Keys::Command::AddDays: AddDays(); break;
        case Keys::Command::ShowCalendar: ShowCalendar(); break;
    }
}

void TDateEdit::PutDate(const std::optional<std::string> &text) {
    if (!text) return;  // out of the years 1 to 9999: the date stays
    ReformatText(*text);
    SetSelStart(0);
}

void TDateEdit::AddDays() {
    if (!IsValidDate()) return;
    // Gives the focus back after the dialogs on every way out from here: cancelled input, a wrong
    // count or an exception. The earlier return needs none of this, as no dialog has opened.
    struct FocusBack {
        TDateEdit &edit;
        ~FocusBack() { edit.SetFocus(); }
    } focusBack{*this};
    std::string count;
    if (!SloDial3::QueryInput(Keys::kAddDaysCaption, Keys::kAddDaysPrompt, count)) return;
    const auto text = Keys::AddDays(GetText(), count, FYearType, rtl::SystemSettings());
    if (text)
        SetText(*text);
    else
        SloDial3::ShowErrorMessage(Keys::kDayCountError);
}

void TDateEdit::KeyDown(uint16_t &Key, vcl::TShiftState Shift) {
    // An exception is held back so that the inherited handler still runs, then thrown again.
    // KeyPress does the same.
    std::exception_ptr failed;
    try {
        const bool modifiers = (Shift & (vcl::ssShift | vcl::ssCtrl | vcl::ssAlt)) != 0;
        if (!modifiers && FAllowEdit) Carry(Keys::KeyDown(KeyState(), Key, false, KeyField()));
    } catch (...) {
        failed = std::current_exception();
    }
    TCustomEdit::KeyDown(Key, Shift);
    if (failed) std::rethrow_exception(failed);
}

void TDateEdit::KeyPress(char &Key) {
    std::exception_ptr failed;
    try {
        if (FAllowEdit) Carry(Keys::KeyPress(KeyState(), Key, KeyField()));
    } catch (...) {
        failed = std::current_exception();
    }
    TCustomEdit::KeyPress(Key);
    if (failed) std::rethrow_exception(failed);
}

bool TDateEdit::TypesOnDialogKey(uint16_t Key) const { return Key == VK_ESCAPE; }

void TDateEdit::MessageFailed(std::exception_ptr error) noexcept { vcl::ShowException(error); }

void TDateEdit::DoEnter() {
    if (Hint().empty()) {
        SetHint(kDefaultHint);
        SetShowHint(true);
    }
    // KeyField hands this text to the Keys functions as the old text, so it must be taken on
    // entry, before any key changes the field.
    FOldText = GetText();
    if (!IsValidDate()) SetSelStart(0);
    TCustomEdit::DoEnter();
}

void TDateEdit::DoExit() {
    if (IsValidDate()) {
        ReformatText(GetText());
    } else {
        // Each candidate is written into the field before it is judged, because IsValidDate reads
        // the field and not an argument. The last one tried therefore stays there.
        RepairDateText(GetText(), CurrentYear(), [this](const std::string &candidate) {
            SetText(candidate);
            return IsValidDate();
        });
    }
    TCustomEdit::DoExit();
}

void TDateEdit::SetProperty(const vcl::PropertyDef &property) {
    const std::string name = property.name;
    if (name == "YearType") {
        const int value = StoredValue<int>(property, Name());
        // Checked before the cast, so that FYearType holds only the two known values;
        // BlankOfYearType treats whatever is not two-digit as four-digit.
        if (value != ytTwoDigit && value != ytFourDigit)
            throw rtl::Exception("Lastnost YearType kontrole " + Name() + " ni prave vrste");
        SetYearType(static_cast<TYearType>(value));
    } else if (name == "AllowEdit") {
        SetAllowEdit(StoredValue<bool>(property, Name()));
    } else if (name == "Text") {
        SetText(StoredValue<const char *>(property, Name()));
    } else if (name == "Date") {
        SetDate(StoredValue<const char *>(property, Name()));
    } else if (name == "DateValue") {
        SetDateValue(StoredValue<double>(property, Name()));
    } else if (name == "BlankShort") {
        SetBlankShort(StoredValue<const char *>(property, Name()));
    } else if (name == "BlankLong") {
        SetBlankLong(StoredValue<const char *>(property, Name()));
    } else {
        TCustomEdit::SetProperty(property);
    }
}

}  // namespace Dedit
