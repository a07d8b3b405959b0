#pragma once
// The logon component: it would ask for a user name and password and log its
// session on. The library keeps one in its data module and never uses it.
#include "doa/session.h"

namespace doa {

class TOracleLogon {
public:
    explicit TOracleLogon(TOracleSession *session = nullptr) noexcept : Session(session) {}

    TOracleSession *Session;
};

}  // namespace doa
