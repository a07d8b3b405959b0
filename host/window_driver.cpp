/*
 * Plays the user for the windows of one thread. Expect sets a step's plan before its call;
 * meanwhile a watcher thread polls for new visible windows, reads and photographs them and answers
 * them by the plan; Finish waits until it is idle and hands over the records. mutex_ guards the
 * plan, the records and busy_, which both sides use, while handled_ and pictures_ are used on the
 * watcher alone. Clicks and keys are posted and texts are asked for with a time limit, so a window
 * that does not respond cannot hold the watcher for good.
 */
#include "window_driver.h"

#include <algorithm>
#include <cwchar>
#include <exception>

#include <commctrl.h>

#include "rtl/codepage.h"
#include "vcl/picture.h"
#include "vcl/window.h"

namespace host {
namespace {

constexpr UINT kTimeoutMs = 2000;

// The window's text, asked for with a time limit so that the driver never
// hangs on a thread that does not answer.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &length)) return {};
    // One character more than the length, because WM_GETTEXT counts the terminating null in the
    // buffer size.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kTimeoutMs, &copied)) {
        return {};
    }
    // Drops the terminator, and copes with a text that became shorter between the two messages.
    text.resize(std::min<size_t>(copied, length));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

// A date field shows no window text; its date, as dd.mm.yyyy.
std::wstring DateFieldText(HWND field) {
    SYSTEMTIME date{};
    DWORD_PTR state = GDT_NONE;
    // Windows does not carry this message's pointer across processes, so the field must belong to
    // the process the driver runs in.
    if (!SendMessageTimeoutW(field, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date), SMTO_ABORTIFHUNG,
                             kTimeoutMs, &state) ||
        state != GDT_VALID) {
        return L"(no date)";
    }
    wchar_t text[16];
    std::swprintf(text, 16, L"%02u.%02u.%04u", date.wDay, date.wMonth, date.wYear);
    return text;
}

HWND ChildWithText(HWND window, const wchar_t *text) {
    for (HWND child : vcl::ChildWindows(window)) {
        // The match is exact and case-sensitive, which keeps "ZAPRI" and "Zapri" apart.
        if (TextOf(child) == text) return child;
    }
    return nullptr;
}

struct WindowSearch {
    HWND own;
    std::vector<HWND> found;
};

BOOL CALLBACK AddVisible(HWND window, LPARAM context) {
    auto *search = reinterpret_cast<WindowSearch *>(context);
    // Leaves out the host's own window, which would otherwise be answered like a dialog.
    if (window != search->own && IsWindowVisible(window)) search->found.push_back(window);
    return TRUE;
}

std::vector<HWND> VisibleWindows(DWORD thread, HWND own) {
    WindowSearch search{own, {}};
    EnumThreadWindows(thread, AddVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

WindowKind Classify(HWND window, const std::wstring &caption) {
    // #32770 is the system's dialog class, which message boxes use. It is tested first, so a
    // message box counts as one whatever its caption says.
    if (ClassOf(window) == L"#32770") return WindowKind::Message;
    // Tests the beginning only, as the card's number follows in the caption.
    if (caption.rfind(L"STANJE NA KARTICI", 0) == 0) return WindowKind::State;
    if (caption == L"PODALJ\u0160ANJE KARTICE") return WindowKind::Extension;
    return WindowKind::Other;
}

// The answer for a window that the plan does not cover, so that an unexpected one does not leave
// the call waiting.
Answer UsersWayOut(WindowKind kind) {
    switch (kind) {
        case WindowKind::State:
            return Answer::ClickZapriPanel;
        case WindowKind::Extension:
            return Answer::ClickZapri;
        case WindowKind::Message:
            return Answer::CloseMessage;
        case WindowKind::Other:
            break;
    }
    return Answer::CloseWindow;
}

void Click(HWND control) {
    if (ClassOf(control) == L"Button") {
        // Posted, not sent: a click can open another modal window, and a send would then block the
        // watcher that has to answer it.
        PostMessageW(control, BM_CLICK, 0, 0);
        return;
    }
    RECT client{};
    GetClientRect(control, &client);
    // Other controls do not understand BM_CLICK, so they get a mouse press and release at their
    // centre, in their own client coordinates.
    const LPARAM centre = MAKELPARAM((client.right - client.left) / 2, (client.bottom - client.top) / 2);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(control, WM_LBUTTONUP, 0, centre);
}

// Does what the answer says; returns what was done.
std::string Perform(HWND window, Answer answer) {
    const auto clickOn = [&](const wchar_t *text, const char *said) -> std::string {
        HWND control = ChildWithText(window, text);
        if (control == nullptr) {
            PostMessageW(window, WM_CLOSE, 0, 0);
            return std::string("found no ") + said + ", sent WM_CLOSE";
        }
        Click(control);
        return std::string("clicked ") + said;
    };
    switch (answer) {
        case Answer::ClickZapriPanel:
            return clickOn(L"ZAPRI", "ZAPRI");
        case Answer::ClickPotrdi:
            return clickOn(L"Potrdi", "Potrdi");
        case Answer::ClickZapri:
            return clickOn(L"Zapri", "Zapri");
        case Answer::PressEscape:
            // The last argument holds what a keyboard would give: repeat count 1 and scan code 1
            // for Escape. The release also sets the two top bits, for a key that was down and is
            // going up.
            PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            PostMessageW(window, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
            return "pressed Escape";
        case Answer::CloseMessage:
            for (HWND child : vcl::ChildWindows(window)) {
                if (ClassOf(child) == L"Button") {
                    // The button's text is read before the click, as the button may be gone
                    // afterwards.
                    const std::string said = rtl::WideToCp1250(TextOf(child));
                    Click(child);
                    return "clicked " + said;
                }
            }
            // A message without a button gets WM_CLOSE instead.
            [[fallthrough]];
        case Answer::CloseWindow:
            break;
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    return "sent WM_CLOSE";
}

// A hidden window counts as gone, since a form can be closed without being destroyed.
bool Gone(HWND window) { return !IsWindow(window) || !IsWindowVisible(window); }

// Waits until the window has gone, answering once more if it lingers.
bool WaitGone(HWND window, Answer answer) {
    // Waits about 10 seconds, 400 rounds of 25 ms, and repeats the answer after about 5 in case
    // the first one was lost.
    for (int i = 0; i < 400; ++i) {
        if (Gone(window)) return true;
        if (i == 200) Perform(window, answer);
        Sleep(25);
    }
    return Gone(window);
}

}  // namespace

std::string KindName(WindowKind kind) {
    switch (kind) {
        case WindowKind::State:
            return "stanje";
        case WindowKind::Extension:
            return "podaljsanje";
        case WindowKind::Message:
            return "sporocilo";
        case WindowKind::Other:
            break;
    }
    return "okno";
}

// The thread starts inside the initializer list, so watcher_ must be declared after the members
// that Watch uses.
WindowDriver::WindowDriver(DWORD thread, HWND own, std::wstring folder)
    : thread_(thread), own_(own), folder_(std::move(folder)), watcher_([this] { Watch(); }) {}

WindowDriver::~WindowDriver() {
    // The flag must be set before the join, or the loop would not end. A window being handled is
    // finished first.
    stop_ = true;
    watcher_.join();
}

void WindowDriver::Expect(std::vector<Expected> windows, std::string step) {
    std::lock_guard lock(mutex_);
    expected_ = std::move(windows);
    next_ = 0;
    step_ = std::move(step);
    seen_.clear();
}

std::vector<SeenWindow> WindowDriver::Finish(std::size_t &missing) {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // The call can return as soon as its window closes, before the watcher has stored the
            // record, so this waits until busy_ is cleared.
            if (!busy_) {
                // next_ counts the entries met: with two expected and one met, one is missing.
                missing = expected_.size() - next_;
                expected_.clear();
                next_ = 0;
                return std::move(seen_);
            }
        }
        Sleep(20);
    }
}

void WindowDriver::Watch() noexcept {
    while (!stop_) {
        try {
            const std::vector<HWND> windows = VisibleWindows(thread_, own_);
            // Forgets windows that are no longer visible, so one that is shown again, or a new one
            // with a reused handle, is answered afresh.
            std::erase_if(handled_, [&](HWND w) { return std::find(windows.begin(), windows.end(), w) == windows.end(); });
            for (HWND window : windows) {
                if (std::find(handled_.begin(), handled_.end(), window) != handled_.end()) continue;
                handled_.push_back(window);
                {
                    std::lock_guard lock(mutex_);
                    busy_ = true;
                }
                Handle(window);
            }
        } catch (...) {
            // Nothing leaves the thread; a window whose answer failed is not retried.
        }
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        Sleep(50);
    }
}

void WindowDriver::Handle(HWND window) {
    // Let the window's modal loop run and paint it before it is looked at.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &ignored);
    Sleep(300);
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &ignored);

    SeenWindow seen;
    const std::wstring caption = TextOf(window);
    seen.caption = rtl::WideToCp1250(caption);
    seen.kind = Classify(window, caption);
    for (HWND child : vcl::ChildWindows(window)) {
        const std::wstring text = ClassOf(child) == L"SysDateTimePick32" ? DateFieldText(child) : TextOf(child);
        if (!text.empty()) seen.texts.push_back(rtl::WideToCp1250(text));
    }

    Answer answer = UsersWayOut(seen.kind);
    std::string step;
    {
        std::lock_guard lock(mutex_);
        // Only the next entry is compared, and a mismatch does not use it up. With Extension then
        // State planned, a message box that comes first is closed as unexpected and Extension is
        // still next.
        if (next_ < expected_.size() && expected_[next_].kind == seen.kind) {
            answer = expected_[next_++].answer;
            seen.expected = true;
        }
        step = step_;
    }

    wchar_t number[8];
    // The number runs on across steps, so files sort in the order the windows came, for example
    // 01-stanje-stanje.bmp. The name is widened char by char, so step tags must be plain ASCII.
    std::swprintf(number, 8, L"%02d", ++pictures_);
    const std::string name = step + "-" + KindName(seen.kind);
    const std::wstring file = folder_ + L"\\" + number + L"-" + std::wstring(name.begin(), name.end()) + L".bmp";
    // The picture must be taken before the answer, which closes the window. A failed picture
    // leaves the field empty and the answer still follows.
    if (vcl::SaveWindowPicture(window, file)) seen.picture = file;

    seen.answer = Perform(window, answer);
    seen.closed = WaitGone(window, answer);
    std::lock_guard lock(mutex_);
    seen_.push_back(std::move(seen));
}

}  // namespace host
