#pragma once
// Errors of the data access layer.
#include <string>
#include <utility>

#include "rtl/errors.h"

namespace doa {

// A failed session or data set operation. For an error the driver reported,
// the message is the driver's diagnostic text and State() its SQLSTATE; for
// the layer's own errors State() is empty.
class EDatabaseError : public rtl::Exception {
public:
    explicit EDatabaseError(const std::string &message, std::string state = {})
        : rtl::Exception(message), state_(std::move(state)) {}

    const std::string &State() const noexcept { return state_; }

private:
    std::string state_;
};

}  // namespace doa
