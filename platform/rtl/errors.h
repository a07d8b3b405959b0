#pragma once
// Errors raised inside the library. Messages are Windows-1250 text.
#include <stdexcept>
#include <string>

namespace rtl {

// Base of every error the library raises itself; what() is the message the
// host finally receives.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string &message) : std::runtime_error(message) {}
};

// A text that does not convert (a date, a number).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace rtl
