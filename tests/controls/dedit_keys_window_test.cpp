// The date edit's keyboard on the real control: keys posted to it as a user
// gives them, on a form with a cancel button, read back through the window
// text and the selection each time OnKeyDown fires (after the control's own
// work). The text rules themselves are proven by the native tables; here
// the wiring: the writer, the clock, the dialogs, the pop-up, the focus and
// the error path. The control reads the clock through Dedit::NowSource,
// which the tests set to 5 March 2024 at 18:00.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "window_test_support.h"
#include "controls/CalPop.h"
#include "controls/Dedit.h"
#include "dedit_settings.h"
#include "rtl/datetime.h"
#include "rtl/format.h"
#include "vcl/application.h"
#include "vcl/stdctrls.h"

namespace {

using Dedit::TDateEdit;
using test_gui::kAlt;
using test_gui::kCtrl;
using test_gui::kShift;
using test_gui::User;

// Each script ends its show by sending Escape to the focused window. The cancel button is what
// makes that key close the form.
const vcl::ControlDef kControls[] = {
    {.type = &vcl::TButton::Class, .name = "btnCancel", .left = 220, .top = 60, .text = "Cancel",
     .isCancel = true, .modalResult = 2},
};
// The date edit isn't among these controls: the tests create it in code on a form built from this
// definition.
const vcl::FormDef kForm{.className = "TDateKeysForm", .name = "DateKeysForm", .caption = "Datum", .left = 40,
                         .top = 40, .width = 320, .height = 130, .controls = kControls};

// This has to be a key the date edit gives no action of its own, or preparing a step would change
// the text under test.
constexpr UINT kPrepare = VK_F5;  // runs the prepared step on the window thread
const wchar_t kTitle[] = L"Preizkus datuma";

// A plain function, because the control takes its clock as a function pointer. The evening hour
// shows that the time of day is dropped, as the tests expect values that are whole days.
rtl::TDateTime FifthOfMarch2024() { return rtl::EncodeDate(2024, 3, 5) + 0.75; }

// What OnKeyDown or OnKeyPress saw: the key or character, the window's text
// and selection, Date and DateValue.
struct Seen {
    // Decides what key means: a virtual key code after OnKeyDown, a character code after
    // OnKeyPress.
    bool down = false;  // OnKeyDown, else OnKeyPress
    UINT key = 0;
    std::string text, date;
    rtl::TDateTime value = 0;
    DWORD start = 0, end = 0;
};

// The script gives its keys from a thread of its own while the form runs on the test's thread. The
// control's events record what they see into members under a mutex, and the script reads those
// records through Last.
class DateEditKeys : public window_tests::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The expected texts hold only under settings with a full stop as separator; the fixture
        // at the end of the file asks for the opposite.
        dedit_tests::RequireSettings(true);
        // A global shared by all date edits, so TearDown has to put the real clock back for later
        // tests.
        Dedit::NowSource = &FifthOfMarch2024;
        // The box for an unhandled error carries the application's title, and the full stop test
        // finds it by that.
        vcl::Application().SetTitle(test_gui::Utf8(kTitle));
        edit.SetParent(*form);
        edit.SetBounds(8, 8, 90, 21);
        edit.OnKeyDown = [this](uint16_t &key, vcl::TShiftState) {
            if (key == kPrepare) {
                const std::lock_guard<std::mutex> lock(mutex_);
                // The step is taken out before it runs, so it runs once. The mutex is held
                // meanwhile and isn't recursive, so a step must not fire a key event itself:
                // Record would wait for the same lock. Returning here also keeps the preparing key
                // out of the records.
                std::exchange(prepared_, nullptr)();
                return;
            }
            Record(true, key);
            // Noted at the moment of the event, since afterwards nothing would tell whether the
            // pop-up was still there.
            if (key == VK_INSERT) popupAtKeyDown_.push_back(CalPop::frmCalPop != nullptr);
        };
        edit.OnKeyPress = [this](char &key) {
            // Without the cast a character above 127 could turn negative and widen to a huge
            // number. Record takes and frees the mutex itself, so the lock for pressed_ may only
            // be taken after it.
            Record(false, static_cast<unsigned char>(key));
            const std::lock_guard<std::mutex> lock(mutex_);
            pressed_ += key;
        };
        edit.OnEnter = [this] { ++enters_; };
        edit.OnExit = [this] { ++exits_; };
    }
    // Undoes the global set in SetUp, whatever the test's outcome.
    void TearDown() override { Dedit::NowSource = &rtl::Now; }

    // Runs a step on the window thread, as the program's own code would.
    void Prepare(User &u, std::function<void()> step) {
        {
            // The block frees the mutex before the key is sent, because the handler needs it to
            // fetch the step.
            const std::lock_guard<std::mutex> lock(mutex_);
            prepared_ = std::move(step);
        }
        u.Key(edit.Handle(), kPrepare);
    }
    void Prepare(User &u, const std::string &text, int caret) {
        // Text and caret are captured by value, as the step runs on another thread. The caret is
        // set last, since putting in a new text would move it.
        Prepare(u, [this, text, caret] {
            edit.SetText(text);
            edit.SetSelStart(caret);
        });
    }
    void Record(bool down, UINT key) {
        // The text comes from the window itself, Date and DateValue from the control, so a control
        // that loses touch with its window shows up as a mismatch between them.
        const auto [start, end] = test_gui::EditSelection(edit.Handle());
        const std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back({down, key, test_gui::Utf8(test_gui::Text(edit.Handle())), edit.Date(), edit.DateValue(),
                         start, end});
    }
    // What OnKeyDown or OnKeyPress, whichever fired last, saw; or OnKeyDown alone.
    Seen Last(bool keyDown = false) {
        // Searches from the newest record backwards and returns a copy, because seen_ may grow
        // once the lock is gone. With keyDown set, a later OnKeyPress of the same key is passed
        // over.
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto seen = seen_.rbegin(); seen != seen_.rend(); ++seen)
            if (seen->down || !keyDown) return *seen;
        // Ends the script with a message instead of handing the test an empty record.
        throw test_gui::Failure("no key event fired");
    }
    // A key, and the character it makes, both handled.
    void Type(User &u, UINT key, unsigned shift = 0) {
        // Digits and Backspace change the text only with the character that follows the key down.
        // Settle waits for that too; without it Last could still see the old text.
        u.Key(edit.Handle(), key, shift);
        u.Settle();
    }
    void Show(const window_tests::Script &script) {
        // Comes back when the script has closed the form. The counts checked next cover the whole
        // show, so dialogs and the pop-up opened on the way must not count as leaving or entering
        // the control.
        window_tests::ShowWithUser(*form, script);
        EXPECT_EQ(enters_, 1) << "entered once, at the show";
        EXPECT_EQ(exits_, 0);
    }

    // Has to be declared before edit, whose initializer uses the form.
    vcl::FormPtr<vcl::TForm> form = vcl::CreateForm<vcl::TForm>(kForm);
    // Handed to the form as its owner; the fixture deletes nothing itself.
    TDateEdit &edit = *new TDateEdit(*form);
    std::string pressed_;
    std::vector<bool> popupAtKeyDown_;

private:
    // Guards prepared_, seen_ and pressed_, which script and window thread share. The entry and
    // exit counts are touched on the window thread alone and read after the show.
    std::mutex mutex_;
    std::function<void()> prepared_;
    std::vector<Seen> seen_;
    int enters_ = 0, exits_ = 0;
};

// ShowCalendar called from code while the user gives the pop-up these
// keys; the script's failure, empty when none.
std::string ShowCalendarWithKeys(TDateEdit &edit, std::vector<UINT> keys) {
    // The user has to be started first: ShowCalendar comes back only once the pop-up is closed,
    // and it is the user who closes it. The keys are captured by reference, which holds because
    // Finish ends the script before this function returns.
    User user([&](User &u) {
        const HWND popup = u.WaitForWindow(L"TfrmCalPop");
        for (UINT key : keys) u.Key(popup, key);
        u.WaitUntilHidden(popup);
    });
    edit.ShowCalendar();
    return user.Finish();
}

std::string Blank(std::string text) {
    for (char &c : text)
        if (c == '_') c = ' ';
    return text;
}

TEST_F(DateEditKeys, CommandKeysPutInDatesFromTheClockOrStepTheValueThroughTheWriter) {
    struct Case {
        const char *text;  // '_' a blank
        UINT key;
        const char *shown;
        rtl::TDateTime value;
    };
    // D, F12, J and V start from the clock, so it doesn't matter that 31.02.2024 is no date. The
    // numpad keys start from DateValue, which is 0 for a blank field: one step gives the values 1
    // and -1, shown as 31.12.1899 and 29.12.1899.
    const Case cases[] = {
        {"15.03.2024", 'D', "05.03.2024", rtl::EncodeDate(2024, 3, 5)},
        {"__.__.____", VK_F12, "05.03.2024", rtl::EncodeDate(2024, 3, 5)},
        {"15.03.2024", 'J', "06.03.2024", rtl::EncodeDate(2024, 3, 6)},
        {"31.02.2024", 'V', "04.03.2024", rtl::EncodeDate(2024, 3, 4)},
        {"28.02.2024", VK_ADD, "29.02.2024", rtl::EncodeDate(2024, 2, 29)},
        {"29.02.2024", VK_ADD, "01.03.2024", rtl::EncodeDate(2024, 3, 1)},
        {"01.01.2024", VK_SUBTRACT, "31.12.2023", rtl::EncodeDate(2023, 12, 31)},
        {"__.__.____", VK_ADD, "31.12.1899", 1},
        {"__.__.____", VK_SUBTRACT, "29.12.1899", -1},
        {"28.02.2024", VK_OEM_PLUS, "28.02.2024", rtl::EncodeDate(2024, 2, 28)},  // the main keyboard's
        {"28.02.2024", VK_OEM_MINUS, "28.02.2024", rtl::EncodeDate(2024, 2, 28)},
    };
    std::vector<Seen> seen;
    Show([&](User &u, HWND) {
        for (const Case &c : cases) {
            // The caret starts at 5 so that its return to 0 shows that the text was written; the
            // main keyboard's plus and minus leave it there.
            Prepare(u, Blank(c.text), 5);
            u.Key(edit.Handle(), c.key);
            seen.push_back(Last());
        }
        // Changed on the window thread, like every other access that alters the control during the
        // show.
        Prepare(u, [&] { edit.SetYearType(Dedit::ytTwoDigit); });
        u.Key(edit.Handle(), 'D');
        seen.push_back(Last());
        u.KeyToFocus(VK_ESCAPE);
    });
    // Stops here if the script broke off early, as the loop reads one record per case and back()
    // the extra one for the two-digit year.
    ASSERT_EQ(seen.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const bool moved = c.key != VK_OEM_PLUS && c.key != VK_OEM_MINUS;
        EXPECT_EQ(seen[i].text, c.shown) << i;
        EXPECT_EQ(seen[i].date, c.shown) << i;
        EXPECT_EQ(seen[i].value, c.value) << i;
        EXPECT_EQ(seen[i].start, moved ? 0u : 5u) << i;
    }
    EXPECT_EQ(seen.back().text, "05.03.24");
    // The two-digit text still stands for the full date: 24 is read as 2024.
    EXPECT_EQ(seen.back().value, rtl::EncodeDate(2024, 3, 5));
}

TEST_F(DateEditKeys, TypedDigitsBackspaceAndDeleteWriteTheTextSoTheDateFollows) {
    std::vector<Seen> seen;
    Show([&](User &u, HWND) {
        Prepare(u, Blank("__.__.____"), 0);
        // Starting from a blank field, each digit must find the text and caret the one before it
        // left in the real window.
        for (UINT key : {'1', '2', '0', '5', '2', '0', '2', '4'}) Type(u, key);
        seen.push_back(Last());
        Type(u, VK_BACK);
        seen.push_back(Last());
        Prepare(u, "12.05.2024", 0);
        Type(u, VK_DELETE);
        seen.push_back(Last());
        u.KeyToFocus(VK_ESCAPE);
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, "12.05.2024");
    EXPECT_EQ(seen[0].start, 10u);
    EXPECT_EQ(seen[0].value, rtl::EncodeDate(2024, 5, 12));
    EXPECT_EQ(seen[1].text, "12.05.202 ");
    EXPECT_EQ(seen[1].start, 9u);
    EXPECT_EQ(seen[1].value, rtl::EncodeDate(202, 5, 12));  // three year digits are read as written
    EXPECT_EQ(seen[2].text, "20.52.024 ");
    EXPECT_EQ(seen[2].start, 0u);
    // Closing up the digits makes the month 52, so the text is no date and the value falls to 0.
    EXPECT_EQ(seen[2].value, 0);
    // Eight digits and the Backspace make nine characters. Delete makes none, and the closing
    // Escape comes after them.
    EXPECT_EQ(pressed_.substr(0, 9), "12052024\b");
}

// The asterisk's dialog, played by the user: the entry typed, then OK
// (Enter) or Cancel (Escape); an error box, if one comes, closed with Enter.
struct AsteriskCase {
    const char *text;
    // Sent one by one to the window that has the focus, which is the dialog's entry field.
    std::vector<UINT> typed;
    bool ok;
    // With dialog false the text is refused before anything is asked, and the script checks that
    // no dialog is there.
    bool dialog, errorBox;
    const char *shown;
};

TEST_F(DateEditKeys, TheAsteriskAddsTheDaysAskedForOrShowsTheErrorAndGivesTheFocusBack) {
    const std::wstring caption = window_tests::Shown(window_tests::Cp1250("Izračun datuma..."));
    // Entries that are no whole number, an empty one included, bring the error box and leave the
    // text. A blank date still gets the dialog but ends with the same box, even though the count 2
    // is valid. An impossible date such as 31.02.2024 gets no dialog at all.
    const AsteriskCase cases[] = {
        {"28.02.2024", {'2'}, true, true, false, "01.03.2024"},
        {"28.02.2024", {VK_SUBTRACT, '6', '0'}, true, true, false, "30.12.2023"},
        {"28.02.2024", {'0'}, true, true, false, "28.02.2024"},
        {"28.02.2024", {'A', 'B'}, true, true, true, "28.02.2024"},
        {"28.02.2024", {}, true, true, true, "28.02.2024"},
        {"28.02.2024", {'2'}, false, true, false, "28.02.2024"},
        {"__.__.____", {'2'}, true, true, true, "__.__.____"},
        {"31.02.2024", {}, true, false, false, "31.02.2024"},
    };
    // Faults are gathered as texts and compared after the show, so one wrong case doesn't stop the
    // others from being tried.
    std::vector<std::string> failures;
    std::vector<Seen> seen;
    Show([&](User &u, HWND) {
        for (const AsteriskCase &c : cases) {
            Prepare(u, Blank(c.text), 3);
            // The control's work for this key lasts as long as its dialog, and OnKeyDown fires
            // after it. The dialog and any error box are therefore closed before the record is
            // read.
            u.Key(edit.Handle(), VK_MULTIPLY);
            if (c.dialog) {
                const HWND dialog = u.WaitForWindow(caption);
                if (test_gui::FindChild(dialog, window_tests::Shown(window_tests::Cp1250("Št. dni:"))) == nullptr)
                    failures.push_back(std::string(c.text) + ": no prompt");
                for (UINT key : c.typed) u.KeyToFocus(key);
                u.KeyToFocus(c.ok ? VK_RETURN : VK_ESCAPE);
                u.WaitUntilHidden(dialog);
                if (c.errorBox) {
                    const HWND box = u.WaitForWindow(L"Napaka");
                    const std::string message = window_tests::Cp1250(
                        "Vpisati morate število dni (pozitivno ali negativno celo število)!");
                    if (!test_gui::FindChild(box, window_tests::Shown(message)))
                        failures.push_back(std::string(c.text) + ": not the day count's message");
                    u.KeyToFocus(VK_RETURN);
                    u.WaitUntilHidden(box);
                }
                u.Settle();
            } else if (test_gui::FindTopLevel(caption)) {
                failures.push_back(std::string(c.text) + ": a dialog came");
            }
            // Checked in each case, whether the dialog was confirmed, cancelled, followed by an
            // error or never came.
            if (u.Focus() != edit.Handle()) failures.push_back(std::string(c.text) + ": the focus is elsewhere");
            // Asks for the key down alone, as the asterisk also makes a character whose OnKeyPress
            // would otherwise be the newest record.
            seen.push_back(Last(true));
        }
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(failures, std::vector<std::string>{});
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(seen[i].key, static_cast<UINT>(VK_MULTIPLY)) << i;
        EXPECT_EQ(seen[i].text, Blank(cases[i].shown)) << i;
    }
    // The case with -60, read back as a value: the result went through the control and not just
    // into the window's text.
    EXPECT_EQ(seen[1].value, rtl::EncodeDate(2023, 12, 30));
}

// Shift held or let go in the calling thread's key state.
void HoldShift(bool held) {
    // Both calls work on the calling thread's own table, so this has to run on the window thread,
    // as a prepared step. The high bit 0x80 marks a key as down.
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = held ? 0x80 : 0;
    SetKeyboardState(state);
}

TEST_F(DateEditKeys, RightJumpsTheSeparatorsAndKeysWithModifiersDoNothingOfTheControlsOwn) {
    struct Case {
        int caret;
        UINT key;
        unsigned shift;
        const char *shown;
        DWORD start, end;
    };
    // From 1, Right goes to 3: the control sets 2 and the edit moves on by one. With Shift the
    // control stays out of it and the edit extends its selection from 1 to 2. Backspace acts even
    // with Shift, because it arrives as a character and characters aren't checked for modifiers.
    const Case cases[] = {
        {1, VK_RIGHT, 0, "15.03.2024", 3, 3},      {4, VK_RIGHT, 0, "15.03.2024", 6, 6},
        {0, VK_RIGHT, 0, "15.03.2024", 1, 1},      {2, VK_RIGHT, 0, "15.03.2024", 3, 3},
        {3, VK_LEFT, 0, "15.03.2024", 2, 2},       {1, VK_RIGHT, kShift, "15.03.2024", 1, 2},
        {1, 'D', kCtrl, "15.03.2024", 1, 1},       {1, VK_DELETE, kShift, "15.03.2024", 1, 1},
        {1, VK_INSERT, kAlt, "15.03.2024", 1, 1},  {2, VK_BACK, kShift, "1 .03.2024", 1, 1},
    };
    // The text, and the selection once the key is handled.
    std::vector<std::pair<std::string, std::pair<DWORD, DWORD>>> after;
    bool popupCame = false;
    Show([&](User &u, HWND) {
        for (const Case &c : cases) {
            Prepare(u, "15.03.2024", c.caret);
            Type(u, c.key, c.shift);
            popupCame = popupCame || test_gui::FindTopLevel(L"TfrmCalPop") != nullptr;
            // Read from the window and not from Last: the edit's own caret move comes after
            // OnKeyDown, so a record would show the caret before it.
            after.emplace_back(test_gui::Utf8(test_gui::Text(edit.Handle())), test_gui::EditSelection(edit.Handle()));
        }
        // A digit typed with Shift held, as a layout whose digits need Shift
        // gives it: the key down and the character it makes.
        Prepare(u, "15.03.2024", 0);
        // Shift must be in the window thread's state before the messages are handled, and it is
        // let go again by a second step so that the closing Escape comes without it.
        Prepare(u, [] { HoldShift(true); });
        PostMessageW(edit.Handle(), WM_KEYDOWN, '7', 1);
        PostMessageW(edit.Handle(), WM_CHAR, '7', 1);
        u.Settle();
        Prepare(u, [] { HoldShift(false); });
        after.emplace_back(test_gui::Utf8(test_gui::Text(edit.Handle())), test_gui::EditSelection(edit.Handle()));
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_FALSE(popupCame);
    ASSERT_EQ(after.size(), std::size(cases) + 1);
    // The key down with Shift does nothing, but its character still counts: the 7 replaces the 1
    // at position 0 and the caret moves to 1.
    EXPECT_EQ(after.back().first, "75.03.2024");
    EXPECT_EQ(after.back().second, std::make_pair(DWORD{1}, DWORD{1}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(after[i].first, c.shown) << i;
        EXPECT_EQ(after[i].second, std::make_pair(c.start, c.end)) << i;
    }
}

TEST_F(DateEditKeys, WithAllowEditOffNoKeyChangesTheTextButTheEventsFireAndShowCalendarStillWrites) {
    edit.SetAllowEdit(false);
    std::vector<Seen> seen;
    std::vector<DWORD> carets;
    Show([&](User &u, HWND) {
        Prepare(u, "15.03.2024", 1);
        // Right stands last because the caret is compared only after it; the seven keys before it
        // must have left the caret at 1 for it to end at 2.
        for (UINT key : {UINT{'7'}, UINT{VK_DELETE}, UINT{'D'}, UINT{VK_ADD}, UINT{VK_BACK}, UINT{VK_OEM_PERIOD}, UINT{VK_INSERT}, UINT{VK_RIGHT}}) {
            Type(u, key);
            if (test_gui::FindTopLevel(L"TfrmCalPop")) throw test_gui::Failure("Insert opened the pop-up");
            seen.push_back(Last());
            carets.push_back(test_gui::EditSelection(edit.Handle()).first);
        }
        u.KeyToFocus(VK_ESCAPE);
    });
    ASSERT_EQ(seen.size(), 8u);
    for (const Seen &s : seen) EXPECT_EQ(s.text, "15.03.2024") << s.key;
    EXPECT_EQ(carets.back(), 2u) << "Right moves by one";
    // Delete, Insert and Right make no character. The others reach OnKeyPress although the control
    // ignores them, and the last one is the Escape that closes the form.
    EXPECT_EQ(pressed_, "7d+\b.\x1b");

    // From code, with no key.
    EXPECT_EQ(ShowCalendarWithKeys(edit, {VK_RIGHT, VK_RETURN}), "");
    EXPECT_EQ(test_gui::Text(edit.Handle()), L"16.03.2024");
    EXPECT_EQ(edit.DateValue(), rtl::EncodeDate(2024, 3, 16));
    EXPECT_EQ(CalPop::frmCalPop, nullptr);
}

// Day cell i of the pop-up (W = 8, H = 17), its centre.
POINT CellCentre(int cell) {
    // Cells count from 1, seven to a row. Cell 14 is in row 2, column 7, so its centre is x = 4 +
    // 24 * 6 + 12 = 160 and y = 3 * 17 + 2 + 8 = 61. March 2024 begins on a Friday, cell 5 with
    // Monday first, which puts the 10th in cell 14.
    const int row = (cell - 1) / 7 + 1, column = cell - 7 * (row - 1);
    return {4 + 24 * (column - 1) + 12, (row + 1) * 17 + 2 + 8};
}

TEST_F(DateEditKeys, InsertOpensThePopupUnderTheControlAndItsPickReachesTheControlBeforeOnKeyDown) {
    std::vector<Seen> seen;
    std::vector<RECT> popupPlaces;
    std::string afterEscape;
    edit.SetText("01.02.2024");  // the text of the entry at the show
    Show([&](User &u, HWND) {
        Prepare(u, "15.03.2024", 0);
        // The pop-up has to start from the text as typed: Right and Enter then give the 26th,
        // where the text prepared before would give the 16th.
        Type(u, '2');  // 25.03.2024
        // A pick by key, and one by mouse: the 10th is in cell 14.
        for (bool byMouse : {false, true}) {
            u.Key(edit.Handle(), VK_INSERT);
            const HWND popup = u.WaitForWindow(L"TfrmCalPop");
            // Taken while the pop-up is open, since its place can't be asked for once it has
            // closed.
            RECT place{};
            GetWindowRect(popup, &place);
            popupPlaces.push_back(place);
            if (byMouse) {
                u.Click(popup, CellCentre(14));
            } else {
                u.Key(popup, VK_RIGHT);
                u.Key(popup, VK_RETURN);
            }
            u.WaitUntilHidden(popup);
            // After the pop-up is gone the control still writes the pick and fires OnKeyDown; the
            // record is complete only then.
            u.Settle();
            seen.push_back(Last());
            Prepare(u, "15.03.2024", 0);
        }
        u.KeyToFocus(VK_ESCAPE);  // restores the text of the last entry, then cancels the form
        afterEscape = test_gui::Utf8(test_gui::Text(edit.Handle()));
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].key, static_cast<UINT>(VK_INSERT));
    EXPECT_EQ(seen[0].text, "26.03.2024");
    EXPECT_EQ(seen[0].date, "26.03.2024");
    EXPECT_EQ(seen[0].value, rtl::EncodeDate(2024, 3, 26));
    EXPECT_EQ(seen[1].text, "10.03.2024");
    EXPECT_EQ(seen[1].value, rtl::EncodeDate(2024, 3, 10));
    EXPECT_EQ(popupAtKeyDown_, (std::vector<bool>{false, false})) << "OnKeyDown only once the pop-up closed";
    RECT client{};
    GetClientRect(edit.Handle(), &client);
    // The pop-up's corner lies one pixel right of and one below the lower left corner of the
    // control's client area, in screen coordinates.
    POINT bottomLeft{0, client.bottom};
    ClientToScreen(edit.Handle(), &bottomLeft);
    ASSERT_EQ(popupPlaces.size(), 2u);
    EXPECT_EQ(popupPlaces[0].left, bottomLeft.x + 1);
    EXPECT_EQ(popupPlaces[0].top, bottomLeft.y + 1);
    // The text of the entry at the show, neither the typed date nor a pick: opening and closing
    // the pop-up twice didn't count as a new entry.
    EXPECT_EQ(afterEscape, "01.02.2024");
}

TEST_F(DateEditKeys, ThePopupWritesTwoDigitYearsForATwoDigitControl) {
    // Set before the text, so that "15.03.24" already meets a two-digit field. The form is never
    // shown here; ShowCalendar is called from code.
    edit.SetYearType(Dedit::ytTwoDigit);
    edit.SetText("15.03.24");
    EXPECT_EQ(ShowCalendarWithKeys(edit, {VK_RIGHT, VK_RETURN}), "");
    EXPECT_EQ(test_gui::Text(edit.Handle()), L"16.03.24");
    EXPECT_EQ(edit.Date(), "16.03.24");
    EXPECT_EQ(edit.DateValue(), rtl::EncodeDate(2024, 3, 16));
}

TEST_F(DateEditKeys, AFullStopOnADayWithOtherCharactersShowsTheErrorLeavesTheTextAndTheProgramGoesOn) {
    std::wstring boxText;
    Show([&](User &u, HWND) {
        // With the caret at 1 the day's two characters are "5.", which can't be converted.
        Prepare(u, "5.3.2024", 1);
        Type(u, VK_OEM_PERIOD);
        const HWND box = u.WaitForWindow(kTitle);
        // Searching by the full message checks its wording; the text found is compared again after
        // the show.
        boxText = test_gui::Text(test_gui::FindChild(box, L"'5.' is not a valid integer value"));
        u.KeyToFocus(VK_RETURN);
        u.WaitUntilHidden(box);
        if (test_gui::Utf8(test_gui::Text(edit.Handle())) != "5.3.2024") throw test_gui::Failure("the text changed");
        Type(u, 'D');  // the control goes on working
        // D takes its date from the clock, so it gives a known text even though the field still
        // holds "5.3.2024".
        if (Last().text != "05.03.2024") throw test_gui::Failure("D after the error did nothing");
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(boxText, L"'5.' is not a valid integer value");
    EXPECT_EQ(pressed_.substr(0, 1), ".") << "OnKeyPress fired before the error left the handler";
}

class DateEditKeysForeignSettings : public window_tests::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Asks for settings with another separator than the full stop. The clock isn't replaced in
        // this fixture, so the test works with the real date.
        dedit_tests::RequireSettings(false);
    }
};

// Under "/" as the system's separator the pop-up still writes full stops,
// which then parse to no date.
TEST_F(DateEditKeysForeignSettings, ThePopupsTextGetsDateValueZero) {
    auto form = vcl::CreateForm<vcl::TForm>(kForm);
    TDateEdit &edit = *new TDateEdit(*form);
    edit.SetText("15.03.2024");  // no date here: the pop-up starts today
    EXPECT_EQ(ShowCalendarWithKeys(edit, {VK_RETURN}), "");
    // The full stops are written out in the format, so this text doesn't depend on the system's
    // separator, and neither does the pop-up's.
    const std::string today = rtl::FormatDateTime("dd.mm.yyyy", rtl::Date());
    EXPECT_EQ(test_gui::Utf8(test_gui::Text(edit.Handle())), today);
    EXPECT_EQ(edit.Date(), today);
    // Date keeps the text as it was written, while the value is 0 because that text can't be read
    // back under these settings.
    EXPECT_EQ(edit.DateValue(), 0);
}

}  // namespace
