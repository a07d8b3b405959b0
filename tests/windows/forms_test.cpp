// The form layer: the builder, the form's keys, the modal show, the
// deferred release and the message box, on forms of the tests' own.
#include <stdexcept>

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/live.h"
#include "vcl/stdctrls.h"
#include "window_test_support.h"
#include "zetoni.h"

namespace window_tests {
namespace {

using test_gui::User;

// A form with an edit and four buttons: OK is the default button and gives
// 1, Cancel is the cancel button and gives 2, Fail raises an error, Release
// releases the form.
const vcl::ControlDef kControls[] = {
    {.type = &vcl::TEdit::Class, .name = "eText", .left = 8, .top = 8, .tabOrder = 0},
    {.type = &vcl::TButton::Class, .name = "btnOk", .left = 8, .top = 40, .text = "OK", .tabOrder = 1,
     .isDefault = true, .modalResult = 1},
    {.type = &vcl::TButton::Class, .name = "btnCancel", .left = 88, .top = 40, .text = "Cancel", .tabOrder = 2,
     .isCancel = true, .modalResult = 2},
    {.type = &vcl::TButton::Class, .name = "btnFail", .left = 168, .top = 40, .text = "Fail", .tabOrder = 3,
     .onClick = "Fail"},
    {.type = &vcl::TButton::Class, .name = "btnRelease", .left = 8, .top = 70, .text = "Release", .tabOrder = 4,
     .onClick = "ReleaseSelf"},
};

// The handler names here, "KeyDown" and, through the controls, "Fail" and "ReleaseSelf", are plain
// strings bound when the form is built. Each needs an entry of the same spelling in the map
// TestForm passes on, or building the form throws.
const vcl::FormDef kTestForm{.className = "TTestForm", .name = "TestForm", .caption = "Test", .left = 40,
                             .top = 40, .width = 280, .height = 140, .keyPreview = true,
                             .onKeyDown = "KeyDown", .controls = kControls};

// The key handler keeps the key A from every control.
class TestForm : public vcl::TForm {
public:
    // The ReleaseSelf handler captures this, so it is valid only as long as the form object lives.
    TestForm()
        : TForm(kTestForm, {{"KeyDown", vcl::KeyEvent([](uint16_t &key, vcl::TShiftState) {
                                 // Zero in the key tells the form that the key is used up; other
                                 // keys, Escape and Enter among them, go on unchanged.
                                 if (key == 'A') key = 0;
                             })},
                            {"Fail", vcl::NotifyEvent([] { throw std::runtime_error("handler failed"); })},
                            {"ReleaseSelf", vcl::NotifyEvent([this] { Release(); })}}) {}
    HWND Control(const char *name) const { return FindControl(name)->Handle(); }
};

// Each test gets a fixture and so a form of its own; within one test the form may be shown several
// times.
class FormsTest : public WindowTest {
protected:
    vcl::FormPtr<TestForm> form = vcl::CreateForm<TestForm>();
};

// A visible top-level window of the test's own thread, as a host window.
struct HostWindow {
    // Without a parent the window is top-level, and WS_VISIBLE matters because the modal show
    // passes over hidden windows.
    HWND handle = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 40, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    // DestroyWindow works only on the thread that created the window, so a HostWindow has to be
    // made and dropped on the same thread.
    ~HostWindow() { DestroyWindow(handle); }
};

TEST_F(FormsTest, ADefinitionThatDoesNotHoldTogetherIsAClearErrorAndLeavesNothing) {
    // The parent names a control that the definition does not contain.
    const vcl::ControlDef orphan[] = {{.type = &vcl::TLabel::Class, .name = "Label1", .parent = "Panel9"}};
    // The form is built without a handler map, so the name GoClick has nothing to bind to.
    const vcl::ControlDef unbound[] = {{.type = &vcl::TButton::Class, .name = "btnGo", .onClick = "GoClick"}};
    const struct {
        std::span<const vcl::ControlDef> controls;
        const char *message;
    } cases[] = {{orphan, "Okno Broken nima kontrole Panel9"}, {unbound, "Okno Broken nima ustrezne metode GoClick"}};
    // The fixture's own form is alive already, so the counts are compared with this snapshot and
    // not with zero.
    const vcl::LiveCountsSnapshot before = vcl::LiveCounts();
    for (const auto &c : cases) {
        const vcl::FormDef broken{.className = "TBroken", .name = "Broken", .caption = "", .left = 0, .top = 0,
                                  .width = 100, .height = 100, .controls = c.controls};
        try {
            // The constructor has to throw; the next line is reached only when it did not.
            vcl::TForm form(broken);
            ADD_FAILURE() << "built " << c.message;
        } catch (const rtl::Exception &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Whatever was built before the error, the form included, must be gone again.
    EXPECT_EQ(vcl::LiveCounts(), before);
}

TEST_F(FormsTest, AnImageShowsItsIconInItsStoredSize) {
    const vcl::ControlDef image[] = {{.type = &vcl::TImage::Class, .name = "Image", .left = 12, .top = 13,
                                      .width = 32, .height = 32}};
    const vcl::FormDef def{.className = "TImageForm", .name = "ImageForm", .caption = "", .left = 0, .top = 0,
                           .width = 100, .height = 100, .controls = image};
    vcl::TForm withImage(def);
    // A system icon loaded with a null instance is shared, so the test does not destroy it.
    const HICON hand = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_HAND));
    withImage.Find<vcl::TImage>("Image").SetIcon(hand);
    const HWND window = withImage.FindControl("Image")->Handle();
    // The control itself is asked for its icon, which shows that SetIcon reached the window and
    // not just the object.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, STM_GETICON, 0, 0)), hand);
    EXPECT_EQ(test_gui::BoundsOnParent(window), Rect(12, 13, 32, 32));
}

TEST_F(FormsTest, DefaultAndCancelButtonsAnswerEnterAndEscapeFromTheEdit) {
    // The same form is shown twice, so the 1 of the first show must not carry over into the
    // second, which ends with 2.
    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND) { u.KeyToFocus(VK_RETURN); }), 1);
    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND) { u.KeyToFocus(VK_ESCAPE); }), 2);
}

TEST_F(FormsTest, AKeyThePreviewSetsToZeroReachesNoControl) {
    int result = ShowWithUser(*form, [&](User &u, HWND) {
        // Both A keys are dropped by the preview, B and C pass, and without Shift they arrive as
        // "bc".
        for (UINT key : {'A', 'B', 'A', 'C'}) u.KeyToFocus(key);  // into the edit, which has the focus
        u.KeyToFocus(VK_ESCAPE);
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(form->Find<vcl::TEdit>("eText").Text(), "bc");
}

TEST_F(FormsTest, TheModalShowDisablesTheThreadsOtherWindowsForItsTime) {
    // One window for each case: visible and enabled, visible but already disabled, and hidden.
    HostWindow host, disabled, hidden;
    EnableWindow(disabled.handle, FALSE);
    ShowWindow(hidden.handle, SW_HIDE);
    // The start values are the opposite of what is expected, so the test fails if the script never
    // gets to read them.
    bool hostEnabled = true, hiddenEnabled = false;
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND) {
                               // The state has to be read while the form is still shown, since the
                               // end of the modal show enables the windows again.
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

// A timer procedure has no parameter for data of the caller, so the window to destroy is passed
// through this variable, set before the timer starts.
HWND s_destroyed;
void CALLBACK DestroyTarget(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, so this makes it fire once. The id is the one SetTimer
    // chose, as a timer without a window gets a new one.
    KillTimer(nullptr, timer);
    // The procedure runs on the thread that set the timer, which also owns the form's window, as
    // DestroyWindow demands.
    DestroyWindow(s_destroyed);
}

// The destruction comes last because the form has no window after it.
TEST_F(FormsTest, AModalStateEndedAnotherWayGivesTwo) {
    // Closed from outside, by a quit message (posted again for the loop that
    // waits for it), by the window's destruction.
    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND window) {
                  PostMessageW(window, WM_CLOSE, 0, 0);
                  u.Settle();
              }),
              2);

    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND window) {
                  // The 7 is the exit code, chosen so that the quit message can be recognised when
                  // it is read back below.
                  PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 7, 0);
                  u.WaitUntilHidden(window);
              }),
              2);
    MSG quit{};
    // PM_REMOVE takes the quit message out of the queue. Left there, it would end the next modal
    // show before the timer could destroy the window, and that show would give 2 for the wrong
    // reason.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);

    s_destroyed = form->Handle();
    SetTimer(nullptr, 0, 50, &DestroyTarget);  // fires inside the modal loop
    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND window) { u.WaitUntilHidden(window); }), 2);
    // The form object outlives its window and then reports no handle.
    EXPECT_EQ(form->Handle(), nullptr);
}

TEST_F(FormsTest, AnErrorInAHandlerEndsTheModalStateAndReachesTheCaller) {
    HostWindow host;
    // The user is set up by hand, before the show, so that EXPECT_THROW stands directly around
    // ShowModal, which blocks until the click on Fail ends it.
    test_gui::User user([&](User &u) {
        u.WaitUntilShown(form->Handle());
        u.ClickCentre(form->Control("btnFail"));
    });
    EXPECT_THROW(form->ShowModal(), std::runtime_error);
    EXPECT_EQ(user.Finish(), "");
    // The clean-up of the modal show must also happen when it is left by an exception: the form is
    // hidden and the host window enabled.
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(IsWindowEnabled(host.handle));
}

TEST_F(FormsTest, AReleasedFormStaysHiddenUntilTheMessageLoopRuns) {
    // Both counts are taken before the form is created, so that they can be met again only when
    // its objects and its windows are gone.
    const vcl::LiveCountsSnapshot before = vcl::LiveCounts();
    const int windowsBefore = test_gui::CountWindows(GetCurrentThreadId());
    auto released = vcl::CreateForm<TestForm>();
    const HWND window = released->Handle();
    EXPECT_EQ(ShowWithUser(*released, [&](User &u, HWND) { u.KeyToFocus(VK_RETURN); }), 1);
    // Dropping the pointer only asks for the release; the window stays, hidden, until messages are
    // handled.
    released.reset();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    // The deferred release is carried out here.
    vcl::Application().ProcessMessages();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(vcl::LiveCounts(), before);
    EXPECT_EQ(test_gui::CountWindows(GetCurrentThreadId()), windowsBefore);
}

TEST_F(FormsTest, AReleaseDuringTheModalShowWaitsForItsEnd) {
    // A plain pointer, because the form frees itself; a FormPtr would release it a second time.
    auto *released = new TestForm();  // its Release button frees it
    const HWND window = released->Handle();
    test_gui::User user([&](User &u) {
        u.WaitUntilShown(window);
        u.ClickCentre(test_gui::FindChild(window, L"Release"));
        // Escape still works after the click on Release, which shows that the form lives on and
        // its modal loop is still running.
        u.KeyToFocus(VK_ESCAPE);
    });
    // The 2 comes from the cancel button, so the pending release neither ends the show nor changes
    // its result.
    EXPECT_EQ(released->ShowModal(), 2);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(user.Finish(), "");  // handles the thread's messages meanwhile
    // The release has been carried out by now, so the pointer must not be used any more.
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(FormsTest, TheMessageBoxShowsItsTextAndClosesOnItsButton) {
    HostWindow host;
    // The text has letters outside ASCII and a dash, so it also tests the way from code page 1250
    // to the wide text on the screen.
    const std::string text = Cp1250("Ni datoteke PALMIRO.EXE – Žiga");
    std::wstring shown;
    bool hostEnabled = true;
    // The user has to exist before ShowMessage is called, since that call returns only after the
    // box is closed.
    test_gui::User user([&](User &u) {
        // The box is found by its title, which is the application's title.
        const HWND box = u.WaitForWindow(test_gui::Wide(vcl::Application().Title()));
        shown = test_gui::Text(test_gui::FindChild(box, Shown(text)));
        hostEnabled = IsWindowEnabled(host.handle) != FALSE;
        u.ClickCentre(test_gui::FindChild(box, L"OK"));
        u.WaitUntilHidden(box);
    });
    vcl::ShowMessage(text);
    EXPECT_EQ(user.Finish(), "");
    EXPECT_EQ(vcl::Application().Title(), "card_windows_test");  // the executable's name
    EXPECT_EQ(shown, Shown(text));
    EXPECT_FALSE(hostEnabled);
    EXPECT_TRUE(IsWindowEnabled(host.handle));
}

TEST_F(FormsTest, ManyFormsLeaveNothingBehind) {
    const vcl::LiveCountsSnapshot before = vcl::LiveCounts();
    const int windowsBefore = test_gui::CountWindows(GetCurrentThreadId());
    // Twenty rounds make a leak of even one object or window per form show up as a difference of
    // twenty.
    for (int i = 0; i < 20; ++i) {
        auto shown = zetoni::BuildStoredForm();
        EXPECT_EQ(ShowWithUser(*shown, [&](User &u, HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); u.Settle(); }),
                  2);
    }
    // Releases still waiting are carried out before counting, or their forms would look like
    // leaks.
    vcl::Application().ProcessMessages();
    EXPECT_EQ(vcl::LiveCounts(), before);
    EXPECT_EQ(test_gui::CountWindows(GetCurrentThreadId()), windowsBefore);
}

}  // namespace
}  // namespace window_tests
