// The wait after a tool start: its length, the messages it dispatches and
// the quit message it keeps for the host's own loop.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kartice.h"
#include "vcl/handle.h"

namespace {

constexpr UINT kPing = WM_APP + 1;   // counted
constexpr UINT kQuit = WM_APP + 2;   // the window asks the thread to quit
constexpr UINT kFlood = WM_APP + 3;  // the window posts it again at once

struct Seen {
    int pings = 0;
    vcl::UniqueHandle pinged;  // set on every ping dispatched
    int floods = 0;
    bool flooding = false;
};
Seen seen;

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kPing:
            ++seen.pings;
            SetEvent(seen.pinged.get());
            return 0;
        case kQuit:
            PostQuitMessage(static_cast<int>(wParam));
            return 0;
        case kFlood:
            ++seen.floods;
            if (seen.flooding) PostMessageW(window, kFlood, 0, 0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// A message-only window of the test thread.
class Wait : public testing::Test {
protected:
    void SetUp() override {
        seen = Seen{};
        seen.pinged = vcl::UniqueHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelvantoWaitTest";
        RegisterClassW(&windowClass);
        window_ = CreateWindowW(L"PelvantoWaitTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(window_);
        seen.pinged.reset();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Posts `message` to the window from another thread after `afterMs`.
    std::thread PostLater(UINT message, WPARAM wParam, int afterMs) {
        const HWND window = window_;
        return std::thread([=] {
            std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
            PostMessageW(window, message, wParam, 0);
        });
    }

    HWND window_ = nullptr;
};

// Each ping after the first is posted only once the one before it has been
// dispatched, so all five arrive only if the wait dispatches as it goes.
TEST_F(Wait, LastsItsTimeAndDispatchesTheMessagesOfTheThreadAsTheyCome) {
    const HWND window = window_;
    PostMessageW(window, kPing, 0, 0);
    std::thread poster([window] {
        for (int i = 0; i < 4 && WaitForSingleObject(seen.pinged.get(), 5000) == WAIT_OBJECT_0; ++i) {
            Sleep(50);
            PostMessageW(window, kPing, 0, 0);
        }
    });
    const ULONGLONG start = GetTickCount64();
    kartice::Pocakaj(3000);
    const ULONGLONG end = GetTickCount64();
    const int pingsDuringTheWait = seen.pings;
    poster.join();
    EXPECT_GE(end - start, 3000u);
    EXPECT_EQ(pingsDuringTheWait, 5);
}

TEST_F(Wait, PostsAQuitMessageTakenOffDuringItAgainAfterIt) {
    std::thread poster = PostLater(kQuit, 42, 100);
    const ULONGLONG start = GetTickCount64();
    kartice::Pocakaj(600);
    const ULONGLONG end = GetTickCount64();
    poster.join();
    EXPECT_GE(end - start, 600u);  // the quit does not end the wait
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 42u);
}

TEST_F(Wait, EndsOnTimeWhileMessagesKeepComing) {
    seen.flooding = true;
    PostMessageW(window_, kFlood, 0, 0);
    const ULONGLONG start = GetTickCount64();
    kartice::Pocakaj(300);
    const ULONGLONG end = GetTickCount64();
    seen.flooding = false;
    EXPECT_GE(end - start, 300u);
    EXPECT_GT(seen.floods, 1);
}

}  // namespace
