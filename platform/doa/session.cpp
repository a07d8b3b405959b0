/*
 * Lets a session borrow another session's open connection by copying its handle. ShareConnection
 * fills the fields, Handle picks the one matching UseOCI7, and SetConnected(false) only forgets
 * the handles.
 */
#include "doa/session.h"

#include <type_traits>

#include "doa/errors.h"

namespace doa {

static_assert(std::is_standard_layout_v<TOracleSession>);

TOracleSession::TOracleSession() noexcept : ::TOracleSession{} {}

// Copies the logon pointers, not their text, so the master's strings must outlive their use here.
// The connection fields change only after all checks pass, so a failed call keeps the previous
// connection.
void TOracleSession::ShareConnection(const ::TOracleSession *master) {
    if (master == nullptr) throw EDatabaseError("No session to share");
    LogonUsername = master->LogonUsername;
    LogonPassword = master->LogonPassword;
    LogonDatabase = master->LogonDatabase;

    const bool masterOci8 = master->UseOCI7 == 0;
    if (master->Connected == 0) {
        throw EDatabaseError(masterOci8 ? "ExternalSVC only valid when connected through OCI8"
                                        : "ExternalLDA only valid when connected through OCI7");
    }
    if (masterOci8 && UseOCI7 != 0) throw EDatabaseError("ExternalSVC only valid with OCI8");

    void *handle = masterOci8 ? master->ExternalSVC : master->ExternalLDA;
    if (handle == nullptr) {
        throw EDatabaseError(masterOci8 ? "ExternalSVC of the connected session is null"
                                        : "ExternalLDA of the connected session is null");
    }
    ExternalSVC = masterOci8 ? handle : nullptr;
    ExternalLDA = masterOci8 ? nullptr : handle;
    // The session follows its master's mode, since Handle chooses the field by it.
    UseOCI7 = masterOci8 ? 0 : 1;
    Connected = 1;
}

void TOracleSession::SetConnected(bool connected) {
    if (connected) {
        if (Connected == 0) throw EDatabaseError("The session can only share a connection");
        return;
    }
    Connected = 0;
    ExternalSVC = nullptr;
    ExternalLDA = nullptr;
}

void *TOracleSession::Handle() const noexcept {
    if (Connected == 0) return nullptr;
    return UseOCI7 != 0 ? ExternalLDA : ExternalSVC;
}

}  // namespace doa
