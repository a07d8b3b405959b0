#pragma once
// An error that ends a card tool run: its message and the exit code.
#include <stdexcept>
#include <string>

namespace tools {

inline constexpr int kUsageError = 1;     // no argument, a bad fault setting
inline constexpr int kCardError = 2;      // the virtual card is damaged or cannot be stored
inline constexpr int kHandoverError = 3;  // the hand-over file is missing, broken or cannot be written

class ToolError : public std::runtime_error {
public:
    ToolError(int code, const std::string &message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

}  // namespace tools
