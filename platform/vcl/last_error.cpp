/*
 * Puts the failed call, its object and the error number into one rtl::Exception text.
 */
#include "vcl/last_error.h"

#include "rtl/errors.h"

namespace vcl {

void RaiseSystemError(const char *call, const std::string &what, DWORD error) {
    throw rtl::Exception(std::string(call) + " failed (" + what + "): system error " + std::to_string(error));
}

}  // namespace vcl
