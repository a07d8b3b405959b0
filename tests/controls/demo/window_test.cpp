// PelvantoControls.exe driven from outside through its window's contract:
// the controls found by class, style and caption, keys, clicks and texts
// posted to them, the read-outs, the events list and the outcome label read
// back. Under regional settings with "." and the day first.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "controls_driver.h"
#include "rtl/datetime.h"

namespace {

namespace fs = std::filesystem;
using controlsdrive::Text;

// Works on its own copy of the path: "/a/b" becomes "Z:\a\b", Z: being the drive under which Wine
// shows the Unix root.
fs::path DosPath(std::string unixPath) {
    for (char &c : unixPath)
        if (c == '/') c = '\\';
    return fs::path("Z:" + unixPath);
}

// dd.mm.yyyy, or dd.mm.yy with `shortYear`.
std::wstring DateText(rtl::TDateTime date, bool shortYear = false) {
    const rtl::DateParts d = rtl::DecodeDate(date);
    wchar_t text[16];
    // The star takes the field width from the argument before the year. For 2007 the short form
    // passes width 2 and 7, giving 07; the long form passes width 4 and 2007. Ten characters and
    // the terminator fit the 16.
    std::swprintf(text, 16, L"%02d.%02d.%0*d", d.day, d.month, shortYear ? 2 : 4, shortYear ? d.year % 100 : d.year);
    return text;
}

// Each test gets a program of its own: SetUp starts it and looks up its controls, TearDown closes
// it and checks how it ended. The window handles in w_ therefore hold for one test only, and no
// test sees dates, events or check boxes left by another.
class ControlsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program starts on this test's own desktop.
        wchar_t desktop[128] = L"";
        // The size is given in bytes, as this call expects, not in characters.
        GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop, sizeof desktop, nullptr);
        const std::wstring exe = (DosPath(PELVANTO_BIN_DIR) / "PelvantoControls.exe").wstring();
        // The quotes keep a path with spaces together as one argument. The string must be
        // writable, since CreateProcessW may change the command line in place.
        std::wstring command = L"\"" + exe + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.lpDesktop = desktop;
        ASSERT_TRUE(CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process_));
        // The driver needs the process id, which exists only once the program has started; hence
        // the optional.
        driver_.emplace(process_.dwProcessId);
        w_ = driver_->FindWindow();
    }

    void TearDown() override {
        // Without a window nothing is posted: a null handle would send the message to this
        // thread's own queue. Posting returns at once, and the wait below gives the program up to
        // 20 seconds to end.
        if (w_.window) PostMessageW(w_.window, WM_CLOSE, 0, 0);
        // Starts at a value other than 0, so an exit code that could not be read does not pass for
        // success.
        DWORD exitCode = 99;
        if (WaitForSingleObject(process_.hProcess, 20000) == WAIT_OBJECT_0) {
            GetExitCodeProcess(process_.hProcess, &exitCode);
            EXPECT_EQ(exitCode, 0u) << "the program should end with 0 when its window closes";
        } else {
            ADD_FAILURE() << "the program did not end when its window closed";
            // Ends a program that hangs, so that it does not stay on the desktop during the next
            // tests.
            TerminateProcess(process_.hProcess, 99);
        }
        // CreateProcessW hands over both handles, and closing them does not depend on how the
        // program ended.
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    controlsdrive::Driver &d() { return *driver_; }
    void Click(const wchar_t *caption) { d().ClickButton(d().Button(caption)); }
    // Gives the focus by a click just inside the left edge, as a user would.
    void Focus(HWND edit) { d().Click(edit, {3, 8}); }
    void SetValue(const std::wstring &text) { d().EnterValue(text); }
    std::vector<std::wstring> EventsSince(size_t count) {
        std::vector<std::wstring> events = d().Events();
        // The count is limited to the length of the list, so a list that has become shorter gives
        // an empty result instead of an erase past its end. With 5 seen and 8 listed, the last 3
        // remain.
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(std::min(count, events.size())));
        return events;
    }
    bool Checked(const wchar_t *caption) {
        return SendMessageW(d().Button(caption), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    PROCESS_INFORMATION process_{};
    std::optional<controlsdrive::Driver> driver_;
    controlsdrive::ControlsWindow w_;
};

TEST_F(ControlsWindowTest, StartsAsItsContractSays) {
    const std::wstring longToday = DateText(rtl::Date()), shortToday = DateText(rtl::Date(), true);
    EXPECT_EQ(Text(w_.upper), longToday);
    EXPECT_EQ(Text(w_.lower), shortToday);
    // Cuts the end off the upper read-out so that both read-outs can be compared whole. The check
    // below ties this end to today's day number; the lower edit must show the same number although
    // its year has two digits.
    const std::wstring value = Text(w_.upperReadout).substr(Text(w_.upperReadout).find(L" DateValue="));
    EXPECT_EQ(Text(w_.upperReadout), L"Text=[" + longToday + L"] Date=[" + longToday + L"]" + value);
    EXPECT_EQ(Text(w_.lowerReadout), L"Text=[" + shortToday + L"] Date=[" + shortToday + L"]" + value);
    EXPECT_EQ(value, L" DateValue=" + std::to_wstring(static_cast<int>(rtl::Date())) + L".000000");
    // The upper edit takes the focus at the start, and that is already listed. Tests that look at
    // events therefore count from a remembered position.
    EXPECT_EQ(d().Events(), std::vector<std::wstring>{L"OnEnter Text=[" + longToday + L"]"});
    EXPECT_EQ(Text(w_.outcome), L"");
    EXPECT_FALSE(Checked(L"Two-digit years"));
    EXPECT_TRUE(Checked(L"AllowEdit"));
    for (const wchar_t *box : {L"dbYes", L"dbNo", L"dbOK", L"dbCancel", L"dbAbort", L"dbRetry", L"dbIgnore", L"dbAll", L"dbHelp"})
        EXPECT_FALSE(Checked(box)) << box;
    std::vector<std::wstring> types;
    for (LRESULT i = 0; i < SendMessageW(w_.dialogType, CB_GETCOUNT, 0, 0); ++i) {
        wchar_t item[32] = L"";
        // The buffer lies in this process, yet the other one fills it: the system carries the text
        // across for standard messages such as this one.
        SendMessageW(w_.dialogType, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        types.push_back(item);
    }
    EXPECT_EQ(types, (std::vector<std::wstring>{L"dtWarning", L"dtError", L"dtInformation", L"dtConfirmation", L"dtCustom"}));

    // The tab order: the upper date edit, the lower one, the value edit, the buttons.
    EXPECT_EQ(d().Focus(), w_.upper);
    // Each Tab starts from the control that the one before reached, so the order of this array
    // matters.
    const HWND order[] = {w_.lower, w_.value, d().Button(L"Set Text")};
    for (HWND next : order) {
        d().KeyToFocus(VK_TAB);
        EXPECT_EQ(d().Focus(), next);
    }
}

TEST_F(ControlsWindowTest, KeysOfTheUpperDateEditShowInItsReadOutAndItsEvents) {
    SetValue(L"28.02.2024");
    Click(L"Set Text");
    Focus(w_.upper);
    size_t seen = d().Events().size();
    // 2024 is a leap year, so one day after 28 February is the 29th. The change comes before
    // OnKeyDown, which already reports the new text. 107 is the key code and 43 the character "+",
    // which itself is not written into the text.
    d().Key(w_.upper, VK_ADD);
    EXPECT_EQ(Text(w_.upperReadout), L"Text=[29.02.2024] Date=[29.02.2024] DateValue=45351.000000");
    EXPECT_EQ(EventsSince(seen), (std::vector<std::wstring>{L"OnChange Text=[29.02.2024]", L"OnKeyDown 107 Text=[29.02.2024]",
                                                            L"OnKeyPress 43 Text=[29.02.2024]"}));
    seen = d().Events().size();
    d().Key(w_.upper, VK_HOME);
    // At the start of the text the 3 overwrites the 2 and the length stays the same. 39.02.2024 is
    // no date, so DateValue falls to 0 while the text stays as typed. A digit is written between
    // OnKeyDown and OnKeyPress, unlike the "+" above; Home gives no OnKeyPress.
    d().Key(w_.upper, '3');
    EXPECT_EQ(Text(w_.upperReadout), L"Text=[39.02.2024] Date=[39.02.2024] DateValue=0.000000");
    EXPECT_EQ(EventsSince(seen),
              (std::vector<std::wstring>{L"OnKeyDown 36 Text=[29.02.2024]", L"OnKeyDown 51 Text=[29.02.2024]",
                                         L"OnChange Text=[39.02.2024]", L"OnKeyPress 51 Text=[39.02.2024]"}));
    // The focus leaves: the repair, then OnExit with the repaired text.
    seen = d().Events().size();
    // Leaving clamps day 39 to 31, then 31 and 30 fail for February and 29 holds.
    d().Key(w_.upper, VK_TAB);
    EXPECT_EQ(Text(w_.upperReadout), L"Text=[29.02.2024] Date=[29.02.2024] DateValue=45351.000000");
    const std::vector<std::wstring> events = EventsSince(seen);
    ASSERT_FALSE(events.empty());
    // Only the last event is fixed: OnExit must come after the repair, whatever is listed before
    // it.
    EXPECT_EQ(events.back(), L"OnExit Text=[29.02.2024]");

    // Keys of the lower date edit, which has the focus now, change its
    // read-out and add no event.
    seen = d().Events().size();
    d().Key(w_.lower, VK_ADD);
    // The lower edit still holds the date of the start, so the key takes it to tomorrow, in its
    // own short form.
    const std::wstring tomorrow = DateText(rtl::Date() + 1, true);
    EXPECT_EQ(Text(w_.lowerReadout), L"Text=[" + tomorrow + L"] Date=[" + tomorrow + L"] DateValue=" +
                                         std::to_wstring(static_cast<int>(rtl::Date()) + 1) + L".000000");
    EXPECT_EQ(EventsSince(seen), std::vector<std::wstring>{});
}

TEST_F(ControlsWindowTest, ButtonsAndCheckBoxesActOnTheDateEditThatLastHadTheFocus) {
    // Clicking a button takes the focus from the edit, so the window has to remember which one had
    // it last. The check boxes follow that edit as well.
    Focus(w_.lower);
    EXPECT_TRUE(Checked(L"Two-digit years"));
    // The fraction is a time of day and is lost: the value reads back as 45356.000000.
    SetValue(L"45356.75");
    Click(L"Set DateValue");
    EXPECT_EQ(Text(w_.lowerReadout), L"Text=[05.03.24] Date=[05.03.24] DateValue=45356.000000");
    SetValue(L"anything");
    // Date takes text that is no date and leaves Text and DateValue alone.
    Click(L"Set Date");
    EXPECT_EQ(Text(w_.lowerReadout), L"Text=[05.03.24] Date=[anything] DateValue=45356.000000");
    // Changing the year form renders the held value anew, which also replaces "anything" in Date.
    Click(L"Two-digit years");
    EXPECT_EQ(Text(w_.lowerReadout), L"Text=[05.03.2024] Date=[05.03.2024] DateValue=45356.000000");
    // Clearing leaves the blank pattern of the form now in use, with four places for the year,
    // while Date is empty and the value 0.
    Click(L"ClearDate");
    EXPECT_EQ(Text(w_.lowerReadout), L"Text=[  .  .    ] Date=[] DateValue=0.000000");

    // The upper one: AllowEdit off, and no key changes its text.
    Focus(w_.upper);
    EXPECT_FALSE(Checked(L"Two-digit years"));
    const std::wstring before = Text(w_.upperReadout);
    Click(L"AllowEdit");
    // The click on the check box took the focus, so it must go back before the keys are sent.
    Focus(w_.upper);
    EXPECT_FALSE(Checked(L"AllowEdit"));
    d().Key(w_.upper, 'D');
    d().Key(w_.upper, VK_HOME);
    d().Key(w_.upper, '1');
    EXPECT_EQ(Text(w_.upperReadout), before);
}

TEST_F(ControlsWindowTest, ADayClickedInThePopUpIsWrittenBack) {
    SetValue(L"05.03.2024");
    Click(L"Set Text");
    const size_t seen = d().Events().size();
    Click(L"ShowCalendar");
    const HWND popup = d().WaitForWindow(L"TfrmCalPop");
    // March 2024 begins on a Friday: the 20th is the Wednesday of the grid's fourth row.
    RECT client{};
    GetClientRect(popup, &client);
    // The inner width is 21 units, three for each of seven weekday columns, and the height is
    // eight rows.
    const int W = (client.right - 8) / 21, H = (client.bottom - 4) / 8;
    // Two columns to the right plus half a column is the middle of the third, Wednesday in a week
    // that begins on Monday. Five rows down is the fourth week, as two rows stand above the first:
    // the weeks start on the 1st, 4th, 11th and 18th, so the click meets the 20th.
    d().Click(popup, {4 + 3 * W * 2 + 3 * W / 2, 5 * H + 2 + H / 2});
    // The read-out is compared only after the pop-up has gone, when the day has been written back.
    d().WaitUntilGone(popup);
    EXPECT_EQ(Text(w_.upperReadout), L"Text=[20.03.2024] Date=[20.03.2024] DateValue=45371.000000");
    const std::vector<std::wstring> events = EventsSince(seen);
    // The event is searched for, since moving the focus to and from the pop-up may list others
    // around it.
    EXPECT_NE(std::find(events.begin(), events.end(), L"OnChange Text=[20.03.2024]"), events.end());
}

TEST_F(ControlsWindowTest, EachDialogShowsItsOutcome) {
    SetValue(L"Napaka v datumu");
    Click(L"ShowErrorMessage");
    // The click is posted, so the test goes on while the dialog is open and can find it by its
    // title.
    HWND box = d().WaitForWindow(L"Napaka");
    EXPECT_NE(controlsdrive::ChildWithText(box, L"Napaka v datumu"), nullptr);
    d().ClickButton(controlsdrive::ChildWithText(box, L"&V redu"));
    d().WaitUntilGone(box);
    EXPECT_EQ(Text(w_.outcome), L"ShowErrorMessage");

    SetValue(L"12");
    Click(L"QueryInput");
    HWND query = d().WaitForWindow(L"Izra\u010Dun datuma...");
    EXPECT_NE(controlsdrive::ChildWithText(query, L"\u0160t. dni:"), nullptr);
    HWND edit = FindWindowExW(query, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Text(edit), L"12");
    // The typed text replaces the 12 offered, as the outcome below shows 34 and not 1234.
    d().Type(edit, L"34");
    d().ClickButton(controlsdrive::ChildWithText(query, L"&V redu"));
    d().WaitUntilGone(query);
    EXPECT_EQ(Text(w_.outcome), L"QueryInput=1 Value=[34]");
    Click(L"QueryInput");
    query = d().WaitForWindow(L"Izra\u010Dun datuma...");
    d().Type(FindWindowExW(query, nullptr, L"Edit", nullptr), L"99");
    d().ClickButton(controlsdrive::ChildWithText(query, L"&Prekli\u010Di"));
    d().WaitUntilGone(query);
    // Cancel throws the 99 away and keeps the value passed in. That it is 12 again also shows that
    // the 34 accepted before was not written back to the value edit.
    EXPECT_EQ(Text(w_.outcome), L"QueryInput=0 Value=[12]");

    // dtWarning with OK, Cancel and Help: Help lists the request, Cancel gives 2.
    for (const wchar_t *kind : {L"dbOK", L"dbCancel", L"dbHelp"}) Click(kind);
    // Taken after the three check boxes are clicked, so that just the dialog's own events are
    // compared.
    const size_t seen = d().Events().size();
    Click(L"ShowMessageDialogAt");
    HWND dialog = d().WaitForWindow(L"Opozorilo");
    EXPECT_NE(controlsdrive::ChildWithText(dialog, L"12"), nullptr);
    d().ClickButton(controlsdrive::ChildWithText(dialog, L"Po&mo\u010D"));
    // Help reports its request and leaves the dialog open; it takes the Cancel below to end it.
    EXPECT_TRUE(IsWindowVisible(dialog));
    d().ClickButton(controlsdrive::ChildWithText(dialog, L"&Prekli\u010Di"));
    d().WaitUntilGone(dialog);
    EXPECT_EQ(Text(w_.outcome), L"Result=2");
    EXPECT_EQ(EventsSince(seen), std::vector<std::wstring>{L"Help 1"});
}

}  // namespace
