/*
 * Finds windows and reads their texts, places, focus and selection. The searches wrap a C++
 * callable in an Enumeration, whose address travels through the Windows enumeration call to Each.
 * A callable that returns true stops the walk and leaves its window in found; one that returns
 * false moves on, which CountWindows uses to visit everything. Texts pass between UTF-16 and UTF-8
 * through Wide and Utf8.
 */
#include "test_gui.h"

#include <commctrl.h>

namespace test_gui {
namespace {

// EnumWindows and friends with a C++ callable; nothing escapes into Windows.
template <class Visit>
struct Enumeration {
    Visit visit;
    HWND found = nullptr;
    static BOOL CALLBACK Each(HWND window, LPARAM self) noexcept {
        auto *enumeration = reinterpret_cast<Enumeration *>(self);
        try {
            if (!enumeration->visit(window)) return TRUE;
            enumeration->found = window;
            return FALSE;
        } catch (...) {
            // An exception ends the walk with found still null, so a search reports it as no
            // match.
            return FALSE;
        }
    }
};

// EnumChildWindows goes through all descendants, not just direct children.
template <class Visit>
HWND FirstChild(HWND parent, Visit visit) {
    Enumeration<Visit> enumeration{visit};
    EnumChildWindows(parent, &Enumeration<Visit>::Each, reinterpret_cast<LPARAM>(&enumeration));
    return enumeration.found;
}

}  // namespace

std::wstring Wide(std::string_view utf8) {
    // The first call only measures. With an explicit size no terminator is counted, and empty
    // input gives length 0 and an empty string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

std::string Utf8(std::wstring_view text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

std::wstring Text(HWND window) {
    DWORD_PTR length = 0;
    // The timeout keeps a hung window thread from blocking the caller for good.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        throw Failure("the window did not give its text");
    // WM_GETTEXT needs room for a terminator but does not count it in its result: "OK" has length
    // 2, takes a buffer of 3 and is cut back to 2.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        5000, &copied);
    text.resize(copied);
    return text;
}

std::string ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return Utf8(name);
}

HWND FindTopLevel(std::wstring_view captionOrClass) {
    const std::string wanted = Utf8(captionOrClass);
    auto matches = [&](HWND window) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        // The process test comes first, so that no text is requested from windows of other
        // programs.
        return process == GetCurrentProcessId() && IsWindowVisible(window) &&
               (Text(window) == captionOrClass || ClassName(window) == wanted);
    };
    Enumeration<decltype(matches)> enumeration{matches};
    EnumWindows(&Enumeration<decltype(matches)>::Each, reinterpret_cast<LPARAM>(&enumeration));
    return enumeration.found;
}

HWND FindChild(HWND parent, std::wstring_view text) {
    return FirstChild(parent, [&](HWND window) { return Text(window) == text; });
}

HWND FindChildById(HWND parent, int id) {
    return FirstChild(parent, [&](HWND window) { return GetDlgCtrlID(window) == id; });
}

RECT BoundsOnParent(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // Converts both corners at once. With the parent's client area starting at screen (100, 200),
    // a child at (110, 220) to (190, 245) becomes (10, 20) to (90, 45).
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

int CountWindows(DWORD threadId) {
    int count = 0;
    auto countTree = [&](HWND window) {
        ++count;
        // The inner walk covers the whole subtree, so the outer one needs only top-level windows.
        // A form with a panel that holds two buttons counts 1 + 3 = 4.
        FirstChild(window, [&](HWND) {
            ++count;
            return false;
        });
        return false;
    };
    Enumeration<decltype(countTree)> enumeration{countTree};
    EnumThreadWindows(threadId, &Enumeration<decltype(countTree)>::Each, reinterpret_cast<LPARAM>(&enumeration));
    return count;
}

std::pair<DWORD, DWORD> EditSelection(HWND edit) {
    DWORD start = 0, end = 0;
    // The positions come through the pointers, since the message's return value has only 16 bits
    // for each.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

std::optional<std::wstring> TooltipText(HWND tool) {
    std::optional<std::wstring> text;
    auto watches = [&](HWND window) {
        // Tooltips are top-level windows, so the thread's enumeration below reaches them.
        if (ClassName(window) != "tooltips_class32") return false;
        const LRESULT count = SendMessageW(window, TTM_GETTOOLCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            TTTOOLINFOW info{};
            info.cbSize = sizeof info;
            if (!SendMessageW(window, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&info))) continue;
            // Matches a tool registered by its window handle; one registered under a number of its
            // own is passed over.
            if (info.uId != reinterpret_cast<UINT_PTR>(tool)) continue;
            wchar_t buffer[512] = {};
            // The enumerated entry identifies the tool for the next message, which fills this
            // buffer with at most 511 characters and a terminator.
            info.lpszText = buffer;
            SendMessageW(window, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&info));
            text = buffer;
            return true;
        }
        return false;
    };
    Enumeration<decltype(watches)> enumeration{watches};
    EnumThreadWindows(GetWindowThreadProcessId(tool, nullptr), &Enumeration<decltype(watches)>::Each,
                      reinterpret_cast<LPARAM>(&enumeration));
    return text;
}

}  // namespace test_gui
