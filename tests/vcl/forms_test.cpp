// The form: the builder's errors; its active control, whose controls enter
// and exit as it changes, whichever way (Tab, a click, code), and not when
// the focus goes to another top-level window and comes back; errors of
// handlers shown in the box; its keys (default and cancel buttons, the key
// preview) and the deferred release.
#include "message_recorder.h"
#include "rtl/errors.h"
#include "vcl/dialogs.h"
#include "vcl/live.h"
#include "vcl_test_form.h"

namespace vcl_tests {
namespace {

using test_gui::User;
using window_tests::Cp1250;
using window_tests::Shown;

// Two edits on a panel write their entries and exits into one record, while a script moves the
// focus about on the modally shown form. Handlers on the edits react to function keys and start
// something from inside a key message: a change of focus, a pop-up, a message box, another modal
// form or an exception. The record then shows which of these count as a change of the active
// control. A second fixture uses a form with buttons for the builder's errors, the default and
// cancel keys, the key preview and the deferred release.
class FormsTest : public LayerTest {
protected:
    // Two edits on the panel whose entries and exits are recorded.
    vcl::TCustomEdit &a = Recorded(EditOnPanel(8, "eA"));
    vcl::TCustomEdit &b = Recorded(EditOnPanel(120, "eB"));
    Record record;

    // Runs from the initialisers of a and b, before record is constructed. The closures merely
    // store this and the edit, so no focus may move until the fixture is complete.
    vcl::TCustomEdit &Recorded(vcl::TCustomEdit &edit) {
        edit.OnEnter = [this, &edit] { record.push_back("enter " + edit.Name()); };
        edit.OnExit = [this, &edit] { record.push_back("exit " + edit.Name()); };
        return edit;
    }
};

TEST_F(FormsTest, ControlsEnterAndExitAsTheActiveControlChangesByTabClickAndCode) {
    a.OnKeyDown = [&](uint16_t &key, vcl::TShiftState) {
        // Moves the focus while the key message of A is still being handled, so the exit and entry
        // happen inside A's own handler.
        if (key == VK_F5) b.SetFocus();
    };
    window_tests::ShowWithUser(*form, [&](User &u, HWND) {
        u.KeyToFocus(VK_TAB);  // from the first edit to A
        u.KeyToFocus(VK_TAB);  // to B
        u.ClickCentre(a.Handle());
        u.Key(a.Handle(), VK_F5);  // code moves the focus to B
        u.KeyToFocus(VK_TAB);      // back to the first edit, which does not report
        u.KeyToFocus(VK_ESCAPE);
    });
    // One entry for the first Tab, an exit and an entry for each of the next three moves, and a
    // last exit to the first edit, whose events are not recorded: eight lines.
    EXPECT_EQ(record, (Record{"enter eA", "exit eA", "enter eB", "exit eB", "enter eA", "exit eA", "enter eB",
                              "exit eB"}));
    // Once the form has closed, no control counts as active.
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(FormsTest, AnotherTopLevelWindowTakingTheFocusIsNoChangeOfTheActiveControl) {
    HWND popup = nullptr;
    a.SetText("12345");
    a.OnKeyDown = [&](uint16_t &key, vcl::TShiftState) {
        if (key == VK_F5) {  // a pop-up window of the form's own takes the focus
            // For a WS_POPUP window the parent argument names an owner. The pop-up is therefore a
            // top-level window of its own and not a control within the form.
            popup = CreateWindowExW(WS_EX_TOOLWINDOW, L"EDIT", L"popup", WS_POPUP | WS_BORDER | WS_VISIBLE, 100,
                                    100, 120, 24, form->Handle(), nullptr, nullptr, nullptr);
            SetFocus(popup);
        }
        // The byte E8 is written as an escape, which ends before the i because that is no
        // hexadecimal digit.
        if (key == VK_F6) vcl::ShowMessage("Sporo\xE8ilo");  // a message box
    };
    std::pair<DWORD, DWORD> selection{};
    HWND focusBack1 = nullptr, focusBack2 = nullptr;
    window_tests::ShowWithUser(*form, [&](User &u, HWND) {
        u.KeyToFocus(VK_TAB);  // to A
        // A selection that entering the edit would not produce by itself. If coming back were
        // treated as a new entry, it could be replaced.
        SendMessageW(a.Handle(), EM_SETSEL, 1, 3);
        u.Key(a.Handle(), VK_F5);
        if (u.Focus() != popup) throw test_gui::Failure("the pop-up did not get the focus");
        // Posted, since a window can be destroyed only by the thread that created it, and the
        // script is not to do it directly.
        PostMessageW(popup, WM_CLOSE, 0, 0);
        u.Settle();
        focusBack1 = u.Focus();
        u.Key(a.Handle(), VK_F6);
        const HWND box = u.WaitForWindow(test_gui::Wide(vcl::Application().Title()));
        u.ClickCentre(test_gui::FindChild(box, L"OK"));
        u.WaitUntilHidden(box);
        u.Settle();
        focusBack2 = u.Focus();
        // Read before the next Tab, while A still has the focus it got back twice.
        selection = test_gui::EditSelection(a.Handle());
        u.KeyToFocus(VK_TAB);  // a real change: to B
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(focusBack1, a.Handle());
    EXPECT_EQ(focusBack2, a.Handle());
    EXPECT_EQ(selection, (std::pair<DWORD, DWORD>{1, 3}));  // coming back selects nothing anew
    // The focus left A for the pop-up and for the message box, yet the single exit comes from the
    // Tab to B.
    EXPECT_EQ(record, (Record{"enter eA", "exit eA", "enter eB"}));
}

TEST_F(FormsTest, AModalFormShownFromAControlGivesTheFocusBackWithoutAnExit) {
    // Escape presses this button through isCancel, and modalResult becomes the value that
    // ShowModal returns.
    const vcl::ControlDef cancel[] = {{.type = &vcl::TButton::Class, .name = "btnClose", .text = "Close",
                                       .isCancel = true, .modalResult = 2}};
    const vcl::FormDef inner{.className = "TInnerForm", .name = "InnerForm", .caption = "Inner", .left = 100,
                             .top = 100, .width = 160, .height = 80, .controls = cancel};
    a.OnKeyDown = [&](uint16_t &key, vcl::TShiftState) {
        if (key != VK_F5) return;
        auto shown = vcl::CreateForm<vcl::TForm>(inner);
        // The inner form runs its modal loop inside A's key handler. The line is added after it
        // closes, and the handler returns only then.
        record.push_back("inner closed with " + std::to_string(shown->ShowModal()));
    };
    HWND focusBack = nullptr;
    window_tests::ShowWithUser(*form, [&](User &u, HWND) {
        u.KeyToFocus(VK_TAB);  // to A
        u.Key(a.Handle(), VK_F5);
        const HWND shown = u.WaitForWindow(L"Inner");
        u.WaitUntilShown(shown);
        // The key goes to whatever has the focus, here the inner form. The later Escape closes the
        // outer one in the same way.
        u.KeyToFocus(VK_ESCAPE);
        u.WaitUntilHidden(shown);
        u.Settle();
        focusBack = u.Focus();
        u.KeyToFocus(VK_TAB);  // a real change: to B
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(focusBack, a.Handle());
    // The inner form's line stands between A's entry and its exit, so opening and closing that
    // form caused neither.
    EXPECT_EQ(record, (Record{"enter eA", "inner closed with 2", "exit eA", "enter eB"}));
}

TEST_F(FormsTest, AnErrorOfAHandlerIsShownUnderTheTitleAndTheModalFormStaysOpen) {
    // With this setting an exception leaving a handler ends in a message box, and the modal loop
    // goes on.
    form->HandlerErrors = vcl::THandlerErrors::Show;
    // Lets the form's OnKeyDown see keys typed into A. F6 fails there, while F5 passes it
    // untouched and fails in the edit's own handler.
    form->KeyPreview = true;
    form->OnKeyDown = [](uint16_t &key, vcl::TShiftState) {
        if (key == VK_F6) throw rtl::Exception(Cp1250("Napaka obrazca – č"));
    };
    a.OnKeyDown = [](uint16_t &key, vcl::TShiftState) {
        if (key == VK_F5) throw rtl::Exception("Napaka kontrole");
    };
    std::vector<std::wstring> shown;
    bool openAfter = false;
    const int result = window_tests::ShowWithUser(*form, [&](User &u, HWND window) {
        for (UINT key : {VK_F5, VK_F6}) {
            u.Key(a.Handle(), key);
            const HWND box = u.WaitForWindow(test_gui::Wide(vcl::Application().Title()));
            // Both texts are looked for in each box, and those found are noted. One correct text
            // per box gives two entries in this order; a wrong or missing text changes the list.
            const std::wstring texts[] = {L"Napaka kontrole", Shown(Cp1250("Napaka obrazca – č"))};
            for (const std::wstring &text : texts)
                if (HWND line = test_gui::FindChild(box, text)) shown.push_back(test_gui::Text(line));
            u.ClickCentre(test_gui::FindChild(box, L"OK"));
            u.WaitUntilHidden(box);
        }
        openAfter = IsWindowVisible(window) != FALSE;
        // Escape must still work after two failed handlers, which shows that the form was left in
        // a usable state.
        u.Key(window, VK_ESCAPE);
    });
    EXPECT_EQ(result, 2);  // closed by the cancel button after both errors
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Napaka kontrole", Shown(Cp1250("Napaka obrazca – č"))}));
}

// The builder, the form's keys and the deferred release, on the buttons form.
class FormButtonsTest : public ButtonsTest {};

TEST_F(FormButtonsTest, ADefinitionThatDoesNotHoldTogetherIsAClearErrorAndLeavesNothing) {
    const vcl::ControlDef orphan[] = {{.type = &vcl::TLabel::Class, .name = "Label1", .parent = "Panel9"}};
    // The button names a click method, but the form is built without any handlers, so the name
    // cannot be resolved.
    const vcl::ControlDef unbound[] = {{.type = &vcl::TButton::Class, .name = "btnGo", .onClick = "GoClick"}};
    const struct {
        // A view of the arrays above, which therefore have to outlive the loop.
        std::span<const vcl::ControlDef> controls;
        const char *message;
    } cases[] = {{orphan, "Okno Broken nima kontrole Panel9"}, {unbound, "Okno Broken nima ustrezne metode GoClick"}};
    const vcl::LiveCountsSnapshot before = vcl::LiveCounts();
    for (const auto &c : cases) {
        const vcl::FormDef broken{.className = "TBroken", .name = "Broken", .caption = "", .left = 0, .top = 0,
                                  .width = 100, .height = 100, .controls = c.controls};
        try {
            vcl::TForm form(broken);
            ADD_FAILURE() << "built " << c.message;
        } catch (const rtl::Exception &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Compared once after both cases, so a control left behind by either failed construction shows
    // up here.
    EXPECT_EQ(vcl::LiveCounts(), before);
}

TEST_F(FormButtonsTest, DefaultAndCancelButtonsAnswerEnterAndEscapeFromTheEdit) {
    // The same form is shown modally twice in a row, so the result of the first showing must not
    // carry over into the second.
    EXPECT_EQ(window_tests::ShowWithUser(*form, [&](User &u, HWND) { u.KeyToFocus(VK_RETURN); }), 1);
    EXPECT_EQ(window_tests::ShowWithUser(*form, [&](User &u, HWND) { u.KeyToFocus(VK_ESCAPE); }), 2);
}

TEST_F(FormButtonsTest, AKeyThePreviewSetsToZeroReachesNoControl) {
    const HWND edit = form->Control("eText");
    test_gui::MessageRecorder recorder;
    recorder.Watch(edit, {WM_KEYDOWN, WM_CHAR});
    int result = window_tests::ShowWithUser(*form, [&](User &u, HWND) {
        // The preview sets A to 0 both times. Neither its key nor its character reaches the edit,
        // which ends up with "bc".
        for (UINT key : {'A', 'B', 'A', 'C'}) u.KeyToFocus(key);  // into the edit, which has the focus
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(form->Find<vcl::TEdit>("eText").Text(), "bc");
    // Key codes are those of the capital letters, while the characters are lower case: key 66
    // gives character 98.
    EXPECT_EQ(recorder.Sequence(), (Record{"WM_KEYDOWN 66", "WM_KEYDOWN 66 done", "WM_CHAR 98", "WM_CHAR 98 done",
                                           "WM_KEYDOWN 67", "WM_KEYDOWN 67 done", "WM_CHAR 99", "WM_CHAR 99 done"}));
}

TEST_F(FormButtonsTest, AReleasedFormStaysHiddenUntilTheMessageLoopRuns) {
    const vcl::LiveCountsSnapshot before = vcl::LiveCounts();
    const int windowsBefore = test_gui::CountWindows(GetCurrentThreadId());
    auto released = vcl::CreateForm<ButtonsForm>();
    // Kept because the pointer is emptied below, while the window has to be checked after that.
    const HWND window = released->Handle();
    EXPECT_EQ(window_tests::ShowWithUser(*released, [&](User &u, HWND) { u.KeyToFocus(VK_RETURN); }), 1);
    // Gives the form up without destroying it yet: the window still exists but is hidden. This
    // lets a form be released while its own messages are still being handled.
    released.reset();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    // Processing the queue frees the form, after which the window, the live counts and the number
    // of windows must all be back where they began.
    vcl::Application().ProcessMessages();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(vcl::LiveCounts(), before);
    EXPECT_EQ(test_gui::CountWindows(GetCurrentThreadId()), windowsBefore);
}

}  // namespace
}  // namespace vcl_tests
