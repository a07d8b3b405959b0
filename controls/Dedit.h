#pragma once
// Unit Dedit: TDateEdit, a single-line edit for one calendar date in a fixed
// layout of day, month and year (controls/dedit_repair.h). It keeps the date
// three ways: the shown text (Text, whose only store is the window text),
// the date text last read or written (Date, empty for no date) and the
// date value (DateValue, 0 for no date). A blank pattern stands for no date.
// Losing the focus renders a valid date in the control's own form or
// repairs an invalid one. Its keyboard editing follows the rules of
// controls/dedit_keys.h; Insert shows the pop-up calendar (controls/CalPop.h).
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "controls/dedit_keys.h"
#include "controls/dedit_repair.h"
#include "rtl/datetime.h"
#include "vcl/customedit.h"

namespace Dedit {

// The clock the date edits read (today for a new control, the current year of
// the repair, D, F12, J and V); rtl::Now unless a test sets another.
extern rtl::TDateTime (*NowSource)();

class TDateEdit : public vcl::TCustomEdit {
public:
    // A stored form names the class so; its seven properties are applied
    // through their writers in published order after the constructor.
    static const vcl::ControlClass Class;

    // Today in the four-digit form, read-only, at most 10 characters, the
    // keyboard editing allowed, the blank patterns with today's separator.
    explicit TDateEdit(vcl::TForm &owner);

    // Published properties, in published order.
    TYearType YearType() const { return FYearType; }
    void SetYearType(TYearType Value);
    bool AllowEdit() const { return FAllowEdit; }
    void SetAllowEdit(bool Value);
    // The window text; Date follows it (empty for a blank pattern).
    std::string GetText();
    // Shows the text; Date and DateValue follow it.
    void SetText(const std::string &Value);
    const std::string &Date() const { return FDate; }
    void SetDate(const std::string &Value);
    rtl::TDateTime DateValue() const { return FDateValue; }
    // A value other than 0 is shown when the text is no date or another one.
    void SetDateValue(rtl::TDateTime Value);
    const std::string &BlankShort() const { return FBlankShort; }
    void SetBlankShort(const std::string &Value);
    const std::string &BlankLong() const { return FBlankLong; }
    void SetBlankLong(const std::string &Value);

    // Text := the blank pattern of the current year type.
    void ClearDate();
    // Shows the pop-up month calendar (CalPop::frmCalPop) modally with this
    // control as its owner, and frees it; a picked date is then in the text.
    void ShowCalendar();

    // An empty text, a blank pattern, or a date with "." as the separator
    // under the system's short date order.
    bool IsValidDate();
    // Text := the date that S parses to under the system's settings, in the
    // form of the current year type; the blank pattern when S is no date.
    void ReformatText(const std::string &S);

    void SetProperty(const vcl::PropertyDef &property) override;

protected:
    // Escape that the form takes as a dialog key restores the text first.
    bool TypesOnDialogKey(uint16_t Key) const override;
    // The keyboard editing (controls/dedit_keys.h) first, then, also when it
    // failed, the inherited handler with the key unchanged.
    void KeyDown(uint16_t &Key, vcl::TShiftState Shift) override;
    void KeyPress(char &Key) override;
    // An error of the control's message handlers is shown in the message box;
    // message processing goes on.
    void MessageFailed(std::exception_ptr error) noexcept override;
    void DoEnter() override;
    void DoExit() override;

private:
    const std::string &BlankOfYearType() const;
    Keys::EditState KeyState();
    Keys::Field KeyField() const;
    // Carries out a key's edit: the writes, the caret, the repaint, the command.
    void Carry(const Keys::Edit &edit);
    // ReformatText of a short date text, then the caret at 0; none: nothing.
    void PutDate(const std::optional<std::string> &text);
    // The day count asked for and added; the focus back here afterwards.
    void AddDays();

    bool FAllowEdit = false;
    TYearType FYearType = ytTwoDigit;
    std::string FDate;
    std::string FOldText;  // the text when the control last became the active one
    std::string FBlankLong;
    std::string FBlankShort;
    rtl::TDateTime FDateValue = 0;
};

}  // namespace Dedit
