#pragma once
// The date field of the card extension window: a one-line date field with a
// drop-down month calendar (the system's date-time picker). It holds a date
// or no date; with no date it shows nothing. Delete or Backspace empties it;
// a digit, Up or Down typed into the empty field starts it from today, and
// a day picked from the calendar fills it.
#include <string>

#include "rtl/datetime.h"
#include "vcl/controls.h"

namespace dx {

class TdxDateEdit : public vcl::TControl {
public:
    static const vcl::ControlClass Class;
    // The stored value that stands for no date.
    static constexpr rtl::TDateTime NoDate = -700000;

    // The definition's text, in the short date format, is the first date;
    // an empty text gives no date.
    TdxDateEdit(vcl::TForm &form, const vcl::ParentLook &parent, const vcl::ControlDef &def);
    ~TdxDateEdit() override;

    // The whole day of the date; NoDate, or a date the field cannot hold,
    // leaves it without a date.
    void SetDate(rtl::TDateTime date);
    // The day the field holds, NoDate when none.
    rtl::TDateTime Date() const;

    // A date in the short date format of the regional settings; an empty
    // text, or one that is no date, leaves the field without a date.
    void SetText(const std::string &text);
    // The current date in the short date format (rtl::DateToStr); empty
    // when the field holds no date.
    std::string Text() const;

    void Clear();

    LRESULT Notify(const NMHDR &header) override;

private:
    void ShowDate(bool shown);
    static LRESULT CALLBACK KeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);

    std::wstring format_;
    bool hasDate_ = false;
};

}  // namespace dx
