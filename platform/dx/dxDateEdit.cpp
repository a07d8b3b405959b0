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

bool SameDay(const SYSTEMTIME &a, const SYSTEMTIME &b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

}  // namespace

const vcl::ControlClass TdxDateEdit::Class{"TdxDateEdit", &vcl::MakeControl<TdxDateEdit>};

TdxDateEdit::TdxDateEdit(vcl::TForm &form, const vcl::ParentLook &parent, const vcl::ControlDef &def)
    : TControl(form, parent, def, vcl::clWindow) {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
    const std::u16string format = PickerFormat(rtl::SystemSettings());
    format_.assign(format.begin(), format.end());
    CreateControlWindow(def, DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT | DTS_SHOWNONE, 0, {89, 21});
    SetWindowSubclass(Handle(), &KeyProc, 0, reinterpret_cast<DWORD_PTR>(this));
    SetText(def.text ? def.text : "");
}

TdxDateEdit::~TdxDateEdit() {
    if (Handle()) RemoveWindowSubclass(Handle(), &KeyProc, 0);
}

void TdxDateEdit::SetDate(rtl::TDateTime date) {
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

rtl::TDateTime TdxDateEdit::Date() const {
    SYSTEMTIME held{};
    if (SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&held)) != GDT_VALID) return NoDate;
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
    return date == NoDate ? std::string() : rtl::DateToStr(date);
}

void TdxDateEdit::Clear() {
    SYSTEMTIME unused{};  // the picker wants a valid pointer even here
    SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_NONE, reinterpret_cast<LPARAM>(&unused));
    ShowDate(false);
}

void TdxDateEdit::ShowDate(bool shown) {
    // Without a date the picker would still show its last one, greyed: a
    // blank format shows nothing instead.
    SendMessageW(Handle(), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(shown ? format_.c_str() : L"' '"));
}

LRESULT TdxDateEdit::Notify(const NMHDR &header) {
    // The user changed the date, or emptied or filled the field by its check box.
    if (header.code == DTN_DATETIMECHANGE)
        ShowDate(reinterpret_cast<const NMDATETIMECHANGE &>(header).dwFlags == GDT_VALID);
    return 0;
}

LRESULT CALLBACK TdxDateEdit::KeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self) {
    try {
        if (message == WM_KEYDOWN && (wParam == VK_DELETE || wParam == VK_BACK)) {
            reinterpret_cast<TdxDateEdit *>(self)->Clear();
            return 0;
        }
        if (message == WM_NCDESTROY) RemoveWindowSubclass(window, &KeyProc, id);
    } catch (...) {
        // Nothing of the field's own keys may fail into Windows.
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace dx
