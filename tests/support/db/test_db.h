#pragma once
// A test host's own database connection, opened by the connection text in
// PELVANTO_ODBC (written by pg.sh), with helpers for NCARD rows.
//
// Every test program shares one server; each keeps to card numbers of its own:
//   doa_test                    1000 .. 1999
//   udm_test                    2000 .. 2999
//   tests of Pelvanto.dll       3000 .. 3999
//   tests of the demo host      4000 .. 4999
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host_database.h"
#include "pelvanto.h"
#include "snapshot.h"

namespace testdb {

// Logon values the test host puts into its session.
inline constexpr const char *kUsername = "pelvanto";
inline constexpr const char *kPassword = "Gesl0-Ne-Kazi";
inline constexpr const char *kDatabase = "pelvanto";

// An NCARD row; here dates read as "YYYY-MM-DD", text in Windows-1250.
using NcardRow = host::NcardRow;

// The test host's connection: the host's own, opened by PELVANTO_ODBC, with a
// session that carries fixed logon values and helpers for NCARD rows.
class HostConnection {
public:
    // Connects with autocommit off, client_encoding WIN1250 and the session
    // date format `dateFormat` (the setting nls.date_format). Raises
    // doa::EDatabaseError, also when PELVANTO_ODBC is not set.
    explicit HostConnection(const std::string &dateFormat = "DD.MM.YYYY");

    void *Handle() const noexcept { return db_.Handle(); }  // SQLHDBC

    // The host session of this connection: connected, with the logon values
    // above and the handle in ExternalSVC, or in ExternalLDA for an OCI7 one.
    ::TOracleSession Session(bool oci7 = false) const noexcept;

    void Execute(const std::string &sql) { db_.Execute(sql); }
    void SetDateFormat(const std::string &dateFormat) { db_.SetDateFormat(dateFormat); }
    void Insert(const NcardRow &row);
    // The card's rows in the order the server returns them.
    std::vector<NcardRow> Read(int32_t card) { return host::ReadNcardRows(db_, card, "YYYY-MM-DD"); }
    void Delete(int32_t card);
    void Commit() { db_.Commit(); }
    void Rollback() { db_.Rollback(); }
    bool Autocommit() const { return db_.Autocommit(); }

private:
    host::HostDatabase db_;
};

}  // namespace testdb

namespace host {
// How test failures print a row.
std::ostream &operator<<(std::ostream &out, const NcardRow &row);
}  // namespace host
