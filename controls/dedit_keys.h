#pragma once
// The date edit's keyboard editing as pure rules over its text, caret and
// selection, free of Windows. TDateEdit::KeyDown and KeyPress read the window's
// text, selection start and length, call KeyDown or KeyPress here, carry out
// the returned Edit in its order, and then call the inherited handler.
//
// Text layout: day in characters 1-2, the date separator at 3, month 4-5, the
// separator at 6, year 7-8 (two-digit years) or 7-10 (four-digit years); a
// blank is ' '. Characters count from 1; a caret position counts the
// characters before it. A digit position is one whose character is not the
// separator. Texts are Windows-1250.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/dedit_repair.h"
#include "rtl/datetime.h"
#include "rtl/settings.h"

namespace Dedit::Keys {

// Windows virtual-key codes of the keys that KeyDown acts on.
namespace vk {
inline constexpr uint16_t RightArrow = 0x27;
inline constexpr uint16_t Insert = 0x2D;
inline constexpr uint16_t Delete = 0x2E;
inline constexpr uint16_t D = 'D';
inline constexpr uint16_t J = 'J';
inline constexpr uint16_t V = 'V';
inline constexpr uint16_t NumpadAsterisk = 0x6A;
inline constexpr uint16_t NumpadPlus = 0x6B;
inline constexpr uint16_t NumpadMinus = 0x6D;
inline constexpr uint16_t F12 = 0x7B;
}  // namespace vk

// Characters that KeyPress acts on, besides the digits '0' to '9'.
namespace ch {
inline constexpr char Backspace = 8;
inline constexpr char Escape = 27;
inline constexpr char FullStop = '.';
}  // namespace ch

// The edit control as a key finds it.
struct EditState {
    std::string text;
    int selStart = 0;   // s: the caret, or the start of the selection
    int selLength = 0;  // e - s; 0 when nothing is selected
    int maxLength = 10;  // a digit typed with the caret here does nothing
};

// What the rules need of the control itself.
struct Field {
    bool allowEdit = true;        // AllowEdit: off, no key does anything of its own
    TYearType yearType = ytFourDigit;  // YearType
    char separator = '.';         // the system's date separator
    std::string oldText;          // FOldText: the text at the last focus entry
};

// What the control does after the key, needing the control itself.
enum class Command : uint8_t {
    None,
    PutDateFromNow,        // D, F12, J, V: ShortDateText(rtl::Now(), days), then ReformatText, caret 0
    PutDateFromDateValue,  // keypad plus, minus: ShortDateText(DateValue, days), likewise
    AddDays,               // keypad asterisk: when IsValidDate, ask for a day count (AddDays)
    ShowCalendar,          // Insert: the pop-up calendar, shown modally
};

// The result of a key, carried out in this order. A default Edit changes
// nothing: text, caret and selection stay as they were.
struct Edit {
    std::vector<std::string> writes;  // each through the Text writer, in order
    std::optional<int> caret;         // then set the caret (which drops any selection)
    bool repaint = false;             // then repaint the control at once
    Command command = Command::None;  // then this
    int days = 0;                     // the day step of PutDateFromNow and PutDateFromDateValue
};

// Key down: acts only when no Shift, Ctrl or Alt is held and AllowEdit is on.
// Right arrow sets the caret so that the edit's own move that follows jumps
// the separators; Delete removes and moves the later digits left; the others
// give their Command.
Edit KeyDown(const EditState &state, uint16_t key, bool shiftCtrlOrAlt, const Field &field);

// Typed character, whatever the modifiers, with AllowEdit on: digits overwrite,
// Backspace blanks, the full stop completes the day or month and moves on,
// Escape brings back field.oldText. A full stop on a day or month that holds
// characters other than digits and blanks raises rtl::EConvertError.
Edit KeyPress(const EditState &state, char key, const Field &field);

// The text that the control re-renders (ReformatText) for a key that puts in a
// date: from + days in the settings' short date format, without the time of
// day. None when that day lies outside the years 1 to 9999: the text and
// DateValue then stay as they were.
std::optional<std::string> ShortDateText(rtl::TDateTime from, int days, const rtl::FormatSettings &settings);

// Keypad asterisk, once the user confirmed `count`: the control's text parsed
// under the settings, plus count (a signed 32-bit decimal integer) days, in the
// control's own form ("dd", separator, "mm", separator, "yyyy" or "yy"). None
// when either does not convert or the result lies outside the years 1 to 9999:
// the control then shows kDayCountError and keeps its text.
std::optional<std::string> AddDays(const std::string &text, const std::string &count, TYearType yearType,
                                   const rtl::FormatSettings &settings);

// The day-count dialog and its error box.
inline constexpr char kAddDaysCaption[] = "Izra\xE8un datuma...";
inline constexpr char kAddDaysPrompt[] = "\x8At. dni:";
inline constexpr char kDayCountError[] =
    "Vpisati morate \x9Atevilo dni (pozitivno ali negativno celo \x9Atevilo)!";

}  // namespace Dedit::Keys
