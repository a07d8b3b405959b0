#pragma once
// The standard message box.
#include <exception>
#include <string>

namespace vcl {

// Shows the text (Windows-1250) in a modal box with one OK button, captioned
// with the application's title; the thread's other windows are disabled
// until the user closes it.
void ShowMessage(const std::string &text);

// Shows the text of an error that a handler raised in the same box.
void ShowException(std::exception_ptr error) noexcept;

}  // namespace vcl
