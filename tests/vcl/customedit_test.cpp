// The edit over the system EDIT class: its key handlers run before the
// EDIT's own processing (in the order of the messages recorded) and before
// the form's dialog keys, a key set to 0 goes nowhere; read-only, the length
// limit, the selection and the change and click events.
#include <atomic>

#include "message_recorder.h"
#include "vcl_test_form.h"

namespace vcl_tests {
namespace {

using test_gui::User;

// An edit is placed on the panel of the fixture's form, given handlers that write into a record,
// and driven by key presses and clicks while the form is shown modally. The sequence of that
// record is the main thing compared, because the tests are about order: handler before system
// processing, and handler before the form's own use of a key. Handlers take the key by reference,
// so writing 0 or another character changes what happens next. Properties are checked against the
// state of the system control as well.
class CustomEditTest : public LayerTest {};

TEST_F(CustomEditTest, OnKeyDownFiresFirstThenTheEditMovesTheCaretAndAZeroKeyGoesNowhere) {
    vcl::TCustomEdit &edit = EditOnPanel(8, "eKeys");
    edit.SetText("12345");
    edit.SetReadOnly(true);  // the caret and the selection still move
    // Gives "start-end"; equal numbers mean a bare caret without a selection.
    const auto caret = [](HWND window) {
        const auto [start, end] = test_gui::EditSelection(window);
        return std::to_string(start) + "-" + std::to_string(end);
    };
    test_gui::MessageRecorder recorder;
    recorder.Watch(edit.Handle(), {WM_KEYDOWN}, caret);
    // Set by the user's script while the handler reads it on the form's thread, hence atomic.
    std::atomic<bool> swallow{false};
    edit.OnKeyDown = [&](uint16_t &key, vcl::TShiftState shift) {
        // Shift and A arrive here too. They are left out so that the handler's lines belong to the
        // Right key alone.
        if (key != VK_RIGHT) return;
        recorder.Add("OnKeyDown shift " + std::to_string(shift) + " at " + caret(edit.Handle()));
        if (swallow) key = 0;
    };
    window_tests::ShowWithUser(*form, [&](User &u, HWND) {
        const HWND window = edit.Handle();
        SendMessageW(window, EM_SETSEL, 0, 0);
        u.Key(window, VK_RIGHT);
        // Shift extends the caret at 1 into the selection 1-2. Shift itself is a key press as well
        // and gives its own pair of lines in the record.
        u.Key(window, VK_RIGHT, test_gui::kShift);
        swallow = true;
        // Without Shift the edit would drop the selection. The key is set to 0, so 1-2 stays as
        // proof that the edit never acted on it.
        u.Key(window, VK_RIGHT);
        u.Key(window, 'A');  // read-only: typing changes nothing
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(recorder.Sequence(), (Record{
                                       "WM_KEYDOWN 39", "OnKeyDown shift 0 at 0-0", "WM_KEYDOWN 39 done at 1-1",
                                       "WM_KEYDOWN 16", "WM_KEYDOWN 16 done at 1-1",  // Shift, then Right
                                       "WM_KEYDOWN 39", "OnKeyDown shift 1 at 1-1", "WM_KEYDOWN 39 done at 1-2",
                                       "WM_KEYDOWN 39", "OnKeyDown shift 0 at 1-2", "WM_KEYDOWN 39 done at 1-2",
                                       "WM_KEYDOWN 65", "WM_KEYDOWN 65 done at 1-2",
                                   }));
    EXPECT_EQ(test_gui::Text(edit.Handle()), L"12345");
    EXPECT_TRUE(edit.ReadOnly());
    EXPECT_TRUE(GetWindowLongPtrW(edit.Handle(), GWL_STYLE) & ES_READONLY);
}

TEST_F(CustomEditTest, ADialogKeyReachesTheFocusedEditsOnKeyDownBeforeTheFormActsAndAZeroKeyStopsIt) {
    vcl::TCustomEdit &edit = EditOnPanel(8, "eDialogKeys");
    Record record;
    std::atomic<bool> swallow{true};
    edit.OnKeyDown = [&](uint16_t &key, vcl::TShiftState) {
        record.push_back(std::to_string(key));
        if (swallow) key = 0;
    };
    // Would add a "char" line if Escape or Tab were also turned into a character; the expected
    // record has none.
    edit.OnKeyPress = [&](char &key) { record.push_back("char " + std::to_string(key)); };
    bool openAfterEscape = false, stayedAfterTab = false;
    const int result = window_tests::ShowWithUser(*form, [&](User &u, HWND window) {
        u.ClickCentre(edit.Handle());
        // Without the focus the keys below would prove nothing, so the script stops here with a
        // clear message.
        if (u.Focus() != edit.Handle()) throw test_gui::Failure("the edit has no focus");
        u.Key(edit.Handle(), VK_ESCAPE);
        // Read at this point, because the last Escape closes the form and the answer would be
        // lost.
        openAfterEscape = IsWindowVisible(window) != FALSE;
        u.Key(edit.Handle(), VK_TAB);
        stayedAfterTab = u.Focus() == edit.Handle();
        // The same key now passes through the handler unchanged and presses the cancel button,
        // which gives the result 2.
        swallow = false;
        u.Key(edit.Handle(), VK_ESCAPE);
    });
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(openAfterEscape) << "Escape set to 0 pressed no cancel button";
    EXPECT_TRUE(stayedAfterTab) << "Tab set to 0 moved no focus";
    EXPECT_EQ(record, (Record{"27", "9", "27"}));  // no character: the form took the key
}

TEST_F(CustomEditTest, AReadOnlyEditKeepsTheColourOfAnEdit) {
    vcl::TCustomEdit &edit = EditOnPanel(8, "eColour");
    edit.SetText("1");
    edit.SetReadOnly(true);
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(form->Handle());
    RECT client{};
    GetClientRect(edit.Handle(), &client);
    // The system draws a read-only edit in the colour of a dialog by default, so the layer has to
    // choose the window colour. The point near the right edge lies clear of the single digit at
    // the left.
    EXPECT_EQ(test_gui::PixelAt(edit.Handle(), {client.right - 3, client.bottom / 2}), GetSysColor(COLOR_WINDOW));
    ShowWindow(form->Handle(), SW_HIDE);
}

TEST_F(CustomEditTest, TypedCharactersPassOnKeyPressWhichMayChangeOrStopThem) {
    vcl::TCustomEdit &edit = EditOnPanel(8, "eTyped");
    edit.SetMaxLength(4);
    Record record;
    edit.OnKeyPress = [&](char &key) {
        record.push_back(std::string(1, key));
        if (key == 'x') key = 0;
        if (key == 'b') key = 'B';
    };
    window_tests::ShowWithUser(*form, [&](User &u, HWND) {
        // x is stopped and takes up no room, so a, B, c and d fill the four places. e still
        // reaches OnKeyPress, and the limit drops it only afterwards.
        for (UINT key : {'A', 'X', 'B', 'C', 'D', 'E'}) u.Key(edit.Handle(), key);
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(record, (Record{"a", "x", "b", "c", "d", "e"}));
    EXPECT_EQ(test_gui::Text(edit.Handle()), L"aBcd");  // x stopped; at most four characters
    EXPECT_EQ(SendMessageW(edit.Handle(), EM_GETLIMITTEXT, 0, 0), 4);
    EXPECT_EQ(edit.MaxLength(), 4);
}

TEST_F(CustomEditTest, TheSelectionIsSetAndReadInCharacters) {
    vcl::TCustomEdit &edit = EditOnPanel(8, "eSelection");
    edit.SetText("01.02.2024");
    // Setting the start leaves an empty selection at that place, 3-3. The length then stretches it
    // to 3-5, so the start has to be set first.
    edit.SetSelStart(3);
    EXPECT_EQ(test_gui::EditSelection(edit.Handle()), (std::pair<DWORD, DWORD>{3, 3}));
    edit.SetSelLength(2);
    EXPECT_EQ(test_gui::EditSelection(edit.Handle()), (std::pair<DWORD, DWORD>{3, 5}));
    EXPECT_EQ(edit.SelStart(), 3);
    EXPECT_EQ(edit.SelLength(), 2);
    edit.SelectAll();
    EXPECT_EQ(test_gui::EditSelection(edit.Handle()), (std::pair<DWORD, DWORD>{0, 10}));
    // Moving the start after SelectAll also drops the old selection instead of keeping its length.
    edit.SetSelStart(0);
    EXPECT_EQ(test_gui::EditSelection(edit.Handle()), (std::pair<DWORD, DWORD>{0, 0}));
}

TEST_F(CustomEditTest, ChangesAndClicksFireTheirEvents) {
    vcl::TCustomEdit &edit = EditOnPanel(8, "eEvents");
    Record record;
    edit.OnChange = [&] { record.push_back("change " + edit.Text()); };
    edit.OnClick = [&] { record.push_back("click"); };
    edit.OnDblClick = [&] { record.push_back("double click"); };
    // Setting the text in code fires OnChange too, before the form is even shown; this is the
    // first line of the record.
    edit.SetText("ab");
    window_tests::ShowWithUser(*form, [&](User &u, HWND) {
        u.ClickCentre(edit.Handle());
        // Posted alone, without the button press that normally comes before it, so it adds a
        // double click and no second click.
        PostMessageW(edit.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
        u.Settle();
        // The click may have put the caret anywhere in the text. End makes sure that the letter
        // lands after "ab".
        u.Key(edit.Handle(), VK_END);
        u.Key(edit.Handle(), 'C');
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(record, (Record{"change ab", "click", "double click", "change abc"}));
}

}  // namespace
}  // namespace vcl_tests
