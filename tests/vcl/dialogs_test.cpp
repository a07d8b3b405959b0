// The standard message box: its text, its caption (the application's
// title), the thread's other windows disabled while it shows.
#include "vcl/dialogs.h"
#include "vcl_test_form.h"

namespace vcl_tests {
namespace {

using test_gui::User;
using window_tests::Cp1250;
using window_tests::Shown;

class DialogsTest : public window_tests::WindowTest {};

TEST_F(DialogsTest, TheMessageBoxShowsItsTextAndClosesOnItsButton) {
    HostWindow host;
    const std::string text = Cp1250("Ni datoteke PALMIRO.EXE – Žiga");
    std::wstring shown;
    bool hostEnabled = true;
    test_gui::User user([&](User &u) {
        const HWND box = u.WaitForWindow(test_gui::Wide(vcl::Application().Title()));
        shown = test_gui::Text(test_gui::FindChild(box, Shown(text)));
        hostEnabled = IsWindowEnabled(host.handle) != FALSE;
        u.ClickCentre(test_gui::FindChild(box, L"OK"));
        u.WaitUntilHidden(box);
    });
    vcl::ShowMessage(text);
    EXPECT_EQ(user.Finish(), "");
    EXPECT_EQ(vcl::Application().Title(), "vcl_test");  // the executable's name
    EXPECT_EQ(shown, Shown(text));
    EXPECT_FALSE(hostEnabled);
    EXPECT_TRUE(IsWindowEnabled(host.handle));
}

}  // namespace
}  // namespace vcl_tests
