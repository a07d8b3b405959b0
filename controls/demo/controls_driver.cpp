/*
 * Operates the controls of a window in another process: input goes out as posted messages, and
 * texts and states come back through sent messages with a time limit. FindWindow must run first,
 * since it fills the window handles and the thread id that the other methods use. The input
 * methods post their messages and then call Settle, so a caller can read the result as soon as
 * they return. Whatever cannot be found, or does not happen in time, raises Failure.
 */
#include "controls_driver.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "test_gui.h"
#include "vcl/window.h"

namespace controlsdrive {
namespace {

constexpr UINT kAnswerMs = 5000;
constexpr auto kPatience = std::chrono::seconds(20);
// The value edit's text limits that serve as markers (an edit keeps at most 32766).
constexpr unsigned kFirstMarker = 20000, kLastMarker = 32000;

bool WaitFor(const std::function<bool()> &condition) { return test_gui::WaitFor(condition, kPatience); }

// A plain SendMessage would block for as long as the program does. The time limit and the check
// for a hung window turn that into a Failure.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &result))
        throw Failure("the program does not answer");
    return static_cast<LRESULT>(result);
}

std::vector<HWND> ChildrenOf(HWND parent) { return vcl::ChildWindows(parent); }

BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> TopLevelOf(DWORD process) {
    std::vector<HWND> all, found;
    EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&all));
    for (HWND window : all) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process && IsWindowVisible(window)) found.push_back(window);
    }
    return found;
}

LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

RECT BoundsOf(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

void SortTopToBottom(std::vector<HWND> &windows) {
    std::sort(windows.begin(), windows.end(), [](HWND a, HWND b) { return BoundsOf(a).top < BoundsOf(b).top; });
}

// Builds the lParam that Windows gives a real key message: repeat count 1 in the low word, the
// scan code from bit 16, the extended flag in bit 24, and bits 30 and 31 set for a key going up.
// Delete, scan code 0x53, gives 0x01530001 down and 0xC1530001 up.
LPARAM KeyData(UINT virtualKey, bool up) {
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    bool extended = false;
    // These keys share their scan codes with the numeric keypad; the extended flag tells the two
    // apart.
    switch (virtualKey) {
        case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
            extended = true;
            break;
        default:
            break;
    }
    return static_cast<LPARAM>(1u | (scan << 16) | (extended ? 1u << 24 : 0u) | (up ? 3u << 30 : 0u));
}

const wchar_t *const kMainCaption = L"Pelvanto date controls";

}  // namespace

std::wstring Text(HWND window) {
    const LRESULT length = Ask(window, WM_GETTEXTLENGTH);
    // One place more than the length, for the terminating null that WM_GETTEXT writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The text may change between the two messages, so the count really copied decides, held
    // within the length first asked for.
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

std::string Utf8(const std::wstring &text) {
    // With -1 as the length the terminating null is converted and counted too; the last resize
    // drops it. A failed conversion gives an empty string.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(length > 0 ? static_cast<size_t>(length) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    return utf8;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

HWND ChildWithText(HWND parent, const std::wstring &text) {
    for (HWND child : ChildrenOf(parent))
        if (Text(child) == text) return child;
    return nullptr;
}

Driver::Driver(DWORD process) : process_(process), marker_(kFirstMarker) {}

ControlsWindow Driver::FindWindow() {
    HWND main = nullptr;
    const bool came = WaitFor([&] {
        for (HWND window : TopLevelOf(process_))
            if (Text(window) == kMainCaption) main = window;
        return main != nullptr;
    });
    if (!came) throw Failure("no window \"Pelvanto date controls\" came");
    // Focus needs the thread that owns the window, because GetGUIThreadInfo works by thread.
    thread_ = GetWindowThreadProcessId(main, nullptr);

    ControlsWindow found;
    found.window = main;
    std::vector<HWND> dateEdits, writable, readouts, comboBoxes, listBoxes;
    for (HWND child : ChildrenOf(main)) {
        const std::wstring name = ClassOf(child);
        // The read-only style tells the date edits from the value edit, and the parent test leaves
        // out an edit that sits inside another control.
        if (name == L"Edit" && GetParent(child) == main)
            ((StyleOf(child) & ES_READONLY) ? dateEdits : writable).push_back(child);
        else if (name == L"TLabel" && Text(child).rfind(L"Text=[", 0) == 0)
            readouts.push_back(child);
        else if (name == L"ComboBox")
            comboBoxes.push_back(child);
        else if (name == L"ListBox")
            listBoxes.push_back(child);
    }
    // The counts must match exactly, as the code below takes the controls by index.
    if (dateEdits.size() != 2) throw Failure("the window should have two read-only EDITs");
    if (writable.size() != 1) throw Failure("the window should have one writable EDIT");
    if (readouts.size() != 2) throw Failure("the window should have two read-out labels");
    if (comboBoxes.size() != 1 || listBoxes.size() != 1)
        throw Failure("the window should have one drop-down list and one list box");
    // Both lists are sorted the same way, so index 0 is the upper edit in one and its read-out in
    // the other.
    SortTopToBottom(dateEdits);
    SortTopToBottom(readouts);
    found.upper = dateEdits[0];
    found.lower = dateEdits[1];
    found.upperReadout = readouts[0];
    found.lowerReadout = readouts[1];
    found.value = writable[0];
    found.dialogType = comboBoxes[0];
    found.events = listBoxes[0];

    // The outcome: the label on the dialog buttons' row, right of "QueryInput".
    window_ = found;
    const HWND query = Button(L"QueryInput");
    const RECT row = BoundsOf(query);
    for (HWND child : ChildrenOf(main)) {
        const RECT at = BoundsOf(child);
        if (ClassOf(child) == L"TLabel" && at.left >= row.right && at.top >= row.top && at.top < row.bottom)
            found.outcome = child;
    }
    if (!found.outcome) throw Failure("no outcome label right of \"QueryInput\"");
    window_ = found;
    return found;
}

HWND Driver::Button(const std::wstring &caption) const {
    for (HWND child : ChildrenOf(window_.window)) {
        const LONG_PTR type = StyleOf(child) & BS_TYPEMASK;
        // Group boxes and radio buttons have the window class "Button" too; the style type keeps
        // them out.
        const bool button = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_AUTOCHECKBOX;
        if (ClassOf(child) == L"Button" && button && Text(child) == caption) return child;
    }
    throw Failure("no button " + Utf8(caption));
}

std::optional<HWND> Driver::OtherWindow() const {
    for (HWND window : TopLevelOf(process_))
        if (window != window_.window) return window;
    return std::nullopt;
}

HWND Driver::WaitForWindow(const std::wstring &classOrCaption) {
    HWND found = nullptr;
    const bool came = WaitFor([&] {
        for (HWND window : TopLevelOf(process_))
            if (window != window_.window && (ClassOf(window) == classOrCaption || Text(window) == classOrCaption))
                found = window;
        return found != nullptr;
    });
    if (!came) throw Failure("no window " + Utf8(classOrCaption) + " came");
    Settle();
    return found;
}

void Driver::WaitUntilGone(HWND window) {
    // A window that is hidden but not destroyed counts as gone.
    if (!WaitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); }))
        throw Failure("a window stayed open");
    Settle();
}

void Driver::Post(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PostMessageW(target, message, wParam, lParam)) throw Failure("cannot post to the program's window");
}

void Driver::Settle() {
    for (int round = 0; round < 2; ++round) {
        // A new number each time, so that the limit left by an earlier round cannot pass for this
        // one: the first call uses 20001 and 20002. After 32000 it starts again at 20000.
        marker_ = marker_ >= kLastMarker ? kFirstMarker : marker_ + 1;
        const unsigned marker = marker_;
        Post(window_.value, EM_SETLIMITTEXT, marker, 0);
        // The limit is polled because a sent message can overtake posted ones; an answer alone
        // would not show that the queue has been worked through.
        if (!WaitFor([&] { return static_cast<unsigned>(Ask(window_.value, EM_GETLIMITTEXT)) == marker; }))
            throw Failure("the program did not handle its messages");
    }
}

void Driver::Key(HWND target, UINT virtualKey) {
    Post(target, WM_KEYDOWN, virtualKey, KeyData(virtualKey, false));
    Post(target, WM_KEYUP, virtualKey, KeyData(virtualKey, true));
    Settle();
}

void Driver::KeyToFocus(UINT virtualKey) {
    // The focus is looked up at the moment of the call, so the key follows wherever earlier input
    // moved it.
    const HWND focus = Focus();
    if (!focus) throw Failure("no window of the program has the focus");
    Key(focus, virtualKey);
}

void Driver::Type(HWND target, const std::wstring &characters) {
    // WM_CHAR is posted without a key down, so the target's key-down handling does not run for
    // these characters.
    for (wchar_t character : characters) Post(target, WM_CHAR, character, 1);
    Settle();
}

void Driver::ClickButton(HWND button) {
    // Posted, not sent: a button that opens a modal window would hold a sent click until that
    // window closes.
    Post(button, BM_CLICK, 0, 0);
    Settle();
}

void Driver::Click(HWND target, POINT point) {
    const LPARAM at = MAKELPARAM(point.x, point.y);
    Post(target, WM_MOUSEMOVE, 0, at);
    Post(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Post(target, WM_LBUTTONUP, 0, at);
    Settle();
}

void Driver::EnterValue(const std::wstring &text) {
    Post(window_.value, EM_SETSEL, 0, -1);
    // Backspace removes the selected text first, so an empty new text leaves the edit empty. The
    // Settle in Type covers these two posts as well.
    Post(window_.value, WM_CHAR, VK_BACK, 1);
    Type(window_.value, text);
}

void Driver::PickDialogType(const std::wstring &name) {
    const LRESULT count = Ask(window_.dialogType, CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[64] = L"";
        // The buffer holds 63 characters and the null; a longer item would overrun it and is
        // passed over.
        if (Ask(window_.dialogType, CB_GETLBTEXTLEN, i) >= 63) continue;
        Ask(window_.dialogType, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        if (name == item) {
            // CB_SETCURSEL sends the list's owner no CBN_SELCHANGE, so the pick shows only when
            // the selection is read.
            Post(window_.dialogType, CB_SETCURSEL, i, 0);
            Settle();
            return;
        }
    }
    throw Failure("the drop-down list has no item " + Utf8(name));
}

HWND Driver::Focus() const {
    // GetFocus sees only the calling thread's own input queue, hence the query by thread. The
    // result is null when the query fails or no window has the focus.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(thread_, &info)) return nullptr;
    return info.hwndFocus;
}

std::pair<DWORD, DWORD> Driver::Selection(HWND edit) const {
    // EM_GETSEL packs start and end into the two words of its result, which is enough for the text
    // limits used here.
    const LRESULT both = Ask(edit, EM_GETSEL);
    return {LOWORD(both), HIWORD(both)};
}

std::vector<std::wstring> Driver::Events() const {
    std::vector<std::wstring> lines;
    const LRESULT count = Ask(window_.events, LB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = Ask(window_.events, LB_GETTEXTLEN, i);
        // A negative length is the list box's error value; that line is left out.
        if (length < 0) continue;
        std::wstring line(static_cast<size_t>(length) + 1, L'\0');
        Ask(window_.events, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
        line.resize(static_cast<size_t>(length));
        lines.push_back(line);
    }
    return lines;
}

}  // namespace controlsdrive
