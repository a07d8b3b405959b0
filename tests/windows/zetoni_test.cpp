// The stored token registration window, built for looking at it, and shown
// over and over without leaving anything behind.
#include "zetoni.h"

#include "vcl/live.h"
#include "vcl/stdctrls.h"
#include "window_test_support.h"

namespace window_tests {
namespace {

using test_gui::User;

class ZetoniTest : public WindowTest {};

// Every control stands where the definition puts it, in the stored size
// unless it is a label sized to its text; the window has its stored outer
// place and size.
TEST_F(ZetoniTest, TheBuilderPlacesEveryControlAsStored) {
    auto form = zetoni::BuildStoredForm();
    RECT outer{};
    GetWindowRect(form->Handle(), &outer);
    const vcl::FormDef &def = zetoni::fZetoni;
    EXPECT_EQ(outer, Rect(def.left, def.top, def.width, def.height));
    for (const vcl::ControlDef &control : def.controls) {
        SCOPED_TRACE(control.name);
        const RECT bounds = form->FindControl(control.name)->BoundsRect();
        EXPECT_EQ(bounds.left, control.left);
        EXPECT_EQ(bounds.top, control.top);
        if (control.width) {
            EXPECT_EQ(bounds.right - bounds.left, control.width);
        }
        if (control.height) {
            EXPECT_EQ(bounds.bottom - bounds.top, control.height);
        }
    }
}

TEST_F(ZetoniTest, ItsButtonsDoNothing) {
    auto form = zetoni::BuildStoredForm();
    bool open = false;
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND window) {
                               u.ClickCentre(form->Find<vcl::TButton>("btnPotrdi").Handle());
                               u.ClickCentre(form->Find<vcl::TButton>("btnZapri").Handle());
                               open = IsWindowVisible(window) != FALSE;
                               PostMessageW(window, WM_CLOSE, 0, 0);
                               u.Settle();
                           }),
              2);
    EXPECT_TRUE(open);
}

TEST_F(ZetoniTest, ManyFormsLeaveNothingBehind) {
    const vcl::LiveCountsSnapshot before = vcl::LiveCounts();
    const int windowsBefore = test_gui::CountWindows(GetCurrentThreadId());
    for (int i = 0; i < 20; ++i) {
        auto shown = zetoni::BuildStoredForm();
        EXPECT_EQ(ShowWithUser(*shown, [&](User &u, HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); u.Settle(); }),
                  2);
    }
    vcl::Application().ProcessMessages();
    EXPECT_EQ(vcl::LiveCounts(), before);
    EXPECT_EQ(test_gui::CountWindows(GetCurrentThreadId()), windowsBefore);
}

}  // namespace
}  // namespace window_tests
