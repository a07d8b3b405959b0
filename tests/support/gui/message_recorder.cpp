/*
 * Records window messages by subclassing each watched window. Watch hands comctl32 the address of
 * a Watched entry, and Subclass gets it back with every message, noting the chosen ones before and
 * after it passes them on. All watched windows write to one sequence, which Add also extends, so
 * the order across windows is kept.
 */
#include "message_recorder.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

namespace test_gui {

std::string MessageName(UINT message) {
    static const struct {
        UINT message;
        const char *name;
    } kNames[] = {{WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"},       {WM_CHAR, "WM_CHAR"},
                  {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSCHAR, "WM_SYSCHAR"}, {WM_SETFOCUS, "WM_SETFOCUS"},
                  {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}};
    for (const auto &known : kNames)
        if (known.message == message) return known.name;
    // WM_MOUSEMOVE, not in the table, becomes "0x0200".
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

MessageRecorder::~MessageRecorder() {
    for (const auto &watched : watched_)
        if (IsWindow(watched->window))
            RemoveWindowSubclass(watched->window, &Subclass, reinterpret_cast<UINT_PTR>(watched.get()));
}

void MessageRecorder::Watch(HWND window, std::vector<UINT> messages, State state) {
    // Each entry has its own allocation, so its address stays valid when the vector grows.
    watched_.push_back(std::make_unique<Watched>(Watched{this, window, std::move(messages), std::move(state)}));
    Watched *watched = watched_.back().get();
    SetWindowSubclass(window, &Subclass, reinterpret_cast<UINT_PTR>(watched), reinterpret_cast<DWORD_PTR>(watched));
}

void MessageRecorder::Add(std::string entry) { sequence_.push_back(std::move(entry)); }

LRESULT CALLBACK MessageRecorder::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) noexcept {
    auto *watched = reinterpret_cast<Watched *>(data);
    const bool noted = std::ranges::find(watched->messages, message) != watched->messages.end();
    try {
        const std::string name = MessageName(message) + " " + std::to_string(wParam);
        if (noted) watched->recorder->Add(name);
        // Messages sent during this call are noted in between, so entries can nest.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        // The state is read after the handling, so it shows the message's effect.
        if (noted)
            watched->recorder->Add(name + " done" + (watched->state ? " at " + watched->state(window) : ""));
        return result;
    } catch (...) {
        return 0;  // nothing escapes into Windows; the sequence shows what is missing
    }
}

}  // namespace test_gui
