// The wait after a card tool start, measured beside a reference loop that
// polls the tick count and the message queue without ever blocking: the wall
// time and CPU time of each, and the latency of messages posted to a window
// of the waiting thread every 10 ms from another thread.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "kartice.h"
#include "vcl/message_pump.h"

namespace {

// Runs three 3000 ms waits on the main thread and prints their figures side by side. For each one,
// Measure starts a second thread that stamps a slot of postedAt and posts the slot's index to a
// window, and Proc, dispatched by whatever the wait pumps, turns that stamp into a latency. The
// window must belong to the waiting thread, as its messages are dispatched there, and frequency
// must be set before Ms divides by it.
constexpr UINT kStamp = WM_APP + 1;
constexpr int kWaitMs = 3000;

LARGE_INTEGER frequency;
// Written by the posting thread and read by Proc, so it is sized once and never grows while both
// use it. A 3000 ms wait with a post about every 10 ms fills some 300 slots.
std::vector<LONGLONG> postedAt(1000);
std::vector<double> latenciesMs;

LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double Ms(LONGLONG ticks) {
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStamp) {
        latenciesMs.push_back(Ms(Now() - postedAt[wParam]));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// With `thread` set, `process` is ignored and the calling thread is measured. The times count
// units of 100 ns, hence the 10000 per millisecond: 156250 units give 15.625 ms.
double CpuMs(HANDLE process, bool thread) {
    FILETIME created, exited, kernel, user;
    if (thread) {
        GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    } else {
        GetProcessTimes(process, &created, &exited, &kernel, &user);
    }
    const auto value = [](const FILETIME &time) {
        return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(value(kernel) + value(user)) / 10000.0;
}

void ReferenceWait(int32_t ms) {
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps: from 0xFFFFFFF0
    // to 0x10 is 32 ms.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < static_cast<DWORD>(ms)) vcl::PumpWaiting();
}

struct Figures {
    double wallMs;
    DWORD tickMs;  // the same by the tick count, which the wait goes by
    double processCpuMs, threadCpuMs, medianLatencyMs, maxLatencyMs;
    std::size_t messages;
};

// One wait, with a message posted every 10 ms meanwhile when `post` is set.
template <class Wait>
Figures Measure(HWND window, bool post, Wait wait) {
    latenciesMs.clear();
    std::atomic<bool> running{true};
    std::thread poster([&] {
        for (WPARAM i = 0; post && running && i < postedAt.size(); ++i) {
            // The stamp goes in before the post, since the message may be handled at once on the
            // other thread.
            postedAt[i] = Now();
            PostMessageW(window, kStamp, i, 0);
            Sleep(10);
        }
    });
    // The process figure includes the posting thread's work, the thread figure only the waiting
    // thread's.
    const double process0 = CpuMs(GetCurrentProcess(), false), thread0 = CpuMs(nullptr, true);
    const DWORD tick0 = GetTickCount();
    const LONGLONG wall0 = Now();
    wait();
    const LONGLONG wall1 = Now();
    const DWORD tick1 = GetTickCount();
    const double process1 = CpuMs(GetCurrentProcess(), false), thread1 = CpuMs(nullptr, true);
    running = false;
    // Joined before the queue is emptied, so no late stamp can slip into the next measurement.
    poster.join();
    MSG msg;
    // Leftover messages are dropped without dispatch, so a stamp the wait did not handle adds no
    // latency.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    std::vector<double> sorted = latenciesMs;
    std::sort(sorted.begin(), sorted.end());
    Figures figures{Ms(wall1 - wall0), tick1 - tick0, process1 - process0, thread1 - thread0, 0, 0, sorted.size()};
    if (!sorted.empty()) {
        // For an even count this is the upper of the two middle values: of 4 it takes the third
        // smallest.
        figures.medianLatencyMs = sorted[sorted.size() / 2];
        figures.maxLatencyMs = sorted.back();
    }
    return figures;
}

void Print(const char *name, const Figures &f) {
    std::printf(
        "%-20s wall %7.1f ms (ticks %4lu ms)  process CPU %8.1f ms  thread CPU %8.1f ms  "
        "messages %3zu  latency median %6.3f ms  max %6.3f ms\n",
        name, f.wallMs, static_cast<unsigned long>(f.tickMs), f.processCpuMs, f.threadCpuMs, f.messages,
        f.medianLatencyMs, f.maxLatencyMs);
}

}  // namespace

int main() {
    QueryPerformanceFrequency(&frequency);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PelvantoBenchWait";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      windowClass.hInstance, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "bench_wait: no window\n");
        return 1;
    }
    const Figures idle = Measure(window, false, [] { kartice::Pocakaj(kWaitMs); });
    const Figures ours = Measure(window, true, [] { kartice::Pocakaj(kWaitMs); });
    const Figures reference = Measure(window, true, [] { ReferenceWait(kWaitMs); });
    Print("Pocakaj, no messages", idle);
    Print("Pocakaj", ours);
    Print("reference", reference);
    // Skips the ratios when the reference shows no process CPU time, which would be a zero
    // divisor.
    if (reference.processCpuMs > 0) {
        std::printf("CPU ratio (Pocakaj / reference): process %.4f%%  thread %.4f%%\n",
                    100.0 * ours.processCpuMs / reference.processCpuMs,
                    100.0 * ours.threadCpuMs / std::max(reference.threadCpuMs, 1e-9));
    }
    DestroyWindow(window);
    return 0;
}
