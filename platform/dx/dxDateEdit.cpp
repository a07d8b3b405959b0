/*
 * Adds a "no date" state to the system's date picker. The picker holds the day and hasDate_ tells
 * whether it counts; ShowDate changes that flag together with the display format, so the two
 * agree. SetDate, Clear, calendar picks and the subclassed key handling all go through ShowDate.
 * Date reads the day back from the picker.
 */
#include "dx/dxDateEdit.h"

#include <windows.h>

#include <commctrl.h>

#include <cmath>

#include "dx/picker_format.h"
#include "rtl/dateparse.h"
#include "rtl/format.h"

namespace dx {
namespace {

// 1.1.1 and 31.12.9999, the range of a date value.
constexpr rtl::TDateTime kFirstDay = -693593, kLastDay = 2958465;

// Ignores weekday and time, which SetDate leaves at zero but the picker may return filled in.
bool SameDay(const SYSTEMTIME &a, const SYSTEMTIME &b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

}  // namespace

const vcl::ControlClass TdxDateEdit::Class{"TdxDateEdit", &vcl::MakeControl<TdxDateEdit>};

TdxDateEdit::TdxDateEdit(vcl::TForm &form, const vcl::ParentLook &parent, const vcl::ControlDef &def)
    : TControl(form, parent, def, vcl::clWindow) {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_DATE_CLASSES};
    // Registers the picker's window class, without which the window below could not be created.
    InitCommonControlsEx(&classes);
    const std::u16string format = PickerFormat(rtl::SystemSettings());
    format_.assign(format.begin(), format.end());
    CreateControlWindow(def, DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT, 0, {89, 21});
    SetWindowSubclass(Handle(), &KeyProc, 0, reinterpret_cast<DWORD_PTR>(this));
    // Comes last because it needs the window and format_, which ShowDate sends to the picker.
    SetText(def.text ? def.text : "");
}

TdxDateEdit::~TdxDateEdit() {
    // KeyProc holds a raw pointer to this object, so it must be detached before the object is
    // gone.
    if (Handle()) RemoveWindowSubclass(Handle(), &KeyProc, 0);
}

void TdxDateEdit::SetDate(rtl::TDateTime date) {
    // The upper bound is exclusive to admit times on the last day: 2958465.75 passes, 2958466 does
    // not. NoDate, -700000, lies below kFirstDay and so clears the field.
    if (std::isfinite(date) && date >= kFirstDay && date < kLastDay + 1) {
        const rtl::DateParts parts = rtl::DecodeDate(date);
        SYSTEMTIME wanted{};
        wanted.wYear = static_cast<WORD>(parts.year);
        wanted.wMonth = static_cast<WORD>(parts.month);
        wanted.wDay = static_cast<WORD>(parts.day);
        SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&wanted));
        SYSTEMTIME held{};
        // The picker quietly refuses days outside its own range.
        if (SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&held)) == GDT_VALID &&
            SameDay(held, wanted)) {
            ShowDate(true);
            return;
        }
    }
    Clear();
}

// hasDate_ is tested first because the picker would report its hidden day as valid.
rtl::TDateTime TdxDateEdit::Date() const {
    SYSTEMTIME held{};
    if (!hasDate_ || SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&held)) != GDT_VALID)
        return NoDate;
    rtl::TDateTime date = NoDate;
    return rtl::TryEncodeDate(held.wYear, held.wMonth, held.wDay, date) ? date : NoDate;
}

void TdxDateEdit::SetText(const std::string &text) {
    const std::optional<rtl::TDateTime> date = rtl::TryStrToDate(text);
    if (date)
        SetDate(*date);
    else
        Clear();
}

std::string TdxDateEdit::Text() const {
    const rtl::TDateTime date = Date();
    // Exact comparison works because Date returns the NoDate constant itself.
    return date == NoDate ? std::string() : rtl::DateToStr(date);
}

void TdxDateEdit::Clear() { ShowDate(false); }

void TdxDateEdit::ShowDate(bool shown) {
    // The picker always holds some day; without a date the field hides it
    // behind a blank format.
    SendMessageW(Handle(), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(shown ? format_.c_str() : L"' '"));
    hasDate_ = shown;
}

LRESULT TdxDateEdit::Notify(const NMHDR &header) {
    // The user picked a day from the drop-down calendar or changed one.
    if (header.code == DTN_DATETIMECHANGE &&
        reinterpret_cast<const NMDATETIMECHANGE &>(header).dwFlags == GDT_VALID)
        ShowDate(true);
    return 0;
}

LRESULT CALLBACK TdxDateEdit::KeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self) {
    try {
        auto *field = reinterpret_cast<TdxDateEdit *>(self);
        // Returning here keeps the key from the picker, which would otherwise act on its hidden
        // day.
        if (message == WM_KEYDOWN && (wParam == VK_DELETE || wParam == VK_BACK)) {
            field->Clear();
            return 0;
        }
        // A digit or a step typed into the empty field starts from today.
        const bool digit = (wParam >= '0' && wParam <= '9') || (wParam >= VK_NUMPAD0 && wParam <= VK_NUMPAD9);
        // The key still reaches the picker below, so Up steps from today and a digit edits today's
        // date. The message test comes first because wParam is a key code only for key messages.
        if (message == WM_KEYDOWN && !field->hasDate_ && (digit || wParam == VK_UP || wParam == VK_DOWN))
            field->SetDate(rtl::Date());
        // The last message a window gets, so the subclass is removed here if the window goes
        // before the object.
        if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &KeyProc, id);
    } catch (...) {
        // Nothing of the field's own keys may fail into Windows.
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace dx
