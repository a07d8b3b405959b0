/*
 * Decides what a key does to a date edit without touching the control: from a snapshot of text,
 * selection and limits it returns an Edit with the writes, the caret, a repaint request or a
 * command for the caller to carry out. KeyDown serves the right arrow, Delete and the command
 * keys, KeyPress the typed characters, Backspace and Escape; both return an empty Edit when
 * editing is not allowed. The text edits work by position in a text whose separators stand at 3
 * and 6 and whose missing digits are blanks. ShortDateText and AddDays compute date texts and
 * return none when the result is no usable date.
 */
#include "controls/dedit_keys.h"

#include <algorithm>
#include <cmath>

#include "controls/dedit_repair.h"
#include "rtl/dateparse.h"
#include "rtl/errors.h"
#include "rtl/format.h"
#include "rtl/strtoint.h"

namespace Dedit::Keys {
namespace {

constexpr char kBlank = ' ';

int Length(const std::string &text) {
    return static_cast<int>(text.size());
}

// Character `pos` of the text, counting from 1.
char &At(std::string &text, int pos) {
    // pos must lie between 1 and the length; nothing is checked here, so callers test it first.
    return text[static_cast<size_t>(pos - 1)];
}
char At(const std::string &text, int pos) {
    return text[static_cast<size_t>(pos - 1)];
}

// The edit keeps the caret inside its text.
int ClampCaret(int caret, const std::string &text) {
    return std::clamp(caret, 0, Length(text));
}

Edit MoveCaret(const std::string &text, int caret) {
    Edit edit;
    edit.caret = ClampCaret(caret, text);
    return edit;
}

Edit Write(std::string text, int caret, bool repaint) {
    Edit edit;
    // The caret is clamped before the text is moved into the writes, while its length can still be
    // read.
    edit.caret = ClampCaret(caret, text);
    edit.writes.push_back(std::move(text));
    edit.repaint = repaint;
    return edit;
}

Edit Run(Command command, int days = 0) {
    Edit edit;
    edit.command = command;
    edit.days = days;
    return edit;
}

// s and e inside the text, s <= e: the text edits touch nothing else.
bool SelectionInside(const EditState &state) {
    return state.selStart >= 0 && state.selLength >= 0 &&
           state.selStart + state.selLength <= Length(state.text);
}

// The position a typed or deleted digit takes: the one right of the caret,
// past the separator when the caret stands before it.
int DigitPositionAfter(int s) {
    // In "12.03.2024" the caret at 2 stands before the separator and gives position 4, the same as
    // the caret at 3.
    return s == 2 || s == 5 ? s + 2 : s + 1;
}

// Every digit position from `first` to `last` becomes a blank.
void BlankDigits(std::string &text, int first, int last, char separator) {
    for (int pos = first; pos <= last; ++pos)
        if (At(text, pos) != separator) At(text, pos) = kBlank;
}

// This is only part of the step, because the control still handles the unchanged key afterwards:
// from 1 the caret is put at 2, and the ordinary move then takes it past the separator to 3.
Edit RightArrow(const EditState &state) {
    const int s = state.selStart;
    return MoveCaret(state.text, s == 1 || s == 4 ? s + 1 : s);
}

Edit DeleteKey(const EditState &state, const Field &field) {
    const int s = state.selStart;
    const int e = s + state.selLength;
    const int length = Length(state.text);
    // At the end of a full date, 10 characters or 8, there is nothing to the right to delete.
    if (s == (field.yearType == ytFourDigit ? 10 : 8)) return {};
    // The characters after `removedTo` move left into the digit positions from s + 1.
    const int removedTo = e == s ? DigitPositionAfter(s) : e;
    if (removedTo > length) return {};
    // The digits close up across the separators, which stay in place, and blanks fill the end.
    // Delete at caret 0 in "12.03.2024" collects "2032024" and gives "20.32.024 ".
    std::string moving;
    for (int pos = removedTo + 1; pos <= length; ++pos)
        if (At(state.text, pos) != field.separator) moving += At(state.text, pos);
    std::string text = state.text;
    size_t next = 0;
    for (int pos = s + 1; pos <= length; ++pos)
        if (At(state.text, pos) != field.separator)
            At(text, pos) = next < moving.size() ? moving[next++] : kBlank;
    return Write(std::move(text), s, e == s);
}

Edit Backspace(const EditState &state, const Field &field) {
    const int s = state.selStart;
    const int e = s + state.selLength;
    std::string text = state.text;
    // Unlike Delete, a selection is only blanked; the digits after it keep their places.
    if (e > s) {
        BlankDigits(text, s + 1, e, field.separator);
        return Write(std::move(text), s, true);
    }
    if (s == 0) return {};
    // Right after a separator the digit before it is blanked instead: from caret 3, "12.03.2024"
    // becomes "1 .03.2024" with the caret at 1.
    const int blanked = At(text, s) == field.separator ? s - 1 : s;
    // Reached when the text begins with a separator and the caret stands just after it.
    if (blanked < 1) return {};
    At(text, blanked) = kBlank;
    return Write(std::move(text), blanked - 1, true);
}

// A digit overwrites the character at its position, so the text keeps its length and its
// separators.
Edit Digit(const EditState &state, char digit, const Field &field) {
    const int s = state.selStart;
    const int e = s + state.selLength;
    if (s == state.maxLength) return {};
    const int pos = DigitPositionAfter(s);
    if (pos > Length(state.text)) return {};
    Edit edit;
    std::string text = state.text;
    if (e > s) {
        BlankDigits(text, s + 1, e, field.separator);
        // A selection takes two writes in this order: first the text with the selected digits
        // blanked, then the one with the new digit.
        edit.writes.push_back(text);
    }
    At(text, pos) = digit;
    // After the second digit of the day or month the caret skips the separator: a digit typed at
    // caret 1 goes to position 2 and leaves the caret at 3.
    edit.caret = ClampCaret(pos == 2 || pos == 5 ? pos + 1 : pos, text);
    edit.writes.push_back(std::move(text));
    return edit;
}

// Characters first and first + 1 (as far as the text goes) without their
// leading and trailing blanks.
std::string DatePart(const std::string &text, int first) {
    if (first > Length(text)) return {};
    const std::string part = text.substr(static_cast<size_t>(first - 1), 2);
    const size_t begin = part.find_first_not_of(kBlank);
    if (begin == std::string::npos) return {};
    return part.substr(begin, part.find_last_not_of(kBlank) - begin + 1);
}

// Full stop after a day or month left of the caret: when the part holds
// anything, its number is written back as two digits, then the caret
// goes past the separator.
Edit CompletePart(const EditState &state, int first) {
    // With the caret at 1, "5 .03.2024" has the part "5", which becomes "05.03.2024" with the
    // caret at 3. A blank part changes nothing.
    const std::string part = DatePart(state.text, first);
    if (part.empty() || first + 1 > Length(state.text)) return {};
    // Once this test has passed, std::stoi gets one or two digits and can neither fail nor
    // overflow. A sign or any other character raises the error instead.
    if (!std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw rtl::EConvertError("'" + part + "' is not a valid integer value");
    std::string text = state.text;
    text.replace(static_cast<size_t>(first - 1), 2, rtl::FormatPadded(std::stoi(part), 2));
    return Write(std::move(text), first + 2, false);
}

Edit FullStop(const EditState &state) {
    const std::string &text = state.text;
    // From 0 or 3 the caret skips the day or month only if that part holds something. At 2 and 5
    // it already stands before a separator and just steps over it; from 6 on, in the year, the key
    // does nothing.
    switch (state.selStart) {
    case 0: return DatePart(text, 1).empty() ? Edit{} : MoveCaret(text, 3);
    case 1: return CompletePart(state, 1);
    case 2: return MoveCaret(text, 3);
    case 3: return DatePart(text, 4).empty() ? Edit{} : MoveCaret(text, 6);
    case 4: return CompletePart(state, 4);
    case 5: return MoveCaret(text, 6);
    default: return {};
    }
}

}  // namespace

Edit KeyDown(const EditState &state, uint16_t key, bool shiftCtrlOrAlt, const Field &field) {
    if (shiftCtrlOrAlt || !field.allowEdit) return {};
    switch (key) {
    case vk::RightArrow: return RightArrow(state);
    case vk::Insert: return Run(Command::ShowCalendar);
    // Delete indexes the text by the selection, so the range is checked first; the right arrow
    // needs no check because MoveCaret clamps.
    case vk::Delete: return SelectionInside(state) ? DeleteKey(state, field) : Edit{};
    // The second argument is a day offset: D and F12 ask for the clock's own date, J for the day
    // after and V for the day before.
    case vk::D:
    case vk::F12: return Run(Command::PutDateFromNow, 0);
    case vk::J: return Run(Command::PutDateFromNow, 1);
    case vk::V: return Run(Command::PutDateFromNow, -1);
    case vk::NumpadAsterisk: return Run(Command::AddDays);
    case vk::NumpadPlus: return Run(Command::PutDateFromDateValue, 1);
    case vk::NumpadMinus: return Run(Command::PutDateFromDateValue, -1);
    default: return {};
    }
}

Edit KeyPress(const EditState &state, char key, const Field &field) {
    if (!field.allowEdit) return {};
    // Escape comes before the selection check because it replaces the whole text and clamps the
    // caret to the restored one.
    if (key == ch::Escape) return Write(field.oldText, state.selStart, false);
    if (!SelectionInside(state)) return {};
    if (key == ch::Backspace) return Backspace(state, field);
    if (key == ch::FullStop) return FullStop(state);
    if (key >= '0' && key <= '9') return Digit(state, key, field);
    return {};
}

std::optional<std::string> ShortDateText(rtl::TDateTime from, int days, const rtl::FormatSettings &settings) {
    const rtl::TDateTime value = from + days;
    // The finite test comes first, so DateOf is not called with an infinity or NaN.
    if (!std::isfinite(value) || !rtl::IsInDateRange(rtl::DateOf(value))) return std::nullopt;
    return rtl::DateToStr(value, settings);
}

std::optional<std::string> AddDays(const std::string &text, const std::string &count, TYearType yearType,
                                   const rtl::FormatSettings &settings) {
    const std::optional<rtl::TDateTime> date = rtl::TryStrToDate(text, settings);
    const std::optional<int32_t> days = rtl::StrToIntDecimal(count);
    if (!date || !days) return std::nullopt;
    // The sum is formed as a date value, not as a 32-bit integer, so a huge count cannot wrap
    // round and is turned down by the range test.
    const rtl::TDateTime value = *date + *days;
    if (!rtl::IsInDateRange(value)) return std::nullopt;
    // The result takes the form of the given year type, whereas ShortDateText writes the date in
    // the settings' own form.
    return RenderDate(value, yearType, settings);
}

}  // namespace Dedit::Keys
