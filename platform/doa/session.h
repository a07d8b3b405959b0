#pragma once
// The session component. Its data is the hosts' session type itself, so a
// session of the library and a host's one read alike. A session of the library
// never logs on: it only shares the open connection of a host's session, and
// it never connects, disconnects, commits, rolls back or changes the
// connection's settings. The logon values are kept as the host gave them and
// never written anywhere.
#include "pelvanto.h"

namespace doa {

class TOracleSession : public ::TOracleSession {
public:
    // Not connected, no logon values, working through OCI8.
    TOracleSession() noexcept;
    TOracleSession(const TOracleSession &) = delete;
    TOracleSession &operator=(const TOracleSession &) = delete;

    // Takes over the master's logon values and then its connection: the OCI8
    // handle (ExternalSVC) from a master connected through OCI8, otherwise the
    // OCI7 one (ExternalLDA). Raises EDatabaseError when the master is not
    // connected, when this session works through OCI7 and the master through
    // OCI8, and when the master is missing or its handle is null.
    void ShareConnection(const ::TOracleSession *master);

    // Sharing is the only way this session connects, so it is shared exactly
    // when it is connected.
    bool Shared() const noexcept { return Connected != 0; }

    // false detaches from the shared connection, which stays open with its
    // transaction untouched. true is allowed only when already connected: the
    // session has no logon of its own.
    void SetConnected(bool connected);

    // The shared connection (an ODBC connection handle), null when detached.
    void *Handle() const noexcept;
};

static_assert(sizeof(TOracleSession) == sizeof(::TOracleSession));

}  // namespace doa
