// The message dialog, the error box and the input dialog as a user sees them:
// real windows, their places and texts read back from Windows, driven by
// keys and clicks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SloDial3_cases.h"
#include "controls/SloDial3.h"
#include "rtl/codepage.h"
#include "rtl/errors.h"
#include "test_gui.h"
#include "vcl/application.h"
#include "vcl/gdi.h"
#include "vcl/live.h"

// RECT is a plain Windows struct without a comparison, and EXPECT_EQ needs one. It stands in the
// global namespace beside RECT, so that argument-dependent lookup finds it from inside gtest's
// templates; in SloDial3 it would not be found there.
inline bool operator==(const RECT &a, const RECT &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// gtest picks this up by the same lookup. It prints width and height instead of right and bottom,
// so a failure reads like the arguments of Rect below.
inline void PrintTo(const RECT &r, std::ostream *out) {
    *out << "(" << r.left << ", " << r.top << ") " << r.right - r.left << " x " << r.bottom - r.top;
}

namespace SloDial3 {
namespace {

using enum TDialogButton;
using enum TDialogType;
using test_gui::User;

// Takes a size where RECT stores the far edges: Rect(98, 61, 75, 23) holds right 173 and bottom
// 84.
RECT Rect(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

std::wstring Shown(std::string_view utf8) { return test_gui::Wide(utf8); }

// The children of a window in the order they were made.
std::vector<HWND> Children(HWND parent) {
    // Walks the direct children only, not their children. The tests index the result, for example
    // button 0 for OK and 1 for Cancel in the input dialog, so they depend on this order.
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::vector<HWND> ChildrenOfClass(HWND parent, std::string_view className) {
    // The class name is what tells the parts apart: "Static" holds the icon, "TLabel" the message
    // or prompt, "Button" and "Edit" the rest. Relative order is kept from Children.
    std::vector<HWND> found;
    for (HWND child : Children(parent))
        if (test_gui::ClassName(child) == className) found.push_back(child);
    return found;
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The low style bits hold the button's type as a number, not as separate flags, so they are masked
// and compared whole. Testing the bit of BS_DEFPUSHBUTTON (1) alone would also accept other types,
// such as BS_AUTOCHECKBOX (3).
bool IsDefaultButton(HWND button) { return (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

// Closes the window from its frame: the caption bar must have a close box,
// and the system command of that box is posted.
void CloseFromFrame(User &u, HWND window) {
    if (!(GetWindowLongW(window, GWL_STYLE) & WS_SYSMENU)) throw test_gui::Failure("no close box");
    RECT bounds{};
    GetWindowRect(window, &bounds);
    // Half the caption's height below the top frame, so the scan that follows runs through the
    // middle of the caption bar.
    const int y = bounds.top + GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    bool boxFound = false;
    // Steps left from the right edge, over at most 59 pixels, and asks the window itself what lies
    // at each point. The test thus needs no knowledge of the box's exact place or width, which
    // vary with the Windows theme.
    for (int x = bounds.right - 1; x > bounds.right - 60 && !boxFound; --x)
        boxFound = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE;
    if (!boxFound) throw test_gui::Failure("no close box on the caption bar");
    // PostMessageW returns without waiting for the command to be handled; the dialog's own message
    // loop takes it from the queue, as it would after a real click.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    u.Settle();
}

// A one-word message of exactly the given width in the dialogs' font.
std::string MessageOfWidth(int width) {
    const vcl::WindowDC dc(nullptr);
    // Must stay the same font as the dialogs use: the first test below checks the face and the
    // height of -11 on a real button. With another font the message would not come out at the
    // asked width, and the fixed sizes in the tests would fail.
    const vcl::Font font(CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET, 0, 0, 0, 0,
                                     L"MS Sans Serif"));
    const vcl::Selection selected(dc.get(), font.get());
    // Each letter is measured alone and the search adds the widths up, so it relies on a run of
    // letters being as wide as the sum of its letters.
    auto widthOf = [&](wchar_t c) {
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), &c, 1, &size);
        return static_cast<int>(size.cx);
    };
    std::string text;
    const int wide = widthOf(L'n');
    // Starts with as many n's as fit and gives one back at a time until the rest can be filled
    // exactly with one narrow letter. If n took 6 pixels and i took 2, a width of 200 would give
    // 33 n's (198) and one i. If no mixture fits, the result is empty, which the error box test
    // checks first.
    for (int count = width / wide; count >= 0 && text.empty(); --count) {
        const int rest = width - count * wide;
        for (wchar_t filler : {L'i', L'l', L'.', L'r', L't'})
            if (rest % widthOf(filler) == 0) {
                // A rest of 0 also lands here and adds no filler. The break leaves the inner loop;
                // the outer one ends because the text is no longer empty.
                text = std::string(static_cast<size_t>(count), 'n') +
                       std::string(static_cast<size_t>(rest / widthOf(filler)), static_cast<char>(filler));
                break;
            }
    }
    return text;
}

class SloDial3Test : public testing::Test {
protected:
    void SetUp() override {
        // Handles messages still waiting in the queue before the test starts, so that they do not
        // reach its dialogs.
        vcl::Application().ProcessMessages();
        // A fixed title, because custom dialogs and the box for an error raised in the help take
        // it as their caption, and the tests look for windows by caption.
        vcl::Application().SetTitle("Preizkus dialogov");
    }
    // Handlers set by a test may capture its local variables by reference, so none may outlive the
    // test that set it.
    void TearDown() override { vcl::Application().OnHelp = nullptr; }

    // Shows the message dialog while the script plays the user on it.
    int32_t ShowWithUser(std::string_view message, TDialogType type, TDialogButtons buttons,
                         const std::function<void(User &, HWND)> &script, int32_t helpContext = 0, int32_t x = -1,
                         int32_t y = -1) {
        // Works out the caption the dialog will carry, since that is how the script finds it. A
        // custom dialog takes the application's title, the others the entry for their type. Both
        // are in code page 1250 and go through UTF-8 to the wide text of Windows.
        const std::wstring caption =
            type == dtCustom ? Shown(rtl::Cp1250ToUtf8(vcl::Application().Title()))
                             : Shown(rtl::Cp1250ToUtf8(DialogCaptions[IndexOf(type)]));
        // Has to exist before the dialog is opened: ShowMessageDialogAt returns only after the
        // dialog has closed, so nothing after that call could play the user.
        User user([&](User &u) {
            const HWND dialog = u.WaitForWindow(caption);
            script(u, dialog);
            // A script has to close the dialog itself. IsWindowVisible also gives FALSE for a
            // window already destroyed, so both a hidden and a freed dialog pass.
            if (IsWindowVisible(dialog)) throw test_gui::Failure("the script left the dialog open");
        });
        const int32_t result = ShowMessageDialogAt(message, type, buttons, helpContext, x, y);
        // A failure inside the script comes back as text here and is reported in the test's own
        // flow, after the dialog has returned.
        EXPECT_EQ(user.Finish(), "");
        return result;
    }

    // Runs the input dialog while the script plays the user on it.
    bool QueryWithUser(std::string &value, const std::function<void(User &, HWND)> &script,
                       std::string_view prompt = "Vnesi datum:") {
        // The caption must match the first argument of QueryInput below, or the script would wait
        // for a window that does not come.
        User user([&](User &u) {
            const HWND dialog = u.WaitForWindow(L"Datum");
            script(u, dialog);
            if (IsWindowVisible(dialog)) throw test_gui::Failure("the script left the dialog open");
        });
        const bool confirmed = QueryInput("Datum", prompt, value);
        EXPECT_EQ(user.Finish(), "");
        return confirmed;
    }
};

TEST_F(SloDial3Test, TheNewFormsFontGivesSixByThirteenAndDialogUnitsRoundAsTheSystemDoes) {
    const auto dialog = BuildMessageDialog("Besedilo", dtInformation, {dbOK});
    // The dialog is built but not shown, so no script is needed to close it; its controls can be
    // asked directly.
    const HWND button = ChildrenOfClass(dialog->Handle(), "Button").at(0);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    LOGFONTW face{};
    ASSERT_TRUE(GetObjectW(font, sizeof face, &face));
    EXPECT_STREQ(face.lfFaceName, L"MS Sans Serif");
    // 8 x 96 / 72 = 10.67, rounded to 11. The minus sign tells Windows that this is the height of
    // the characters without the internal leading.
    EXPECT_EQ(face.lfHeight, -11);  // 8 points at 96 pixels per inch

    {
        const vcl::WindowDC dc(dialog->Handle());
        vcl::TCanvas canvas(dc.get());
        // The canvas measures with whatever font the device context holds, so the button's font
        // has to be selected first.
        const vcl::Selection selected(dc.get(), font);
        // These two numbers are the base for every place checked in this file. Horizontal units
        // count 6/4 pixels and vertical ones 13/8: 50 units across give 75, a button's width, and
        // 14 down give 22.75, rounded to 23, its height.
        EXPECT_EQ(GetAverageCharSize(canvas), (TPoint{6, 13}));
    }

    // Compares with the system's ::MulDiv, which rounds to the nearest and takes halves away from
    // zero: 10 x 5 / 4 = 12.5 gives 13, and -5 x 6 / 4 = -7.5 gives -8. Plain integer division
    // would give 12 and -7. Negative factors and divisors are there to catch a wrong sign in the
    // rounding.
    for (int32_t n : {8, 10, 14, 19, 41, 50, 63, -5, -10})
        for (int32_t size : {5, 6, 7, 13, 15})
            for (int32_t divisor : {4, 8, -8, 3})
                EXPECT_EQ(MulDiv(n, size, divisor), ::MulDiv(n, size, divisor)) << n << " " << size << " " << divisor;
}

TEST_F(SloDial3Test, AnErrorBoxOfOneLineHasItsPartsAtTheirPlacesAndCentred) {
    // A message of known width makes the whole layout computable, so the numbers below can be
    // fixed ones.
    const std::string message = MessageOfWidth(200);
    ASSERT_FALSE(message.empty());
    HICON icon = nullptr;
    std::wstring labelText, buttonText;
    RECT window{}, image{}, label{}, button{};
    SIZE client{};
    bool isDefault = false;
    // The script copies everything into the variables above while the box is open, because its
    // windows are gone once ShowErrorMessage returns. The checks then run after Finish has shown
    // that the script got through.
    test_gui::User user([&](User &u) {
        const HWND box = u.WaitForWindow(L"Napaka");
        client = ClientSize(box);
        GetWindowRect(box, &window);
        const std::vector<HWND> images = ChildrenOfClass(box, "Static");
        const std::vector<HWND> labels = ChildrenOfClass(box, "TLabel");
        const std::vector<HWND> buttons = ChildrenOfClass(box, "Button");
        // Checked before the parts are indexed with [0] below.
        if (images.size() != 1 || labels.size() != 1 || buttons.size() != 1) throw test_gui::Failure("parts");
        icon = reinterpret_cast<HICON>(SendMessageW(images[0], STM_GETICON, 0, 0));
        image = test_gui::BoundsOnParent(images[0]);
        label = test_gui::BoundsOnParent(labels[0]);
        labelText = test_gui::Text(labels[0]);
        button = test_gui::BoundsOnParent(buttons[0]);
        buttonText = test_gui::Text(buttons[0]);
        isDefault = IsDefaultButton(buttons[0]);
        test_gui::SaveScreenshot(box, "SloDial3_error_box");
        u.KeyToFocus(VK_RETURN);
    });
    ShowErrorMessage(message);
    ASSERT_EQ(user.Finish(), "");
    // Across: margin 12, icon 32, gap 15, text 200, margin 12 make 271. Down: margin 13, icon 32,
    // gap 16, button 23, margin 13 make 97; the icon counts here because it is taller than the
    // single line of 13.
    EXPECT_EQ(client.cx, 271);
    EXPECT_EQ(client.cy, 97);
    // LoadIconW with a null instance returns the system's shared icon, so the same icon has the
    // same handle and the handles can be compared.
    EXPECT_EQ(icon, LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_HAND)));
    EXPECT_EQ(image, Rect(12, 13, 32, 32));
    // 59 is the margin 12, the icon 32 and the gap 15.
    EXPECT_EQ(label, Rect(59, 13, 200, 13));
    EXPECT_EQ(labelText, Shown(message));
    // The single button is centred, (271 - 75) / 2 = 98, and stands under the icon, 13 + 32 + 16 =
    // 61.
    EXPECT_EQ(button, Rect(98, 61, 75, 23));
    EXPECT_EQ(buttonText, L"&V redu");
    EXPECT_TRUE(isDefault);
    const int width = window.right - window.left, height = window.bottom - window.top;
    // Screen and window are halved separately, and each half drops its fraction. For a screen of
    // 1024 and a window of 277 this gives 512 - 138 = 374, where (1024 - 277) / 2 would give 373.
    EXPECT_EQ(window.left, GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2);
    EXPECT_EQ(window.top, GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2);
}

TEST_F(SloDial3Test, TheErrorBoxClosesOnEnterEscapeAndAClick) {
    const struct {
        const char *how;
        std::function<void(User &, HWND)> close;
    } cases[] = {
        {"Enter", [](User &u, HWND) { u.KeyToFocus(VK_RETURN); }},
        {"Escape", [](User &u, HWND) { u.KeyToFocus(VK_ESCAPE); }},
        {"click", [](User &u, HWND box) { u.ClickCentre(ChildrenOfClass(box, "Button").at(0)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // The literal is split after \xE8 because a hex escape takes in all hex digits that
        // follow, and the e of "en" is one. All three ways give 1: Escape counts as OK when OK is
        // the sole button.
        EXPECT_EQ(ShowWithUser("Napa\xE8" "en datum", dtError, {dbOK}, c.close), 1);
    }
}

TEST_F(SloDial3Test, EachCallFreesItsDialogBeforeItReturns) {
    // Taken before both dialogs, so that one comparison at the end covers the message dialog and
    // the input dialog.
    const vcl::LiveCountsSnapshot before = vcl::LiveCounts();
    const DWORD thread = GetCurrentThreadId();
    const int windowsBefore = test_gui::CountWindows(thread);
    int windowsWhileShown = 0;
    EXPECT_EQ(ShowWithUser("Enkrat", dtWarning, {dbOK, dbCancel}, [&](User &u, HWND) {
                  // Counted while the dialog is open to show that CountWindows sees its windows at
                  // all. Without this, equal counts before and after would prove nothing.
                  windowsWhileShown = test_gui::CountWindows(thread);
                  u.KeyToFocus(VK_ESCAPE);
              }),
              2);
    std::string value = "x";
    EXPECT_TRUE(QueryWithUser(value, [](User &u, HWND) { u.KeyToFocus(VK_RETURN); }));
    EXPECT_GT(windowsWhileShown, windowsBefore);
    EXPECT_EQ(test_gui::CountWindows(thread), windowsBefore);
    EXPECT_EQ(vcl::LiveCounts(), before);
}

TEST_F(SloDial3Test, ACustomDialogTakesTheApplicationsTitleAndHasNoIcon) {
    const auto dialog = BuildMessageDialog("Kratko", dtCustom, {dbOK});
    const HWND window = dialog->Handle();
    EXPECT_EQ(test_gui::Text(window), L"Preizkus dialogov");
    EXPECT_TRUE(ChildrenOfClass(window, "Static").empty());
    const HWND label = ChildrenOfClass(window, "TLabel").at(0);
    const RECT text = test_gui::BoundsOnParent(label);
    // Without an icon the text starts at the margin, not at 59.
    EXPECT_EQ(text.left, 12);
    EXPECT_EQ(text.bottom - text.top, 13);
    // With no icon the text's 13 pixels set the height of the upper part: the button stands at 42
    // instead of 61, and the client area is 78 high instead of 97.
    EXPECT_EQ(test_gui::BoundsOnParent(ChildrenOfClass(window, "Button").at(0)).top, 13 + 13 + 16);
    EXPECT_EQ(ClientSize(window).cy, 13 + 23 + 16 + 2 * 13);
    EXPECT_FALSE(IsWindowVisible(window));  // built, not shown
}

TEST_F(SloDial3Test, AButtonGroupWiderThanTheTextSetsTheWidthAndShowsTheSlovenianCaptions) {
    const auto dialog = BuildMessageDialog("Shranim?", dtConfirmation, {dbYes, dbNo, dbCancel, dbHelp});
    const HWND window = dialog->Handle();
    EXPECT_EQ(test_gui::Text(window), L"Potrditev");
    // Four buttons, three gaps of 6 and two margins: 342. The icon and this short text need less,
    // so the button row decides.
    EXPECT_EQ(ClientSize(window).cx, 4 * 75 + 3 * 6 + 2 * 12);
    const std::vector<HWND> buttons = ChildrenOfClass(window, "Button");
    ASSERT_EQ(buttons.size(), 4u);
    // The expected order is that of the set. The ampersands are part of the window text and mark
    // the accelerator letters.
    const wchar_t *captions[] = {L"&Da", L"&Ne", L"&Prekli\u010Di", L"Po&mo\u010D"};
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(test_gui::Text(buttons[i]), captions[i]);
        // Under the icon's 32 pixels: 32 + 13 + 16.
        EXPECT_EQ(test_gui::BoundsOnParent(buttons[i]), Rect(12 + static_cast<int>(i) * 81, 61, 75, 23)) << i;
    }
    // Callers can reach the controls by these names, so a renamed control breaks them even if the
    // dialog looks the same.
    EXPECT_EQ(dialog->FindControl("Cancel")->Handle(), buttons[2]);
    EXPECT_EQ(dialog->FindControl("Message")->Handle(), ChildrenOfClass(window, "TLabel").at(0));
    EXPECT_EQ(dialog->FindControl("Image")->Handle(), ChildrenOfClass(window, "Static").at(0));
}

TEST_F(SloDial3Test, DefaultAndCancelButtons) {
    for (const DefaultAndCancelCase &c : kDefaultAndCancelCases) {
        SCOPED_TRACE(c.set.Word());
        std::vector<std::wstring> defaults;
        bool openAfterEscape = false;
        // The captions of default buttons are gathered in a list, so two of them at once would
        // fail as well as none.
        const int32_t result = ShowWithUser("Izbira", dtWarning, c.set, [&](User &u, HWND dialog) {
            for (HWND button : ChildrenOfClass(dialog, "Button"))
                if (IsDefaultButton(button)) defaults.push_back(test_gui::Text(button));
            u.KeyToFocus(VK_ESCAPE);
            openAfterEscape = IsWindowVisible(dialog) != FALSE;
            // A set without a cancel button ignores Escape, and the script would leave the dialog
            // open. Closing it from the frame then gives the 2 expected below.
            if (openAfterEscape) CloseFromFrame(u, dialog);
        });
        if (c.isDefault) {
            EXPECT_EQ(defaults, std::vector<std::wstring>{Shown(rtl::Cp1250ToUtf8(ButtonCaptions[IndexOf(*c.isDefault)]))});
        } else {
            EXPECT_TRUE(defaults.empty());
        }
        EXPECT_EQ(openAfterEscape, !c.isCancel);
        // Escape gives the result of the button that acts as cancel, which need not be 2: in a box
        // with OK alone it is 1.
        EXPECT_EQ(result, c.isCancel ? ButtonResults[IndexOf(*c.isCancel)] : 2);
    }
}

TEST_F(SloDial3Test, HelpLeavesTheDialogOpenAndAsksForTheGivenContext) {
    std::vector<int32_t> asked;
    vcl::Application().OnHelp = [&](int32_t context) {
        // Recording each call lets the check below tell one request from a repeated one.
        asked.push_back(context);
        return true;
    };
    bool openAfterHelp = false;
    const int32_t result = ShowWithUser(
        "Ve\xE8 v pomo\xE8i", dtInformation, {dbOK, dbHelp},
        [&](User &u, HWND dialog) {
            u.ClickCentre(test_gui::FindChild(dialog, L"Po&mo\u010D"));
            openAfterHelp = IsWindowVisible(dialog) != FALSE;
            // Help does not end the dialog, so the script still needs OK to close it; that is
            // where the 1 comes from.
            u.ClickCentre(test_gui::FindChild(dialog, L"&V redu"));
        },
        4711);
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(asked, std::vector<int32_t>{4711});
    EXPECT_EQ(result, 1);
}

TEST_F(SloDial3Test, AnErrorInTheHelpIsShownAndTheDialogStaysOpen) {
    // The return type is spelled out because the body only throws: it would be deduced as void,
    // which does not fit a handler that returns bool.
    vcl::Application().OnHelp = [](int32_t) -> bool { throw rtl::Exception("Pomo\xE8 ni na voljo"); };
    std::wstring shownText;
    bool openAfterError = false;
    const int32_t result = ShowWithUser("Vpra\x9A" "anje", dtInformation, {dbOK, dbHelp}, [&](User &u, HWND dialog) {
        u.ClickCentre(test_gui::FindChild(dialog, L"Po&mo\u010D"));
        // The box for the error carries the application's title, while the dialog has the caption
        // of its type, so the two can be told apart by caption.
        const HWND box = u.WaitForWindow(L"Preizkus dialogov");
        shownText = test_gui::Text(test_gui::FindChild(box, L"Pomo\u010D ni na voljo"));
        u.KeyToFocus(VK_RETURN);
        // The box must be gone before the dialog is looked at and gets its key, or the test would
        // run into the box's closing.
        u.WaitUntilHidden(box);
        openAfterError = IsWindowVisible(dialog) != FALSE;
        // Sent to the dialog by its handle, so the step does not depend on where the focus went
        // when the box closed. Escape gives 1, as OK also acts as cancel in this set.
        u.Key(dialog, VK_ESCAPE);
    });
    EXPECT_EQ(shownText, L"Pomo\u010D ni na voljo");
    EXPECT_TRUE(openAfterError);
    EXPECT_EQ(result, 1);
}

TEST_F(SloDial3Test, EachAxisOfTheGivenPlaceStandsAlone) {
    const struct {
        int32_t x, y;
        // -1 asks for centring on its own axis only. 0 is a real coordinate, the left edge of the
        // screen, and must not be taken for "not given".
        std::optional<int> left, top;  // none: centred
    } cases[] = {{-1, 100, std::nullopt, 100}, {0, -1, 0, std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        RECT window{};
        ShowWithUser(
            "Tu", dtWarning, {dbOK},
            [&](User &u, HWND dialog) {
                // Read while the dialog is open; the handle is of no use after it has closed.
                GetWindowRect(dialog, &window);
                u.KeyToFocus(VK_RETURN);
            },
            0, c.x, c.y);
        const int width = window.right - window.left, height = window.bottom - window.top;
        EXPECT_EQ(window.left, c.left.value_or(GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2));
        EXPECT_EQ(window.top, c.top.value_or(GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2));
    }
}

TEST_F(SloDial3Test, AMessageWiderThanHalfTheScreenWrapsAndALongWordWidensTheDialog) {
    const int half = GetSystemMetrics(SM_CXSCREEN) / 2;
    // Adds words until the text has at least two thirds as many characters as half the screen has
    // pixels. For a half of 512 that is 343 characters, too wide for one line even at two pixels
    // each.
    std::string words;
    while (static_cast<int>(words.size()) * 3 < half * 2) words += "beseda ";
    const auto wrapped = BuildMessageDialog(words, dtWarning, {dbOK});
    const RECT lines = test_gui::BoundsOnParent(wrapped->FindControl("Message")->Handle());
    EXPECT_LE(lines.right - lines.left, half);
    EXPECT_GE(lines.bottom - lines.top, 2 * 13);
    // The client width follows the text as it came out after wrapping, not the limit of half a
    // screen.
    EXPECT_EQ(ClientSize(wrapped->Handle()).cx, lines.right - lines.left + 32 + 15 + 2 * 12);

    // One word without a space has nowhere to wrap. With half / 4 letters it passes the limit once
    // a W is wider than 4 pixels: 128 of them at 5 pixels would take 640 against 512.
    const std::string word(static_cast<size_t>(half / 4), 'W');
    const auto widened = BuildMessageDialog(word, dtWarning, {dbOK});
    const RECT line = test_gui::BoundsOnParent(widened->FindControl("Message")->Handle());
    EXPECT_GT(line.right - line.left, half);
    EXPECT_EQ(line.bottom - line.top, 13);
    EXPECT_EQ(ClientSize(widened->Handle()).cx, line.right - line.left + 32 + 15 + 2 * 12);
}

TEST_F(SloDial3Test, AltWithAnAcceleratorClicksItsButton) {
    const struct {
        TDialogButtons set;
        UINT letter;
        int32_t result;
    } cases[] = {{{dbYes, dbNo, dbCancel}, 'N', 7}, {{dbAbort, dbRetry, dbIgnore}, 'E', 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<char>(c.letter));
        EXPECT_EQ(ShowWithUser("Nadaljujem?", dtConfirmation, c.set,
                               [&](User &u, HWND dialog) {
                                   u.KeyToFocus(c.letter, test_gui::kAlt);
                                   u.WaitUntilHidden(dialog);  // the character comes after the key
                               }),
                  c.result);
    }
}

TEST_F(SloDial3Test, ADialogWithoutButtonsClosesOnlyFromItsFrame) {
    bool openAfterKeys = false;
    SIZE client{};
    const int32_t result = ShowWithUser(MessageOfWidth(200), dtError, {}, [&](User &u, HWND dialog) {
        client = ClientSize(dialog);
        // Keys go to the dialog by its handle, because there is no button that could hold the
        // focus.
        u.Key(dialog, VK_RETURN);
        u.Key(dialog, VK_ESCAPE);
        openAfterKeys = IsWindowVisible(dialog) != FALSE;
        CloseFromFrame(u, dialog);
    });
    EXPECT_TRUE(openAfterKeys);
    // The same size as the error box with one button and the same message width.
    EXPECT_EQ(client.cx, 271);
    EXPECT_EQ(client.cy, 97);  // the button row's height stays
    EXPECT_EQ(result, 2);
}

TEST_F(SloDial3Test, TheInputDialogHasItsPartsAtTheirPlaces) {
    std::string value = "12.03.2026";
    SIZE client{};
    RECT prompt{}, edit{}, ok{}, cancel{};
    std::wstring promptText, editText, okText, cancelText;
    // Start values that differ from the expected 0 and 10, so a query that writes nothing cannot
    // pass.
    DWORD selStart = 1, selEnd = 0;
    bool editFocused = false;
    const bool confirmed = QueryWithUser(value, [&](User &u, HWND dialog) {
        client = ClientSize(dialog);
        const HWND label = ChildrenOfClass(dialog, "TLabel").at(0);
        const HWND field = ChildrenOfClass(dialog, "Edit").at(0);
        const std::vector<HWND> buttons = ChildrenOfClass(dialog, "Button");
        if (buttons.size() != 2) throw test_gui::Failure("buttons");
        prompt = test_gui::BoundsOnParent(label);
        promptText = test_gui::Text(label);
        edit = test_gui::BoundsOnParent(field);
        editText = test_gui::Text(field);
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
        editFocused = u.Focus() == field;
        ok = test_gui::BoundsOnParent(buttons[0]);
        okText = test_gui::Text(buttons[0]);
        cancel = test_gui::BoundsOnParent(buttons[1]);
        cancelText = test_gui::Text(buttons[1]);
        test_gui::SaveScreenshot(dialog, "SloDial3_input_dialog");
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_FALSE(confirmed);
    // 180 units across give 180 x 6 / 4 = 270, and 63 down give 63 x 13 / 8 = 102.4, rounded to
    // 102.
    EXPECT_EQ(client.cx, 270);
    EXPECT_EQ(client.cy, 102);
    EXPECT_EQ(prompt.left, 12);
    EXPECT_EQ(prompt.top, 13);
    EXPECT_EQ(promptText, L"Vnesi datum:");
    EXPECT_EQ(edit.left, 12);
    EXPECT_EQ(edit.top, 31);
    // The client width less both margins: 270 - 2 x 12.
    EXPECT_EQ(edit.right - edit.left, 246);
    EXPECT_EQ(editText, L"12.03.2026");
    EXPECT_TRUE(editFocused);
    EXPECT_EQ(selStart, 0u);
    EXPECT_EQ(selEnd, 10u);  // all of it, so typing replaces it
    // 41 units down give 66.6, rounded to 67. The two buttons with their gap of 6 run from 57 to
    // 213, which leaves 57 on the right too, so the pair is centred.
    EXPECT_EQ(ok, Rect(57, 67, 75, 23));
    EXPECT_EQ(okText, L"&V redu");
    EXPECT_EQ(cancel, Rect(138, 67, 75, 23));
    EXPECT_EQ(cancelText, L"&Prekli\u010Di");
}

TEST_F(SloDial3Test, TheInputDialogGivesTheValueOnlyOnOk) {
    // Index 0 is OK and 1 is Cancel, in the order the input dialog makes them.
    auto clickButton = [](int index) {
        return [index](User &u, HWND dialog) { u.ClickCentre(ChildrenOfClass(dialog, "Button").at(index)); };
    };
    // Types a letter first, which replaces the selected value. If a cancelled dialog wrote its
    // text back, the caller's value would then visibly change.
    auto typeThen = [](std::function<void(User &, HWND)> then) {
        return [then](User &u, HWND dialog) {
            u.KeyToFocus('X');
            then(u, dialog);
        };
    };
    const struct {
        const char *how;
        std::function<void(User &, HWND)> script;
        bool confirmed;
        const char *value;
    } cases[] = {
        {"OK unchanged", clickButton(0), true, "1.2.26"},
        {"Enter unchanged", [](User &u, HWND) { u.KeyToFocus(VK_RETURN); }, true, "1.2.26"},
        {"emptied and OK",
         [&](User &u, HWND dialog) {
             // One Delete empties the field because the whole value is selected when the dialog
             // opens. Empty text confirmed with OK is a valid answer, not a cancel.
             u.KeyToFocus(VK_DELETE);
             clickButton(0)(u, dialog);
         },
         true, ""},
        {"typed and Cancel", typeThen(clickButton(1)), false, "1.2.26"},
        {"typed and Escape", typeThen([](User &u, HWND) { u.KeyToFocus(VK_ESCAPE); }), false, "1.2.26"},
        {"typed and the close box", typeThen(CloseFromFrame), false, "1.2.26"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        std::string value = "1.2.26";
        EXPECT_EQ(QueryWithUser(value, c.script), c.confirmed);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(SloDial3Test, TypingStopsAt255CharactersWhileALongerValueShowsWhole) {
    std::string value(254, 'a');
    EXPECT_TRUE(QueryWithUser(value, [](User &u, HWND) {
        // End drops the selection; otherwise the first letter would replace all 254 characters.
        // There is then room for one more, so B is taken and C and D are refused.
        u.KeyToFocus(VK_END);
        for (UINT key : {'B', 'C', 'D'}) u.KeyToFocus(key);
        u.KeyToFocus(VK_RETURN);
    }));
    EXPECT_EQ(value, std::string(254, 'a') + "b");

    // The limit holds for typing, not for text set by the program: 300 characters are shown and
    // come back from OK uncut.
    std::string longer(300, 'z');
    std::wstring shown;
    EXPECT_TRUE(QueryWithUser(longer, [&](User &u, HWND dialog) {
        shown = test_gui::Text(ChildrenOfClass(dialog, "Edit").at(0));
        u.KeyToFocus(VK_RETURN);
    }));
    EXPECT_EQ(shown, std::wstring(300, L'z'));
    EXPECT_EQ(longer, std::string(300, 'z'));
}

TEST_F(SloDial3Test, APromptWiderThanTheInputDialogIsCutAtItsEdge) {
    std::string value;
    RECT prompt{};
    SIZE client{};
    QueryWithUser(
        value,
        [&](User &u, HWND dialog) {
            prompt = test_gui::BoundsOnParent(ChildrenOfClass(dialog, "TLabel").at(0));
            client = ClientSize(dialog);
            u.KeyToFocus(VK_ESCAPE);
        },
        "Vnesi datum, ko je bila kartica podalj\x9A" "ana, v obliki dan, mesec in leto s \x9Atirimi \x9Atevkami");
    // The label runs past the client edge while the dialog keeps its usual size: unlike the
    // message dialog, this one does not grow with its text.
    EXPECT_GT(prompt.right, 270);
    EXPECT_EQ(client.cx, 270);
    EXPECT_EQ(client.cy, 102);
}

}  // namespace
}  // namespace SloDial3
