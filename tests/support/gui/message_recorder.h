#pragma once
// A recorder of what happens to windows, in order, in the style of Wine's
// comctl32 message tests (dlls/comctl32/tests/msg.h): the messages a window
// receives, each noted when it arrives and again when its handling returns,
// with the events a test's handlers add in between. A test then compares the
// whole sequence, e.g. "WM_KEYDOWN 39", "OnKeyDown at 0-0",
// "WM_KEYDOWN 39 done at 1-1": the handler ran first, then the window moved
// the caret. Used on the windows' own thread.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_gui {

class MessageRecorder {
public:
    // What the window shows when a message's handling returns (the caret of
    // an edit, say), noted after " done".
    using State = std::function<std::string(HWND)>;

    MessageRecorder() = default;
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    // Notes the given messages of the window from now on, before any other
    // handler of the window sees them.
    void Watch(HWND window, std::vector<UINT> messages, State state = nullptr);
    // An event of the test's own (a handler that ran).
    void Add(std::string entry);
    const std::vector<std::string> &Sequence() const { return sequence_; }

private:
    struct Watched {
        MessageRecorder *recorder;
        HWND window;
        std::vector<UINT> messages;
        State state;
    };
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR data) noexcept;

    std::vector<std::unique_ptr<Watched>> watched_;
    std::vector<std::string> sequence_;
};

// "WM_KEYDOWN", "WM_CHAR", ... for the messages the tests watch; else the
// number in hex.
std::string MessageName(UINT message);

}  // namespace test_gui
