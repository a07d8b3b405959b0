// Check boxes, drop-down lists and list boxes created in code, and a main
// form run by the application: what a user's click or key does to them and
// what code does, read back from the system controls.
#include "vcl/application.h"
#include "vcl/checkbox.h"
#include "vcl/combobox.h"
#include "vcl/listbox.h"
#include "vcl_test_form.h"

namespace vcl_tests {
namespace {

using test_gui::User;
using window_tests::Cp1250;
using window_tests::Shown;

// Each control is made in code on the fixture's form, changed by code or by a simulated user, and
// then read back both through its own methods and through system messages to its window. User
// input runs as a script while the form is shown modally, and ends with Escape, which closes the
// form with result 2. Event counters are checked before and after the script, which separates
// changes made by code from those of the user. The last test shows the form through the
// application's own loop instead.
class ChoiceControlsTest : public LayerTest {
protected:
    // The form passed to the constructor becomes the owner and frees the control, so nothing is
    // deleted here and the reference must not outlive the form. The parent is set before the
    // bounds, as these are measured on it.
    template <class Control>
    Control &Place(int left, int top, int width, int height) {
        auto *control = new Control(*form);
        control->SetParent(*form);
        control->SetBounds(left, top, width, height);
        return *control;
    }
};

TEST_F(ChoiceControlsTest, ACheckBoxTurnsAndTellsOnlyWhenTheUserClicksIt) {
    auto &box = Place<vcl::TCheckBox>(8, 110, 120, 17);
    box.SetCaption(Cp1250("Dvomestne letnice č"));
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    box.SetChecked(true);
    EXPECT_EQ(SendMessageW(box.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(test_gui::Text(box.Handle()), Shown(Cp1250("Dvomestne letnice č")));
    EXPECT_EQ(window_tests::ShowWithUser(*form,
                                         [&](User &u, HWND) {
                                             // Code has already checked the box, so this single
                                             // click turns it off: one click counted, and Checked
                                             // is false afterwards.
                                             u.ClickCentre(box.Handle());
                                             u.KeyToFocus(VK_ESCAPE);
                                         }),
              2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(box.Checked());
}

TEST_F(ChoiceControlsTest, ADropDownListTellsThePickOfTheUserNotOfCode) {
    auto &list = Place<vcl::TComboBox>(8, 110, 130, 120);
    for (const char *item : {"dtWarning", "Potrditev", "Izračun"}) list.AddItem(Cp1250(item));
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.SetItemIndex(1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.Item(2), Cp1250("Izračun"));
    // The items have the indexes 0 to 2; one past the end gives an empty string and no error.
    EXPECT_EQ(list.Item(3), "");
    EXPECT_EQ(test_gui::Text(list.Handle()), L"Potrditev");
    EXPECT_EQ(window_tests::ShowWithUser(*form,
                                         [&](User &u, HWND) {
                                             // Starting from index 1 set by code, one Down picks
                                             // index 2 and fires OnChange once.
                                             u.Key(list.Handle(), VK_DOWN);
                                             u.KeyToFocus(VK_ESCAPE);
                                         }),
              2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(test_gui::Text(list.Handle()), Shown(Cp1250("Izračun")));
}

TEST_F(ChoiceControlsTest, AListBoxKeepsItsLinesAndShowsTheLastOne) {
    auto &lines = Place<vcl::TListBox>(8, 110, 200, 40);
    // Twenty lines are far more than a list 40 pixels high can show, so bringing the last one into
    // view must scroll it.
    for (int i = 0; i < 20; ++i) lines.AddItem(Cp1250("vrstica č ") + std::to_string(i));
    EXPECT_EQ(lines.ItemCount(), 20);
    EXPECT_EQ(lines.Item(19), Cp1250("vrstica č 19"));
    wchar_t shown[32] = L"";
    // LB_GETTEXT takes no buffer size. The line has 12 characters and a terminator, which fit in
    // the 32.
    SendMessageW(lines.Handle(), LB_GETTEXT, 19, reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(std::wstring(shown), Shown(Cp1250("vrstica č 19")));
    // The last line is in view: the list has scrolled past its first lines.
    EXPECT_GT(SendMessageW(lines.Handle(), LB_GETTOPINDEX, 0, 0), 10);
    lines.Clear();
    EXPECT_EQ(lines.ItemCount(), 0);
}

TEST_F(ChoiceControlsTest, TheApplicationRunsTheMainFormUntilItIsClosed) {
    const HWND first = form->FindControl("eFirst")->Handle();
    HWND focus = nullptr;
    // The script must be set up before Run, which does not return until the form is closed.
    User user([&](User &u) {
        u.WaitUntilShown(form->Handle());
        focus = u.Focus();
        // Posted, so the script does not wait until the close has been handled.
        PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(vcl::Application().Run(*form), 0);
    // An empty text means the script met no failure. Waiting for it here also makes the focus it
    // stored ready to compare.
    EXPECT_EQ(user.Finish(), "");
    EXPECT_EQ(focus, first);
    EXPECT_FALSE(form->Visible());
}

}  // namespace
}  // namespace vcl_tests
