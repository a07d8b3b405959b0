/*
 * Plays a fixed script of keys, clicks and dialogs on the upper date edit and checks the window
 * after each step. Play describes each step as an action and a Should record; Step runs the
 * action, reads the read-out, caret and event list before and after, reports them and counts a
 * failed step. The steps build on each other: each starts from the text, focus and check boxes
 * that the one before left, so their order matters. The driver must have found the window before a
 * round starts.
 */
#include "controls_round.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "rtl/datetime.h"
#include "vcl/picture.h"

namespace controlsdrive {
namespace {

// The blank pattern for four-digit years. Like the other expected texts it takes the full stop as
// the date separator.
const std::wstring kBlank = L"  .  .    ";

std::wstring DateText(rtl::TDateTime date) {
    const rtl::DateParts d = rtl::DecodeDate(date);
    wchar_t text[16];
    std::swprintf(text, 16, L"%02d.%02d.%04d", d.day, d.month, d.year);
    return text;
}

std::wstring Decimal(double value) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.6f", value);
    return text;
}

// What the upper date edit should show after a step.
struct Should {
    // The text is compared twice: inside the read-out and with the date edit itself.
    std::wstring text;
    std::optional<rtl::TDateTime> value;  // DateValue; none: not looked at (a partly typed date)
    std::optional<DWORD> caret;
    std::vector<std::wstring> events;  // lines the step adds to "Events", in this order among others
    std::wstring outcome;              // the outcome label; empty: not looked at
};

// The read-out as it should be: in full when the value is known, else up to
// the value.
std::wstring ReadoutOf(const Should &should) {
    // A blank pattern reads out as an empty Date. With the value 0 the whole line is "Text=[  .  .
    // ] Date=[] DateValue=0.000000".
    const std::wstring date = should.text == kBlank ? L"" : should.text;
    std::wstring readout = L"Text=[" + should.text + L"] Date=[" + date + L"]";
    if (should.value) readout += L" DateValue=" + Decimal(*should.value);
    return readout;
}

// Holds references to the parts and to the driver's window record, so both must outlive the round.
class Round {
public:
    explicit Round(const RoundParts &parts) : parts_(parts), d_(parts.driver), w_(parts.driver.Window()) {}

    int failures = 0;
    int steps = 0;

    void Say(const std::string &line) { parts_.report(line); }

    std::wstring Readout() { return Text(w_.upperReadout); }
    DWORD Caret() { return d_.Selection(w_.upper).first; }

    std::string Picture(HWND window, const std::string &name) {
        wchar_t number[8];
        // The running number keeps the files in the order they were taken, as in "01-window.bmp",
        // and keeps two pictures of one name apart.
        std::swprintf(number, 8, L"%02d-", ++pictures_);
        // The name is widened character by character, which is right for ASCII names only.
        const std::wstring file = parts_.pictures + L"\\" + number + std::wstring(name.begin(), name.end()) + L".bmp";
        // A picture that cannot be saved is told in the report but does not fail the step.
        if (!vcl::SaveWindowPicture(window, file)) return "(the picture could not be saved)";
        return Utf8(file.substr(file.find_last_of(L'\\') + 1));
    }

    // Plays one step and checks it; an action that cannot be done counts as a failure.
    void Step(const std::string &key, const std::function<void()> &action, const Should &should) {
        ++steps;
        Say("-- " + std::to_string(steps) + ". " + key);
        std::vector<std::string> problems;
        const std::wstring before = Readout();
        const DWORD caretBefore = Caret();
        // The list is read again after the action, and entries from this index on count as the
        // step's own.
        const size_t eventsBefore = d_.Events().size();
        try {
            action();
        } catch (const std::exception &error) {
            // The checks below still run after an exception, so the report also shows the state in
            // which the action stopped.
            problems.push_back(std::string("the step could not be done: ") + error.what());
        }
        const std::wstring after = Readout();
        const DWORD caretAfter = Caret();
        const std::vector<std::wstring> events = d_.Events();
        Say("   before: " + Utf8(before) + ", caret " + std::to_string(caretBefore));
        Say("   after:  " + Utf8(after) + ", caret " + std::to_string(caretAfter));
        const std::wstring readout = ReadoutOf(should);
        std::string said = Utf8(readout);
        if (should.caret) said += ", caret " + std::to_string(*should.caret);
        Say("   should: " + said);
        for (size_t i = eventsBefore; i < events.size(); ++i) Say("   event:  " + Utf8(events[i]));
        for (const std::string &line : notes_) Say("   " + line);
        // Cleared here so that the windows noted in this step do not appear again under the next.
        notes_.clear();

        // Without an expected value only the beginning is compared, up to and including "
        // DateValue="; the number behind it may be anything.
        if (should.value ? after != readout : after.rfind(readout + L" DateValue=", 0) != 0)
            problems.push_back("the read-out differs");
        if (Text(w_.upper) != should.text) problems.push_back("the date edit shows [" + Utf8(Text(w_.upper)) + "]");
        if (should.caret && caretAfter != *should.caret) problems.push_back("the caret differs");
        // Expected events must come in their order, but others may lie between them. Going on past
        // each match keeps one logged line from answering for two expected ones.
        size_t next = eventsBefore;
        for (const std::wstring &line : should.events) {
            while (next < events.size() && events[next] != line) ++next;
            if (next == events.size()) {
                problems.push_back("no event " + Utf8(line));
                // The search has reached the end of the list, so later lines could not be found
                // either, and the increment below would run past it.
                break;
            }
            ++next;
        }
        if (!should.outcome.empty()) {
            const std::wstring outcome = Text(w_.outcome);
            Say("   outcome: " + Utf8(outcome));
            if (outcome != should.outcome) problems.push_back("the outcome should be " + Utf8(should.outcome));
        }
        if (problems.empty()) {
            Say("   ok");
            return;
        }
        // A step counts once, however many problems it has.
        ++failures;
        for (const std::string &problem : problems) Say("   FAILED: " + problem);
    }

    // A window the step opens: its picture, caption and texts into the step's notes.
    HWND Opened(const std::wstring &classOrCaption, const std::string &picture) {
        const HWND window = d_.WaitForWindow(classOrCaption);
        std::string texts;
        // Walks the direct children only and leaves out those without text.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const std::wstring text = Text(child);
            if (!text.empty()) texts += (texts.empty() ? "" : " | ") + Utf8(text);
        }
        // The note is kept until Step prints it after the action, beneath the before and after
        // lines.
        notes_.push_back("window: \"" + Utf8(Text(window)) + "\"" + (texts.empty() ? "" : ": " + texts) +
                         ", picture " + Picture(window, picture));
        return window;
    }

    HWND ChildOfClass(HWND window, const wchar_t *className) {
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (ClassOf(child) == className) return child;
        // Raising here ends the action and spares the callers a null check; Step records the
        // message as a problem.
        throw Failure("the window has no " + Utf8(className));
    }

    HWND ChildWith(HWND window, const std::wstring &caption) {
        const HWND child = ChildWithText(window, caption);
        if (!child) throw Failure("the window has no " + Utf8(caption));
        return child;
    }

    void Play();

private:
    const RoundParts &parts_;
    Driver &d_;
    const ControlsWindow &w_;
    std::vector<std::string> notes_;
    int pictures_ = 0;
};

// The client point of a day of the pop-up calendar's shown month: its cell
// in the grid of 7 columns (Monday first) under the title and day names,
// with W and H from the pop-up's client size (21W + 8 by 8H + 4).
POINT DayPoint(HWND popup, rtl::TDateTime shownDate, int day) {
    RECT client{};
    GetClientRect(popup, &client);
    // Solves the client size given above for the two units: 218 by 164 gives W = 10 and H = 20.
    const int W = (client.right - 8) / 21, H = (client.bottom - 4) / 8;
    const rtl::DateParts d = rtl::DecodeDate(shownDate);
    // The cell counts from Monday of the month's first week. 1 May 2024 is a Wednesday, 3, so the
    // 15th is cell 17, in row 3 and column 3.
    const int cell = rtl::DayOfTheWeek(rtl::EncodeDate(d.year, d.month, 1)) + day - 1;
    const int row = (cell - 1) / 7 + 1, column = cell - 7 * (row - 1);
    // The middle of the cell, three units wide and one high. For that 15th, with W = 10 and H =
    // 20, it is the point (79, 92).
    return {4 + 3 * W * (column - 1) + 3 * W / 2, (row + 1) * H + 2 + H / 2};
}

void Round::Play() {
    // Read once, so that the expected dates of the later steps count from the same day.
    const rtl::TDateTime today = rtl::Date();
    // Returns an action to be run later by Step; the key code is captured by value because the
    // outer call has ended by then.
    const auto key = [&](UINT virtualKey) { return [this, virtualKey] { d_.Key(w_.upper, virtualKey); }; };
    // The handler's line shows the text after the key was applied: '1' gives "OnKeyPress 49" with
    // the 1 already in place.
    const auto typed = [](wchar_t character, const std::wstring &text) {
        return L"OnKeyPress " + std::to_wstring(static_cast<int>(character)) + L" Text=[" + text + L"]";
    };

    Say("window: \"" + Utf8(Text(w_.window)) + "\", picture " + Picture(w_.window, "window"));
    Say("upper date edit at start: " + Utf8(Readout()));

    Step("ClearDate (the button)", [&] { d_.ClickButton(d_.Button(L"ClearDate")); }, {kBlank, 0.0});
    Step("a click on the upper date edit, Home",
         [&] {
             // The click gives the edit the focus, which logs OnEnter; Home then puts the caret at
             // 0 wherever the click had set it.
             d_.Click(w_.upper, {3, 8});
             d_.Key(w_.upper, VK_HOME);
         },
         {kBlank, 0.0, 0, {L"OnEnter Text=[" + kBlank + L"]"}});
    Step("key 1", key('1'), {L"1 .  .    ", {}, 1, {typed('1', L"1 .  .    ")}});
    // The full stop completes "1 " to "01" and moves the caret over the separator, from 1 to 3.
    Step("key . (full stop)", key(VK_OEM_PERIOD), {L"01.  .    ", {}, 3, {typed('.', L"01.  .    ")}});
    Step("key 0", key('0'), {L"01.0 .    ", {}, 4});
    // The month's second digit takes the caret from 4 to 6, past the separator. DateValue is left
    // unchecked until the last digit of the year is in.
    Step("key 5", key('5'), {L"01.05.    ", {}, 6});
    Step("key 2", key('2'), {L"01.05.2   ", {}, 7});
    Step("key 0", key('0'), {L"01.05.20  ", {}, 8});
    Step("key 2", key('2'), {L"01.05.202 ", {}, 9});
    Step("key 4", key('4'), {L"01.05.2024", rtl::EncodeDate(2024, 5, 1), 10});
    Step("keys Home, Delete",
         [&] {
             d_.Key(w_.upper, VK_HOME);
             // Delete pulls the digits left across the separators: 01052024 loses its first 0 and
             // becomes 1052024 with a blank at the end. Month 52 makes no date, so DateValue is 0.
             d_.Key(w_.upper, VK_DELETE);
         },
         {L"10.52.024 ", 0.0, 0, {L"OnKeyDown 46 Text=[10.52.024 ]"}});
    Step("keys Right, Right, Backspace",
         [&] {
             d_.Key(w_.upper, VK_RIGHT);
             d_.Key(w_.upper, VK_RIGHT);
             // Unlike Delete, Backspace blanks the 0 in its place and the digits behind it stay.
             d_.Key(w_.upper, VK_BACK);
         },
         {L"1 .52.024 ", 0.0, 1});
    // The text at the last focus entry was the blank pattern, so that is what comes back; the
    // caret stays at 1.
    Step("key Escape", key(VK_ESCAPE), {kBlank, 0.0, 1});
    Step("key D", key('D'), {DateText(today), today, 0, {L"OnKeyDown 68 Text=[" + DateText(today) + L"]"}});
    Step("keypad +", key(VK_ADD), {DateText(today + 1), today + 1, 0});

    // One day from the keypad plus in the step before, and the 30 typed into the dialog.
    const rtl::TDateTime computed = today + 31;
    Step("keypad *, 30 typed into the input dialog, Enter",
         [&] {
             d_.Key(w_.upper, VK_MULTIPLY);
             // The caption in UTF-16; the control's own constant holds the same letter as a
             // Windows-1250 byte.
             const HWND dialog = Opened(L"Izra\u010Dun datuma...", "input-dialog");
             const HWND edit = ChildOfClass(dialog, L"Edit");
             d_.Type(edit, L"30");
             d_.Key(edit, VK_RETURN);
             d_.WaitUntilGone(dialog);
         },
         {DateText(computed), computed, {}, {L"OnKeyDown 106 Text=[" + DateText(computed) + L"]"}});

    const rtl::DateParts c = rtl::DecodeDate(computed);
    const rtl::TDateTime picked = computed + rtl::DaysInMonth(c.year, c.month) + 1;
    Step("Insert; Page Down, Right, Enter in the pop-up calendar",
         [&] {
             d_.Key(w_.upper, VK_INSERT);
             const HWND popup = d_.WaitForWindow(L"TfrmCalPop");
             d_.Key(popup, VK_NEXT);
             d_.Key(popup, VK_RIGHT);
             // Taken before Enter, which closes the calendar.
             notes_.push_back("pop-up calendar: picture " + Picture(popup, "popup"));
             d_.Key(popup, VK_RETURN);
             d_.WaitUntilGone(popup);
         },
         {DateText(picked), picked, {}, {L"OnKeyDown 45 Text=[" + DateText(picked) + L"]"}});

    const rtl::DateParts p = rtl::DecodeDate(picked);
    const rtl::TDateTime clicked = rtl::EncodeDate(p.year, p.month, 15);
    Step("Insert; a click on the 15th in the pop-up calendar",
         [&] {
             d_.Key(w_.upper, VK_INSERT);
             const HWND popup = d_.WaitForWindow(L"TfrmCalPop");
             // The calendar shows the month of the edit's current date, so the cell is worked out
             // from that date.
             d_.Click(popup, DayPoint(popup, picked, 15));
             d_.WaitUntilGone(popup);
         },
         {DateText(clicked), clicked});

    Step("31.02.2024 through Set Text",
         [&] {
             // Set Text puts the impossible date in as it is, with DateValue 0. The repair waits
             // until the edit loses the focus, in the next step.
             d_.EnterValue(L"31.02.2024");
             d_.ClickButton(d_.Button(L"Set Text"));
         },
         {L"31.02.2024", 0.0});
    Step("a click on the upper date edit, Tab: the focus leaves 31.02.2024",
         [&] {
             // The edit must have the focus before Tab can take it away; hence OnEnter with the
             // bad text and then OnExit with the repaired one.
             d_.Click(w_.upper, {3, 8});
             d_.Key(w_.upper, VK_TAB);
         },
         {L"29.02.2024", rtl::EncodeDate(2024, 2, 29), {}, {L"OnEnter Text=[31.02.2024]", L"OnExit Text=[29.02.2024]"}});

    // The Tab took the focus to the lower date edit; the buttons act on the upper one once it has it back.
    Step("a click on the upper date edit; 5.3.2024 through Set Text",
         [&] {
             d_.Click(w_.upper, {3, 8});
             d_.EnterValue(L"5.3.2024");
             d_.ClickButton(d_.Button(L"Set Text"));
         },
         {L"5.3.2024", rtl::EncodeDate(2024, 3, 5)});
    Step("a click on the upper date edit, Home, Right, full stop: the error box, closed with its button",
         [&] {
             // Home and Right put the caret at 1, within the day. Positions 1 and 2 hold "5.",
             // which is not just digits and blanks, so the full stop raises the conversion error
             // and text and caret stay.
             d_.Click(w_.upper, {3, 8});
             d_.Key(w_.upper, VK_HOME);
             d_.Key(w_.upper, VK_RIGHT);
             d_.Key(w_.upper, VK_OEM_PERIOD);
             const HWND box = Opened(L"#32770", "error-box");
             if (Text(box) != L"Pelvanto") throw Failure("the error box should be captioned Pelvanto");
             d_.ClickButton(ChildOfClass(box, L"Button"));
             d_.WaitUntilGone(box);
         },
         {L"5.3.2024", rtl::EncodeDate(2024, 3, 5), 1});

    // The first click on a button takes the focus: 5.3.2024 is re-rendered.
    const auto messageDialog = [&](const wchar_t *answer, bool help) {
        d_.ClickButton(d_.Button(L"ShowMessageDialogAt"));
        const HWND dialog = Opened(L"Potrditev", "message-dialog");
        if (help) {
            // Captions are compared as stored, with the ampersand that marks the access key.
            d_.ClickButton(ChildWith(dialog, L"Po&mo\u010D"));
            // ClickButton has settled by now, so a dialog that Help closes would already be gone.
            if (!IsWindowVisible(dialog)) throw Failure("Help closed the dialog");
        }
        d_.ClickButton(ChildWith(dialog, answer));
        d_.WaitUntilGone(dialog);
    };
    Step("a message dialog (dtConfirmation; dbYes, dbNo, dbHelp): Help, then Yes",
         [&] {
             d_.EnterValue(L"Shranim datum?");
             d_.PickDialogType(L"dtConfirmation");
             // A click toggles a check box. The three stay checked for the next step, which
             // therefore does not click them again.
             for (const wchar_t *box : {L"dbYes", L"dbNo", L"dbHelp"}) d_.ClickButton(d_.Button(box));
             messageDialog(L"&Da", true);
         },
         {L"05.03.2024", rtl::EncodeDate(2024, 3, 5), {}, {L"OnExit Text=[05.03.2024]", L"Help 1"}, L"Result=6"});
    // The focus has already left the date edit, so no OnExit is expected this time; only the
    // answer differs, 7 for No after 6 for Yes.
    Step("the same message dialog: No", [&] { messageDialog(L"&Ne", false); },
         {L"05.03.2024", rtl::EncodeDate(2024, 3, 5), {}, {}, L"Result=7"});

    Say("window at the end: picture " + Picture(w_.window, "window-end"));
}

}  // namespace

// Returns the number of failed steps, 0 when all passed. An exception raised outside a step's
// action, such as a program that stops answering while it is read, goes through to the caller.
int PlayControlsRound(const RoundParts &parts) {
    Round round(parts);
    round.Play();
    return round.failures;
}

}  // namespace controlsdrive
