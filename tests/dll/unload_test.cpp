// A host that unloads the library right after a call, before its own loop
// has handled a message: the windows that await their deferred release go
// with the library, nothing dispatched afterwards reaches its code, and the
// library loads and works again. Card numbers 3600 .. 3649.
#include <thread>

#include "dll_test.h"
#include "rtl/format.h"
#include "test_gui.h"

namespace dlltest {
namespace {

const wchar_t *const kLibraryClasses[] = {L"TfStanje", L"TfPodaljsa", L"TfZetoni"};

BOOL CALLBACK NoteLibraryWindow(HWND window, LPARAM list) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    for (const wchar_t *libraryClass : kLibraryClasses)
        if (std::wstring_view(name) == libraryClass) reinterpret_cast<std::vector<std::wstring> *>(list)->push_back(name);
    return TRUE;
}

// The class names of the thread's top-level windows that are the library's.
std::vector<std::wstring> LibraryWindows(DWORD thread) {
    std::vector<std::wstring> found;
    EnumThreadWindows(thread, &NoteLibraryWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The host's own message loop for a while.
void RunHostLoop(DWORD ms) {
    const DWORD start = GetTickCount();
    for (DWORD passed = 0; passed < ms; passed = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - passed, QS_ALLINPUT);
        ProcessMessages();
    }
}

bool LibraryLoaded() { return GetModuleHandleW(L"PelvantoTest.dll") != nullptr; }

class UnloadTest : public DllTest {
protected:
    static constexpr int32_t kCard = 3600;

    void SetUp() override {
        DllTest::SetUp();
        PutRow(OldRow(kCard));
        PutCard(kCard, "01.01.2001", "31.12.2002", 3);
    }

    // The library's windows of this thread when the call returned.
    std::vector<std::wstring> pending;
    const std::string state = StateShown(kCard, "Staro Ime", 3, "01.01.2001", "31.12.2002");
};

TEST_F(UnloadTest, UnloadedRightAfterACallTheLibraryLeavesNoWindowBehind) {
    const std::string extension = ExtensionShown(rtl::DateToStr(kNewFrom), rtl::DateToStr(kNewTo));
    const struct {
        const char *what;
        const char *toolAway;  // taken away for the case
        std::function<Outcome()> call;
        Outcome expected;
        std::vector<std::wstring> pending;
    } cases[] = {
        {"card write", nullptr, [&] { return Write(session, kCard, 0, kNewFrom, kNewTo, 21, 22, ""); },
         Returned(1), {}},
        {"state query", nullptr, [&] { return State(session); }, Returned(-1, {state}), {L"TfStanje"}},
        {"registration", nullptr, [&] { return Register(session, 21, 22, 5); },
         Returned(1, {StateShown(kCard, "Staro Ime", 8, "01.01.2001", "31.12.2002")}), {L"TfStanje"}},
        {"extension left with Zapri", nullptr, [&] { return Extend(session, 21, 22, kNewFrom, kNewTo, {}); },
         Returned(0, {extension, state}), {L"TfStanje"}},
        {"missing tool", "PALMIRO.EXE", [&] { return State(session); },
         Returned(-1, {MessageShown("Ni datoteke PALMIRO.EXE")}), {}},
    };
    const int threadWindows = test_gui::CountWindows(GetCurrentThreadId());
    rightAfterCall = [&] {
        pending = LibraryWindows(GetCurrentThreadId());
        UnloadAtOnce();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.toolAway) RemoveTool(c.toolAway);
        for (int load = 1; load <= 2; ++load) {
            SCOPED_TRACE(testing::Message() << "load " << load);
            PutCard(kCard, "01.01.2001", "31.12.2002", 3);
            EXPECT_EQ(c.call(), c.expected);
            EXPECT_EQ(pending, c.pending);
            EXPECT_FALSE(LibraryLoaded());
            RunHostLoop(1000);
            EXPECT_EQ(LibraryWindows(GetCurrentThreadId()), std::vector<std::wstring>{});
            EXPECT_EQ(test_gui::CountWindows(GetCurrentThreadId()), threadWindows);
            LoadAgain();
            for (const wchar_t *name : kLibraryClasses) {
                WNDCLASSEXW found{};
                found.cbSize = sizeof found;
                EXPECT_FALSE(GetClassInfoExW(Library().module(), name, &found)) << "class left registered";
            }
        }
        PutBackTools();
    }
    rightAfterCall = nullptr;
}

// A host that keeps the library: the window goes in the host's loop.
TEST_F(UnloadTest, AHostThatKeepsTheLibraryReleasesTheWindowInItsLoop) {
    rightAfterCall = [&] { pending = LibraryWindows(GetCurrentThreadId()); };
    EXPECT_EQ(State(session), Returned(-1, {state}));  // its user's loop ran
    EXPECT_EQ(pending, std::vector<std::wstring>{L"TfStanje"});
    EXPECT_EQ(LibraryWindows(GetCurrentThreadId()), std::vector<std::wstring>{});
}

// The call ran on another thread of the host, whose windows this thread may
// not destroy: that thread's pending window never runs the unloaded code,
// and the library, loaded again, shows its window of the same class.
TEST_F(UnloadTest, AWindowOfAnotherThreadNeverRunsTheUnloadedCode) {
    const vcl::UniqueHandle returnedEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const vcl::UniqueHandle unloadedEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE returned = returnedEvent.get(), unloaded = unloadedEvent.get();
    const DWORD mainThread = GetCurrentThreadId();
    rightAfterCall = [&] {
        if (GetCurrentThreadId() == mainThread) return;
        pending = LibraryWindows(GetCurrentThreadId());
        SetEvent(returned);
        WaitForSingleObject(unloaded, INFINITE);
    };
    Outcome outcome;
    std::vector<std::wstring> left;
    std::thread caller([&] {
        outcome = State(session);
        RunHostLoop(1000);
        left = LibraryWindows(GetCurrentThreadId());
    });
    WaitForSingleObject(returned, INFINITE);
    UnloadAtOnce();
    EXPECT_FALSE(LibraryLoaded());
    LoadAgain();
    PutCard(kCard, "01.01.2001", "31.12.2002", 3);
    EXPECT_EQ(State(session), Returned(-1, {state}));
    SetEvent(unloaded);
    caller.join();
    rightAfterCall = nullptr;
    EXPECT_EQ(outcome, Returned(-1, {state}));
    EXPECT_EQ(pending, std::vector<std::wstring>{L"TfStanje"});
    // Inert, it stays until its thread ends.
    EXPECT_EQ(left, std::vector<std::wstring>{L"TfStanje"});
}

}  // namespace
}  // namespace dlltest
