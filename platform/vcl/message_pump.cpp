/*
 * Takes messages off the thread's queue, offers keys to the form that holds the window, and
 * translates and dispatches the rest. PumpWaiting returns once the queue is empty, while PumpNext
 * blocks for one message. Both report WM_QUIT to the caller instead of dispatching it.
 */
#include "vcl/message_pump.h"

#include <exception>

#include "vcl/forms.h"

namespace vcl {
bool IsFormMessage(MSG &message) noexcept {
    const UINT kind = message.message;
    if ((kind != WM_KEYDOWN && kind != WM_SYSKEYDOWN && kind != WM_SYSCHAR) || !message.hwnd) return false;
    // The key usually goes to a control, so the form is looked up from the top-level window.
    auto *form = dynamic_cast<TForm *>(TargetOf(GetAncestor(message.hwnd, GA_ROOT)));
    if (!form) return false;
    try {
        return form->HandleKey(message);
    } catch (...) {
        form->MessageFailed(std::current_exception());
        // A key whose handler raised counts as taken and is not dispatched as well.
        return true;
    }
}

void HandleQueuedMessage(MSG &message) noexcept {
    if (IsFormMessage(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

std::optional<int> PumpWaiting(const std::function<bool()> &more) {
    MSG message;
    // Asking first means that a refusal leaves the next message in the queue.
    while ((!more || more()) && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
        HandleQueuedMessage(message);
    }
    return std::nullopt;
}

Pumped PumpNext(int &quitCode) {
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW returns -1 on failure, when message holds nothing to handle.
    if (got == -1) return Pumped::Failed;
    if (got == 0) {
        quitCode = static_cast<int>(message.wParam);
        return Pumped::Quit;
    }
    HandleQueuedMessage(message);
    return Pumped::Handled;
}

}  // namespace vcl
