#pragma once
// The user of the scripted round: a thread that watches the library's
// windows on the host's thread, saves a picture of each, reads its texts and
// answers it as a user would, by messages posted to its controls.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

namespace host {

enum class WindowKind { State, Extension, Message, Other };

enum class Answer {
    ClickZapriPanel,  // the state window's "ZAPRI" panel
    PressEscape,
    ClickPotrdi,      // the extension window's "Potrdi" button
    ClickZapri,       // its "Zapri" button
    CloseMessage,     // the message box's button
    CloseWindow,      // WM_CLOSE, for a window nobody expected
};

struct Expected {
    WindowKind kind;
    Answer answer;
};

struct SeenWindow {
    WindowKind kind = WindowKind::Other;
    std::string caption;             // Windows-1250
    std::vector<std::string> texts;  // the texts of its child windows, Windows-1250
    std::wstring picture;            // the saved picture, empty when saving failed
    std::string answer;              // what the driver did
    bool expected = false;           // it was the next expected window
    bool closed = false;             // it went away after the answer
};

class WindowDriver {
public:
    // Watches the visible top-level windows of `thread` other than `own`
    // and saves their pictures into `folder`.
    WindowDriver(DWORD thread, HWND own, std::wstring folder);
    ~WindowDriver();
    WindowDriver(const WindowDriver &) = delete;
    WindowDriver &operator=(const WindowDriver &) = delete;

    // The windows the next call should show, in order, and a short name for
    // the pictures' file names. A window that is not the next expected one
    // is answered as a user leaves it (the close panel, "Zapri", the
    // message box's button) and counts as unexpected.
    void Expect(std::vector<Expected> windows, std::string step);
    // The windows seen since Expect; `missing` is how many expected ones did
    // not come.
    std::vector<SeenWindow> Finish(std::size_t &missing);

private:
    void Watch() noexcept;
    void Handle(HWND window);

    DWORD thread_;
    HWND own_;
    std::wstring folder_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Expected> expected_;  // guarded by mutex_, as are the next four
    std::size_t next_ = 0;            // the next expected window
    std::string step_;
    std::vector<SeenWindow> seen_;
    bool busy_ = false;               // a window is being answered
    int pictures_ = 0;                // watcher thread only, as is handled_
    std::vector<HWND> handled_;
    std::thread watcher_;
};

std::string KindName(WindowKind kind);

}  // namespace host
