/*
 * Plays a user at the windows that a call opens on the test's thread. WhileUserWatches starts the
 * user, runs the call and then raises a flag that ends the user's loop. That loop polls the
 * calling thread for a visible, enabled window and hands it to ReadAndClose, which picks a reader
 * by window class and caption. Each reader takes the texts before it clicks, since the click may
 * take the window away. The readers and the expectation builders share the same formatting
 * functions, so a test can compare lines as plain strings.
 */
#include "shown.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "test_gui.h"
#include "vcl/window.h"

namespace dlltest {
namespace {

using test_gui::Failure;
using test_gui::Text;
using test_gui::User;
using test_gui::Utf8;

// The control that holds a message box's text.
constexpr int kMessageTextId = 0xFFFF;

BOOL CALLBACK FirstShown(HWND window, LPARAM found) noexcept {
    // A disabled window is passed over because it cannot take input, as with an owner behind its
    // modal dialog. Returning TRUE goes on to the next window; FALSE below ends the enumeration at
    // the first match.
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    *reinterpret_cast<HWND *>(found) = window;
    return FALSE;
}

// A visible top-level window of the thread that takes input, or null.
HWND ShownWindow(DWORD thread) {
    HWND found = nullptr;
    EnumThreadWindows(thread, &FirstShown, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The window's own children, from the top down and from the left.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children = vcl::ChildWindows(parent);
    // Only direct children stay, so the callers' counts and indexes are not shifted by controls
    // nested inside a panel.
    std::erase_if(children, [parent](HWND child) { return GetParent(child) != parent; });
    std::sort(children.begin(), children.end(), [](HWND a, HWND b) {
        const RECT ra = test_gui::BoundsOnParent(a), rb = test_gui::BoundsOnParent(b);
        // Left decides only between equal tops: (top 10, left 50) comes before (top 10, left 80),
        // and both come after (top 5, left 200).
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return children;
}

std::vector<HWND> ChildrenOfClass(HWND parent, std::string_view className) {
    std::vector<HWND> found;
    for (HWND child : Children(parent))
        if (test_gui::ClassName(child) == className) found.push_back(child);
    return found;
}

HWND Child(HWND parent, std::wstring_view text) {
    const HWND child = test_gui::FindChild(parent, text);
    if (!child) throw Failure("no control " + Utf8(text) + " in " + Utf8(Text(parent)));
    return child;
}

std::string StateLine(std::string_view caption, std::string_view name, std::string_view tokens,
                      std::string_view from, std::string_view to) {
    return "state: " + std::string(caption) + " | " + std::string(name) + " | " + std::string(tokens) +
           " | " + std::string(from) + " --- " + std::string(to);
}

// Reads the card state window, top down: the name panel, the token panel
// (heading, count), the date panel (from, "---", to); then "ZAPRI".
std::string ReadAndCloseState(User &u, HWND form) {
    const std::vector<HWND> rows = Children(form);
    // More than three children are accepted, but the first three from the top must be the panels.
    if (rows.size() < 3) throw Failure("the card state window lacks its panels");
    const std::vector<HWND> name = Children(rows[0]), tokens = Children(rows[1]), dates = Children(rows[2]);
    // The exact counts guard the fixed indexes below, which skip the heading in tokens[0] and the
    // separator in dates[1].
    if (name.size() != 1 || tokens.size() != 2 || dates.size() != 3)
        throw Failure("the card state window's panels are not as stored");
    const std::string line = StateLine(Utf8(Text(form)), Utf8(Text(name[0])), Utf8(Text(tokens[1])),
                                       Utf8(Text(dates[0])), Utf8(Text(dates[2])));
    u.ClickCentre(Child(form, L"ZAPRI"));
    return line;
}

std::string ReadAndAnswerExtension(User &u, HWND form, AtExtension action) {
    const std::vector<HWND> fields = ChildrenOfClass(form, "SysDateTimePick32");
    if (fields.size() != 2) throw Failure("the card extension window lacks its two date fields");
    // Taken before any key is sent, so the line holds the opening dates even when the action
    // empties a field.
    const std::string line = ExtensionShown(Utf8(Text(fields[0])), Utf8(Text(fields[1])));
    switch (action) {
        case AtExtension::Close:
            u.ClickCentre(Child(form, L"Zapri"));
            break;
        case AtExtension::EmptyFromAndConfirm:
            u.Key(fields[0], VK_DELETE);
            // A text of blanks alone counts as empty; one remaining digit or dot is a failure,
            // thrown before "Potrdi" is clicked.
            if (Text(fields[0]).find_first_not_of(L' ') != std::wstring::npos)
                throw Failure("the valid-from field did not empty");
            [[fallthrough]];
        case AtExtension::Confirm:
            u.ClickCentre(Child(form, L"Potrdi"));
            break;
    }
    return line;
}

std::string ReadAndCloseMessage(User &u, HWND box) {
    const HWND text = test_gui::FindChildById(box, kMessageTextId);
    const HWND ok = test_gui::FindChildById(box, IDOK);
    if (!text || !ok) throw Failure("the message box has no text or no OK button");
    const std::string line = MessageShown(Utf8(Text(text)));
    u.ClickCentre(ok);
    return line;
}

std::string ReadAndClose(User &u, HWND window, const UserPlan &plan, int number) {
    // The number keeps the names apart: with "dll-stanje-3301" the first window is saved as
    // "dll-stanje-3301-1".
    if (!plan.screenshots.empty())
        test_gui::SaveScreenshot(window, plan.screenshots + "-" + std::to_string(number));
    if (plan.dwellMs > 0) Sleep(static_cast<DWORD>(plan.dwellMs));
    const std::wstring caption = Text(window);
    // "#32770" is the system's dialog class, which message boxes have, so their caption plays no
    // part.
    if (test_gui::ClassName(window) == "#32770") return ReadAndCloseMessage(u, window);
    // Matches the start only, because the card number follows, as in "STANJE NA KARTICI 3301".
    if (caption.rfind(L"STANJE NA KARTICI", 0) == 0) return ReadAndCloseState(u, window);
    if (caption == L"PODALJŠANJE KARTICE") return ReadAndAnswerExtension(u, window, plan.extension);
    PostMessageW(window, WM_CLOSE, 0, 0);
    return "window: " + Utf8(caption);
}

}  // namespace

Shown WhileUserWatches(const std::function<void()> &call, const UserPlan &plan) {
    Shown shown;
    std::atomic<bool> returned{false};
    // Taken here because inside the lambda it would name the user's thread, not the one whose
    // windows are watched.
    const DWORD thread = GetCurrentThreadId();
    User user([&](User &u) {
        int number = 0;
        while (!returned) {
            const HWND window = ShownWindow(thread);
            if (!window) {
                Sleep(20);
                continue;
            }
            // A window the user cannot handle is noted and closed all the
            // same: the call must come back whatever it shows.
            try {
                u.Settle();
                // The window may have gone while the user settled; it then gets neither a line nor
                // a number.
                if (!IsWindowVisible(window)) continue;
                shown.lines.push_back(ReadAndClose(u, window, plan, ++number));
                // Without this wait the next pass could find the same window still visible and
                // note it twice.
                u.WaitUntilHidden(window);
            } catch (const std::exception &e) {
                // A reader that throws has added no line, so this one stands in its place.
                shown.lines.push_back(std::string("failure: ") + e.what());
                PostMessageW(window, WM_CLOSE, 0, 0);
                u.WaitUntilHidden(window);
            }
        }
    });
    call();
    // Set only after the call is back, since until then it may open another window that needs an
    // answer.
    returned = true;
    shown.failure = user.Finish();
    return shown;
}

std::string MessageShown(std::string_view text) { return "message: " + std::string(text); }

// Card 3301, "Ana", 12 tokens give "state: STANJE NA KARTICI 3301 | Ana | 12 | 05.06.2001 ---
// 31.12.2002" for those two dates.
std::string StateShown(int32_t card, std::string_view name, int32_t tokens, std::string_view from,
                       std::string_view to) {
    return StateLine("STANJE NA KARTICI " + std::to_string(card), name, std::to_string(tokens), from, to);
}

std::string ExtensionShown(std::string_view from, std::string_view to) {
    return "extension: " + std::string(from) + " | " + std::string(to);
}

}  // namespace dlltest
