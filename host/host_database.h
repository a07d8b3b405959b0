#pragma once
// The host's own database connection: ODBC with autocommit off, so that the
// host owns the transaction in which the library's update runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "doa/bind.h"
#include "doa/odbc.h"
#include "pelvanto.h"
#include "snapshot.h"

namespace host {

// The connection text of the demo database's data source, used when
// PELVANTO_ODBC is not set.
inline constexpr const char *kDefaultConnection = "DSN=Pelvanto";

// PELVANTO_ODBC, or kDefaultConnection.
std::string ConnectionText();

class HostDatabase {
public:
    // Connects by `connection` with autocommit off, client_encoding WIN1250
    // and the session date format `dateFormat` (the setting nls.date_format,
    // by which TO_DATE converts), and commits these settings. Raises
    // doa::EDatabaseError.
    HostDatabase(const std::string &connection, const std::string &dateFormat);
    // Rolls back what is uncommitted and disconnects.
    ~HostDatabase() = default;
    HostDatabase(const HostDatabase &) = delete;
    HostDatabase &operator=(const HostDatabase &) = delete;

    SQLHDBC Handle() const noexcept { return dbc_.get(); }

    // The session for the library: connected, the logon values of this
    // connection (user and database as the driver names them, the password
    // of the connection text; each null when unknown) and the connection in
    // ExternalSVC, or in ExternalLDA for an OCI7 one. Valid while this lives.
    ::TOracleSession Session(bool oci7 = false) const noexcept;

    void Execute(const std::string &sql, const doa::TBindValues &values = {});
    void SetDateFormat(const std::string &dateFormat);
    void Commit();
    void Rollback();
    bool Autocommit() const;

private:
    class Environment : public doa::odbc::Handle {
    public:
        Environment();
    };
    // The connected state of the handle: disconnects, rolling back first.
    class Link {
    public:
        Link(SQLHDBC dbc, const std::string &connection);
        ~Link();
        Link(const Link &) = delete;
        Link &operator=(const Link &) = delete;

    private:
        SQLHDBC dbc_;
    };

    std::optional<std::string> Info(SQLUSMALLINT type) const;

    Environment env_;
    doa::odbc::Handle dbc_;
    Link link_;
    std::optional<std::string> username_, password_, database_;
};

// The card's NCARD rows, in the order the server returns them, with their
// dates in `datePicture` (in the session date format's notation).
std::vector<NcardRow> ReadNcardRows(const HostDatabase &database, int32_t card,
                                    const std::string &datePicture = "DD.MM.YYYY");

}  // namespace host
