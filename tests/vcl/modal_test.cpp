// The modal show: the thread's other windows disabled for its time, the ways
// it ends, an error of a handler reaching the caller, and a release during it.
#include <stdexcept>

#include "vcl_test_form.h"

namespace vcl_tests {
namespace {

using test_gui::User;
using window_tests::ShowWithUser;

class ModalTest : public ButtonsTest {};

TEST_F(ModalTest, TheModalShowDisablesTheThreadsOtherWindowsForItsTime) {
    HostWindow host, disabled, hidden;
    EnableWindow(disabled.handle, FALSE);
    ShowWindow(hidden.handle, SW_HIDE);
    bool hostEnabled = true, hiddenEnabled = false;
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND) {
                               hostEnabled = IsWindowEnabled(host.handle) != FALSE;
                               hiddenEnabled = IsWindowEnabled(hidden.handle) != FALSE;
                               u.KeyToFocus(VK_ESCAPE);
                           }),
              2);
    EXPECT_FALSE(hostEnabled);
    EXPECT_TRUE(hiddenEnabled);  // only visible windows are disabled
    EXPECT_TRUE(IsWindowEnabled(host.handle));
    EXPECT_FALSE(IsWindowEnabled(disabled.handle));  // stays as it was
    EXPECT_FALSE(form->Visible());
}

HWND s_destroyed;
void CALLBACK DestroyTarget(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    DestroyWindow(s_destroyed);
}

TEST_F(ModalTest, AModalStateEndedAnotherWayGivesTwo) {
    // Closed from outside, by a quit message (posted again for the loop that
    // waits for it), by the window's destruction.
    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND window) {
                  PostMessageW(window, WM_CLOSE, 0, 0);
                  u.Settle();
              }),
              2);

    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND window) {
                  PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 7, 0);
                  u.WaitUntilHidden(window);
              }),
              2);
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);

    s_destroyed = form->Handle();
    SetTimer(nullptr, 0, 50, &DestroyTarget);  // fires inside the modal loop
    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND window) { u.WaitUntilHidden(window); }), 2);
    EXPECT_EQ(form->Handle(), nullptr);
}

TEST_F(ModalTest, AnErrorInAHandlerEndsTheModalStateAndReachesTheCaller) {
    HostWindow host;
    test_gui::User user([&](User &u) {
        u.WaitUntilShown(form->Handle());
        u.ClickCentre(form->Control("btnFail"));
    });
    EXPECT_THROW(form->ShowModal(), std::runtime_error);
    EXPECT_EQ(user.Finish(), "");
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(IsWindowEnabled(host.handle));
}

TEST_F(ModalTest, AReleaseDuringTheModalShowWaitsForItsEnd) {
    auto *released = new ButtonsForm();  // its Release button frees it
    const HWND window = released->Handle();
    test_gui::User user([&](User &u) {
        u.WaitUntilShown(window);
        u.ClickCentre(test_gui::FindChild(window, L"Release"));
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(released->ShowModal(), 2);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(user.Finish(), "");  // handles the thread's messages meanwhile
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace vcl_tests
