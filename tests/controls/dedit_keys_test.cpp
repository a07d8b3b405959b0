/*
 * Checks the date edit's key rules as plain functions, with no window involved. A text with a
 * caret or selection becomes an EditState and a matching Field, KeyPress or KeyDown turns these
 * into an Edit, and Apply reduces that Edit to the text and caret compared with the table's row.
 * Keys that only name a command are checked through the Edit's command and day count instead. The
 * date arithmetic behind those commands is tested apart from the keys, with format settings passed
 * in, so the expected texts don't depend on the machine. Only the typing and Escape tests feed a
 * result back into the next key.
 */
#include "controls/dedit_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../rtl/settings_fixture.h"
#include "rtl/codepage.h"
#include "rtl/datetime.h"
#include "rtl/errors.h"

namespace {

using Dedit::Keys::Command;
using Dedit::Keys::Edit;
using Dedit::Keys::EditState;
using Dedit::Keys::Field;

// The texts below write a blank as '_'.
std::string Blanks(std::string text) {
    // An underscore can't be tested as a character of its own, since each one turns into a blank.
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// A text with the selection from s to e (e = s: the caret at s).
struct Case {
    const char *text;
    // The selection's length is taken as e - s, so s must not be greater than e. On "12.05.2024"
    // the pair 3, 5 selects the month's "05".
    int s, e;
};

// A field of the year type that the text's length shows (8: two-digit years),
// with the maximum length the control keeps for it.
EditState State(const Case &c) {
    // Any length other than 8 counts as a four-digit field, the short texts "" and "12.05"
    // included. The reverse also holds: "5.3.2024" has 8 characters and so gets the two-digit year
    // type in spite of its long year.
    const std::string text = Blanks(c.text);
    return EditState{text, c.s, c.e - c.s, text.size() == 8 ? 8 : 10};
}

// The year type is derived from the maximum length so that state and field agree. The other
// members keep their defaults, and a test that needs a disagreement, an old text or a locked field
// changes its own copy.
Field FieldFor(const EditState &state) {
    Field field;
    field.yearType = state.maxLength == 10 ? Dedit::ytFourDigit : Dedit::ytTwoDigit;
    return field;
}

// What the user sees once the control has carried out the edit: the last
// text written, and the caret set or left.
struct Seen {
    std::string text;
    int caret;
    // EXPECT_EQ needs this comparison; both text and caret must match.
    bool operator==(const Seen &) const = default;
};
// Found by gtest through the argument's namespace, so it has to stay beside Seen. The quotes make
// trailing blanks visible in a failure message.
std::ostream &operator<<(std::ostream &out, const Seen &seen) {
    return out << '"' << seen.text << "\" caret " << seen.caret;
}

// Each write is a whole text, so the last one stands for the result. With no write the old text
// stays, and with no caret set the selection's start is reported, which means that a selection
// left standing can't be told from a bare caret here.
Seen Apply(const EditState &state, const Edit &edit) {
    return Seen{edit.writes.empty() ? state.text : edit.writes.back(), edit.caret.value_or(state.selStart)};
}

// Both texts use '_' for a blank: State converts the one before the key, Expected the one after
// it.
struct KeyCase {
    Case before;
    const char *text;
    int caret;
};

Seen Expected(const KeyCase &c) {
    return Seen{Blanks(c.text), c.caret};
}

// For keys that arrive as characters: digits, the full stop, Backspace and Escape.
Seen Press(const EditState &state, char key) {
    return Apply(state, Dedit::Keys::KeyPress(state, key, FieldFor(state)));
}

// For keys that arrive as virtual key codes. The false says that no Shift, Ctrl or Alt is held.
Seen Down(const EditState &state, uint16_t key) {
    return Apply(state, Dedit::Keys::KeyDown(state, key, false, FieldFor(state)));
}

// Stricter than comparing Seen values: writing the same text again, or setting the caret where it
// already stands, counts as a change.
bool ChangesNothing(const Edit &edit) {
    return edit.writes.empty() && !edit.caret && edit.command == Command::None;
}

TEST(DeditDigits, FillABlankFieldWithTheCaretJumpingTheSeparators) {
    struct Typing {
        const char *blank;
        const char *digits;
        const char *text;
        // The caret after each digit, so one entry is needed per digit. The second digit goes to
        // position 1 and leaves the caret at 3, because the separator at 2 is jumped at once.
        std::vector<int> carets;
    };
    const Typing typings[] = {
        {"__.__.____", "12052024", "12.05.2024", {1, 3, 4, 6, 7, 8, 9, 10}},
        {"__.__.__", "120524", "12.05.24", {1, 3, 4, 6, 7, 8}},
    };
    for (const auto &t : typings) {
        EditState state = State({t.blank, 0, 0});
        for (size_t i = 0; t.digits[i]; ++i) {
            const Seen seen = Press(state, t.digits[i]);
            // Text and caret are carried into the next key as the control would do it; the
            // selection stays empty throughout.
            state.text = seen.text;
            state.selStart = seen.caret;
            EXPECT_EQ(seen.caret, t.carets[i]) << t.blank << " digit " << i + 1;
        }
        EXPECT_EQ(state.text, t.text);
        // At the maximum length a further digit does nothing.
        EXPECT_TRUE(ChangesNothing(Dedit::Keys::KeyPress(state, '7', FieldFor(state)))) << t.blank;
    }
}

TEST(DeditDigits, OverwriteTheDigitRightOfTheCaret) {
    // With the caret on a separator the digit goes to the character after it: at 2 the 7 replaces
    // the 0 at position 3 and the caret ends at 4. A selection is emptied before the digit is
    // placed at its start, so 3 to 5 gives "12.__.2024" and then "12.7_.2024".
    const KeyCase cases[] = {
        {{"12.05.2024", 2, 2}, "12.75.2024", 4},  // past the separator
        {{"12.05.2024", 0, 0}, "72.05.2024", 1},
        {{"12.05.2024", 1, 1}, "17.05.2024", 3},
        {{"12.05.2024", 3, 3}, "12.75.2024", 4},
        {{"12.05.2024", 4, 4}, "12.07.2024", 6},
        {{"12.05.2024", 9, 9}, "12.05.2027", 10},
        {{"12.05.24", 7, 7}, "12.05.27", 8},
        {{"12.05.2024", 3, 5}, "12.7_.2024", 4},   // the selection blanked first
        {{"12.05.2024", 0, 10}, "7_.__.____", 1},
    };
    for (const auto &c : cases) EXPECT_EQ(Press(State(c.before), '7'), Expected(c)) << c.before.text;
    // The same jump at the second separator: from 5 the digit lands on position 6, the first of
    // the year, and the caret goes to 7.
    const EditState state = State({"12.05.2024", 5, 5});
    EXPECT_EQ(Press(state, '9'), (Seen{"12.05.9024", 7}));
}

TEST(DeditDigits, ASelectionIsWrittenBlankThenWithTheDigit) {
    const EditState state = State({"12.05.2024", 3, 5});
    const Edit edit = Dedit::Keys::KeyPress(state, '1', FieldFor(state));
    // The writes are compared directly, because Apply shows only the last one and would hide the
    // blanked text in between.
    EXPECT_EQ(edit.writes, (std::vector<std::string>{Blanks("12.__.2024"), Blanks("12.1_.2024")}));
    EXPECT_EQ(edit.caret, 4);
}

TEST(DeditFullStop, CompletesTheDayOrMonthAndMovesOn) {
    // The caret, or the start of a selection, picks the part: 0 and 1 mean the day, 3 and 4 the
    // month. A single digit is completed with a leading zero whichever of the two places it stands
    // in, so "1_" and "_1" both become "01", and the caret goes on to 3 or 6. A part that is
    // already complete keeps its text and only the caret moves.
    const KeyCase cases[] = {
        {{"1_.__.____", 1, 1}, "01.__.____", 3},
        {{"_5.__.____", 1, 1}, "05.__.____", 3},
        {{"_1.05.2024", 1, 1}, "01.05.2024", 3},
        {{"05.3_.____", 4, 4}, "05.03.____", 6},
        {{"05._3.____", 4, 4}, "05.03.____", 6},
        {{"1_.__.__", 1, 1}, "01.__.__", 3},
        {{"12.05.2024", 1, 1}, "12.05.2024", 3},
        {{"12.05.2024", 0, 0}, "12.05.2024", 3},
        {{"12.05.2024", 3, 3}, "12.05.2024", 6},
        {{"12.05.2024", 5, 5}, "12.05.2024", 6},
        {{"12.05.2024", 0, 5}, "12.05.2024", 3},
        // An empty day or month keeps the caret.
        {{"__.__.____", 0, 0}, "__.__.____", 0},
        {{"__.__.____", 1, 1}, "__.__.____", 1},
        {{"12.__.____", 3, 3}, "12.__.____", 3},
        {{"12.__.____", 4, 4}, "12.__.____", 4},
        // Before the separators the caret moves whatever the text holds.
        {{"__.__.____", 2, 2}, "__.__.____", 3},
        {{"__.__.____", 5, 5}, "__.__.____", 6},
        // From 6 on nothing.
        {{"12.05.2024", 6, 6}, "12.05.2024", 6},
        {{"12.05.2024", 8, 8}, "12.05.2024", 8},
        {{"__.__.____", 10, 10}, "__.__.____", 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Press(State(c.before), '.'), Expected(c)) << c.before.text << " at " << c.before.s;
}

TEST(DeditFullStop, ADayOrMonthThatIsNoNumberRaisesAConversionError) {
    // The two characters at the part's fixed place are read. In "5.3.2024" the day is "5.", and in
    // "05.3.2024" the month is "3.". The row with "-1" shows that a sign is refused too, although
    // -1 would pass as an integer.
    const Case cases[] = {{"5.3.2024", 1, 1}, {"05.3.2024", 4, 4}, {"x1.05.2024", 1, 1}, {"-1.05.2024", 1, 1}};
    for (const auto &c : cases) {
        const EditState state = State(c);
        // The error leaves KeyPress as an exception, so there is no Edit to carry out and the text
        // stays as it was.
        EXPECT_THROW(Dedit::Keys::KeyPress(state, '.', FieldFor(state)), rtl::EConvertError) << c.text;
    }
}

TEST(DeditDelete, RemovesAndMovesTheLaterDigitsLeft) {
    // The separators keep their places while the digits close up and blanks fill the end. From 0,
    // the digits 12052024 lose the first and are laid out again as "20.52.024_". Selecting 4 to 8
    // takes out 5, 2 and 0, leaving 12024, hence "12.02.4___". With the caret on a separator the
    // digit after it goes. The caret stays at the selection's start.
    const KeyCase cases[] = {
        {{"12.05.2024", 0, 0}, "20.52.024_", 0},
        {{"12.05.2024", 2, 2}, "12.52.024_", 2},
        {{"12.05.2024", 3, 3}, "12.52.024_", 3},
        {{"12.05.2024", 5, 5}, "12.05.024_", 5},
        {{"12.05.2024", 8, 8}, "12.05.204_", 8},
        {{"12.05.2024", 9, 9}, "12.05.202_", 9},
        {{"12.05.2024", 10, 10}, "12.05.2024", 10},  // the end guard
        {{"12.05.2024", 0, 5}, "20.24.____", 0},
        {{"12.05.2024", 2, 3}, "12.05.2024", 2},  // the separator alone
        {{"12.05.2024", 4, 8}, "12.02.4___", 4},
        {{"12.05.2024", 0, 10}, "__.__.____", 0},
        {{"12.05.24", 0, 0}, "20.52.4_", 0},
        {{"12.05.24", 7, 7}, "12.05.2_", 7},
        {{"12.05.24", 8, 8}, "12.05.24", 8},  // the end guard of two-digit years
    };
    for (const auto &c : cases)
        EXPECT_EQ(Down(State(c.before), Dedit::Keys::vk::Delete), Expected(c)) << c.before.text << " at " << c.before.s;
}

TEST(DeditDelete, TheEndGuardFollowsTheYearType) {
    // A four-digit text in a two-digit field: the guard stands at 8.
    EditState state = State({"12.05.2024", 8, 8});
    Field field = FieldFor(state);
    // Only the field is changed; the state still has the maximum length 10, so the guard must come
    // from the year type.
    field.yearType = Dedit::ytTwoDigit;
    EXPECT_TRUE(ChangesNothing(Dedit::Keys::KeyDown(state, Dedit::Keys::vk::Delete, false, field)));
    // The guard is a single position and no upper limit: one place further on Delete works again
    // and blanks the last digit. The expected text has a real blank, as it doesn't go through
    // Blanks.
    state.selStart = 9;
    EXPECT_EQ(Apply(state, Dedit::Keys::KeyDown(state, Dedit::Keys::vk::Delete, false, field)), (Seen{"12.05.202 ", 9}));
}

TEST(DeditBackspace, BlanksWithoutShifting) {
    // The digit left of the caret becomes a blank and the caret moves onto its place. Just after a
    // separator the digit before that separator is taken, so from 3 position 1 is blanked. A
    // selection loses its digits but keeps its separators, and the caret goes to its start: 3 to 8
    // leaves "12.__.__24".
    const KeyCase cases[] = {
        {{"12.05.2024", 2, 2}, "1_.05.2024", 1},
        {{"12.05.2024", 3, 3}, "1_.05.2024", 1},
        {{"12.05.2024", 1, 1}, "_2.05.2024", 0},
        {{"12.05.2024", 6, 6}, "12.0_.2024", 4},
        {{"12.05.2024", 10, 10}, "12.05.202_", 9},
        {{"12.05.2024", 0, 0}, "12.05.2024", 0},
        {{"12.05.2024", 3, 8}, "12.__.__24", 3},
        {{"12.05.2024", 0, 10}, "__.__.____", 0},
        {{"12.05.24", 8, 8}, "12.05.2_", 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Press(State(c.before), Dedit::Keys::ch::Backspace), Expected(c)) << c.before.text << " at " << c.before.s;
}

TEST(DeditTextEdits, AKeyThatWouldTouchAPositionOutsideTheTextChangesNothing) {
    struct OutsideCase {
        Case before;
        // Delete makes no character, so it can't be given as one and has to go through KeyDown.
        char key;  // 0 stands for Delete
    };
    // A key is carried out whole or not at all. If one of its steps would fall outside the text,
    // none of the earlier steps may be written either.
    const OutsideCase cases[] = {
        {{"", 0, 0}, '5'},          {{"", 0, 0}, Dedit::Keys::ch::Backspace},
        {{"", 0, 0}, '.'},          {{"", 0, 0}, 0},
        {{"12.05", 5, 5}, 0},       // Delete at the end of a short text
        {{"12.05", 5, 5}, '5'},     // the digit would go to 7
        {{"12.", 2, 3}, '5'},       // nor is the selection blanked first
        {{"1", 1, 1}, '.'},         // the day's second character is missing
        {{".5.2024", 1, 1}, Dedit::Keys::ch::Backspace},  // would blank character 0
    };
    for (const auto &c : cases) {
        const EditState state = State(c.before);
        const Field field = FieldFor(state);
        const Edit edit = c.key ? Dedit::Keys::KeyPress(state, c.key, field)
                                : Dedit::Keys::KeyDown(state, Dedit::Keys::vk::Delete, false, field);
        // The key is printed as a number, since Backspace and 0 have no visible form.
        EXPECT_TRUE(ChangesNothing(edit)) << '"' << c.before.text << "\" key " << int(c.key);
    }
}

TEST(DeditEscape, RestoresTheTextOfTheFocusEntryAndKeepsTheCaret) {
    EditState state = State({"1_.__.____", 1, 1});
    Field field = FieldFor(state);
    field.oldText = "05.03.2024";
    // The second press finds the old text already in place and must still write it.
    for (int press = 0; press < 2; ++press) {
        const Edit edit = Dedit::Keys::KeyPress(state, Dedit::Keys::ch::Escape, field);
        EXPECT_EQ(Apply(state, edit), (Seen{"05.03.2024", 1}));
        // Relies on the edit holding a write in both rounds; back() on an empty list would be
        // undefined.
        state.text = edit.writes.back();
    }
}

TEST(DeditRightArrow, SetsTheCaretSoThatTheEditsOwnMoveJumpsTheSeparators) {
    const KeyCase cases[] = {
        {{"12.05.2024", 1, 1}, "12.05.2024", 3}, {{"12.05.2024", 4, 4}, "12.05.2024", 6},
        {{"12.05.2024", 0, 0}, "12.05.2024", 1}, {{"12.05.2024", 2, 2}, "12.05.2024", 3},
        {{"12.05.2024", 3, 5}, "12.05.2024", 4},  // the selection dropped at its start
    };
    for (const auto &c : cases) {
        // KeyDown leaves the caret one short of its target. From 1 it sets 2 and the edit's move
        // makes it 3; from 0 no jump is due, so the move alone gives 1.
        Seen seen = Down(State(c.before), Dedit::Keys::vk::RightArrow);
        ++seen.caret;  // the edit's own move of one position
        EXPECT_EQ(seen, Expected(c)) << c.before.s;
    }
}

TEST(DeditKeyDown, CommandKeysAndTheKeysWithoutAnAction) {
    struct CommandCase {
        uint16_t key;
        Command command;
        // Counted from today for PutDateFromNow and from the field's value for
        // PutDateFromDateValue; 0 where the command takes no step.
        int days;
    };
    const CommandCase cases[] = {
        {Dedit::Keys::vk::D, Command::PutDateFromNow, 0},
        {Dedit::Keys::vk::F12, Command::PutDateFromNow, 0},
        {Dedit::Keys::vk::J, Command::PutDateFromNow, 1},
        {Dedit::Keys::vk::V, Command::PutDateFromNow, -1},
        {Dedit::Keys::vk::NumpadPlus, Command::PutDateFromDateValue, 1},
        {Dedit::Keys::vk::NumpadMinus, Command::PutDateFromDateValue, -1},
        {Dedit::Keys::vk::NumpadAsterisk, Command::AddDays, 0},
        {Dedit::Keys::vk::Insert, Command::ShowCalendar, 0},
        {0xBB, Command::None, 0},  // the main keyboard's plus
        {0xBD, Command::None, 0},  // and minus
        {'8', Command::None, 0},   // its asterisk, with Shift
        {0x25, Command::None, 0},  // Left arrow: the edit's own move
    };
    const EditState state = State({"12.05.2024", 3, 3});
    for (const auto &c : cases) {
        const Edit edit = Dedit::Keys::KeyDown(state, c.key, false, FieldFor(state));
        EXPECT_EQ(edit.command, c.command) << c.key;
        EXPECT_EQ(edit.days, c.days) << c.key;
        // A command key leaves text and caret to whoever carries out the command, so the edit must
        // hold neither.
        EXPECT_TRUE(edit.writes.empty() && !edit.caret) << c.key;
    }
}

TEST(DeditKeyDown, NothingWithShiftCtrlOrAltOrWithoutAllowEdit) {
    const EditState state = State({"12.05.2024", 1, 1});
    // Modifiers and the lock are tried one at a time, so that each is shown to stop a key by
    // itself.
    Field locked = FieldFor(state);
    locked.allowEdit = false;
    for (uint16_t key : {Dedit::Keys::vk::RightArrow, Dedit::Keys::vk::Insert, Dedit::Keys::vk::Delete, Dedit::Keys::vk::D, Dedit::Keys::vk::J,
                         Dedit::Keys::vk::V, Dedit::Keys::vk::NumpadAsterisk, Dedit::Keys::vk::NumpadPlus, Dedit::Keys::vk::NumpadMinus,
                         Dedit::Keys::vk::F12}) {
        EXPECT_TRUE(ChangesNothing(Dedit::Keys::KeyDown(state, key, true, FieldFor(state)))) << key;
        EXPECT_TRUE(ChangesNothing(Dedit::Keys::KeyDown(state, key, false, locked))) << key;
    }
    // KeyPress takes no modifier argument, so only the lock can stop these characters.
    for (char key : {'5', '.', Dedit::Keys::ch::Backspace, Dedit::Keys::ch::Escape})
        EXPECT_TRUE(ChangesNothing(Dedit::Keys::KeyPress(state, key, locked))) << int(key);
}

TEST(DeditKeyPress, OtherCharactersGetNoAction) {
    const EditState state = State({"12.05.2024", 3, 5});
    // The characters of command keys such as the numpad's plus also arrive here after their key
    // down. They must neither write anything nor blank the selection from 3 to 5.
    for (char key : {'+', '-', '*', 'd', ' ', '/', '\r'})
        EXPECT_TRUE(ChangesNothing(Dedit::Keys::KeyPress(state, key, FieldFor(state)))) << int(key);
}

// Dates with the separator '.' and the day first, as the control expects them.
const rtl::FormatSettings kFourDigit = rtl_test::Settings("dd/mm/yyyy", '.');

TEST(DeditPutDate, ShortDateTextOfTheDayStepped) {
    struct DateCase {
        rtl::TDateTime from;
        int days;
        const char *text;
    };
    // The fraction 0.75 is 18:00.
    const rtl::TDateTime march5Evening = rtl::EncodeDate(2024, 3, 5) + 0.75;
    // Day 0 is 30.12.1899, so a step from a blank field lands on the day before or after it. The
    // last two rows end exactly on the limits, which still count as valid.
    const DateCase cases[] = {
        {march5Evening, 0, "05.03.2024"},  // D and F12: the time of day dropped
        {march5Evening, 1, "06.03.2024"},  // J
        {march5Evening, -1, "04.03.2024"},  // V
        {rtl::EncodeDate(2024, 2, 28), 1, "29.02.2024"},
        {rtl::EncodeDate(2024, 2, 29), 1, "01.03.2024"},
        {rtl::EncodeDate(2024, 1, 1), -1, "31.12.2023"},
        {0, 1, "31.12.1899"},  // a blank field's DateValue
        {0, -1, "29.12.1899"},
        {rtl::EncodeDate(9999, 12, 30), 1, "31.12.9999"},
        {rtl::EncodeDate(1, 1, 2), -1, "01.01.0001"},
    };
    for (const auto &c : cases) EXPECT_EQ(Dedit::Keys::ShortDateText(c.from, c.days, kFourDigit), c.text) << c.text;
    // The text follows the settings it is given, blanks and missing leading zeros included, and
    // not the control's own mask.
    EXPECT_EQ(Dedit::Keys::ShortDateText(march5Evening, 0, rtl_test::Settings("d/ m/ yyyy", '.')), "5. 3. 2024");
}

TEST(DeditPutDate, AStepOutOfTheYears1To9999GivesNoText) {
    // A step past either limit gives an empty optional, not an exception. The time of day makes no
    // difference: noon on the last day has no next day either.
    EXPECT_EQ(Dedit::Keys::ShortDateText(rtl::EncodeDate(9999, 12, 31), 1, kFourDigit), std::nullopt);
    EXPECT_EQ(Dedit::Keys::ShortDateText(rtl::EncodeDate(9999, 12, 31) + 0.5, 1, kFourDigit), std::nullopt);
    EXPECT_EQ(Dedit::Keys::ShortDateText(rtl::EncodeDate(1, 1, 1), -1, kFourDigit), std::nullopt);
}

TEST(DeditAddDays, TheTextPlusADayCountInTheControlsOwnForm) {
    struct CountCase {
        const char *text;
        const char *count;
        Dedit::TYearType yearType;
        // Empty when there is nothing to write.
        std::optional<std::string> result;
    };
    // 2024 is a leap year, so 28.02. plus 2 passes the 29th and gives 01.03., and minus 60 goes
    // back to 30.12.2023. The year type decides only the form of the result: "28.02.24" in a
    // four-digit field comes out as "01.03.2024", and "5.3.2024" gets its leading zeros.
    // 2147483648 is one too large for the count, while 2147483647 is read but leads out of the
    // years.
    const CountCase cases[] = {
        {"28.02.2024", "2", Dedit::ytFourDigit, "01.03.2024"},
        {"28.02.2024", "-60", Dedit::ytFourDigit, "30.12.2023"},
        {"28.02.2024", "0", Dedit::ytFourDigit, "28.02.2024"},
        {"28.02.2024", "+2", Dedit::ytFourDigit, "01.03.2024"},
        {"28.02.24", "2", Dedit::ytTwoDigit, "01.03.24"},
        {"28.02.24", "2", Dedit::ytFourDigit, "01.03.2024"},
        {"5.3.2024", "1", Dedit::ytFourDigit, "06.03.2024"},
        {"30.12.9999", "1", Dedit::ytFourDigit, "31.12.9999"},
        // The count is no signed 32-bit decimal integer.
        {"28.02.2024", "abc", Dedit::ytFourDigit, std::nullopt},
        {"28.02.2024", "", Dedit::ytFourDigit, std::nullopt},
        {"28.02.2024", "2x", Dedit::ytFourDigit, std::nullopt},
        {"28.02.2024", "0x10", Dedit::ytFourDigit, std::nullopt},
        {"28.02.2024", "2147483648", Dedit::ytFourDigit, std::nullopt},
        // The text is no date.
        {"  .  .    ", "2", Dedit::ytFourDigit, std::nullopt},
        {"31.02.2024", "2", Dedit::ytFourDigit, std::nullopt},
        // The result leaves the years 1 to 9999.
        {"31.12.9999", "1", Dedit::ytFourDigit, std::nullopt},
        {"01.01.0001", "-1", Dedit::ytFourDigit, std::nullopt},
        {"28.02.2024", "2147483647", Dedit::ytFourDigit, std::nullopt},
        {"28.02.2024", "-2147483648", Dedit::ytFourDigit, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Dedit::Keys::AddDays(c.text, c.count, c.yearType, kFourDigit), c.result)
            << c.text << " + " << c.count;
}

TEST(DeditAddDays, DialogTextsAreWindows1250) {
    // The constants hold Windows-1250 bytes and this source UTF-8, so they are converted before
    // the comparison; saving either in another encoding would break it.
    EXPECT_EQ(rtl::Cp1250ToUtf8(Dedit::Keys::kAddDaysCaption), "Izračun datuma...");
    EXPECT_EQ(rtl::Cp1250ToUtf8(Dedit::Keys::kAddDaysPrompt), "Št. dni:");
    EXPECT_EQ(rtl::Cp1250ToUtf8(Dedit::Keys::kDayCountError),
              "Vpisati morate število dni (pozitivno ali negativno celo število)!");
}

}  // namespace
