#pragma once
// The one message pump of every loop of the library (the application's, the
// modal loop, the card tool wait) and of the programs built on it. Each
// message goes first to the form layer's key handling (Tab, Enter, Escape,
// accelerators, KeyPreview: TForm::HandleKey on the form that holds the
// window); what that does not take is translated and dispatched.
#include <functional>
#include <optional>

#include <windows.h>

namespace vcl {

// Hands a key message to the form it is meant for, if any (see
// TForm::HandleKey); whether the form took it. An error raised there goes to
// that form, as one raised in any of its handlers does.
bool IsFormMessage(MSG &message) noexcept;

// Hands one message taken off the queue to the form's key handling, else
// translates and dispatches it.
void HandleQueuedMessage(MSG &message) noexcept;

// Handles the messages waiting now, until the queue is empty or `more`
// (asked before each one) says no. A WM_QUIT taken off ends it and gives its
// exit code; the caller posts it again or keeps it for later.
std::optional<int> PumpWaiting(const std::function<bool()> &more = nullptr);

enum class Pumped { Handled, Quit, Failed };

// Waits for the next message and handles it. On WM_QUIT its exit code is
// left in `quitCode`; Failed when GetMessageW fails.
Pumped PumpNext(int &quitCode);

}  // namespace vcl
