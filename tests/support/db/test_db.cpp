/*
 * Opens a test's database connection from the environment, then writes, removes and prints NCARD
 * rows. Session copies the underlying session and puts fixed logon values in the copy. Insert and
 * Delete send parameterised statements through the same db_ and commit nothing themselves, so the
 * caller ends the transaction.
 */
#include "test_db.h"

#include <cstdlib>

#include "doa/errors.h"

namespace testdb {
namespace {

std::string ConnectionFromEnvironment() {
    const char *text = std::getenv("PELVANTO_ODBC");
    // An empty value counts as not set.
    if (text == nullptr || *text == '\0')
        throw doa::EDatabaseError("PELVANTO_ODBC is not set: start the database with tests/db/pg.sh");
    return text;
}

}  // namespace

HostConnection::HostConnection(const std::string &dateFormat)
    : db_(ConnectionFromEnvironment(), dateFormat) {}

::TOracleSession HostConnection::Session(bool oci7) const noexcept {
    ::TOracleSession session = db_.Session(oci7);
    session.LogonUsername = kUsername;
    session.LogonPassword = kPassword;
    session.LogonDatabase = kDatabase;
    return session;
}

void HostConnection::Insert(const NcardRow &row) {
    std::string columns = "NCARD";
    std::string markers = "?";
    doa::TBindValues values{row.Ncard};
    // Skips a value that is not set, so its column is left out of the statement. Names, markers
    // and values grow together, which keeps each marker matched to its value: card 1000 with only
    // IdPlovila 7 gives "(NCARD, ID_PLOVILA) VALUES (?, ?)" with 1000 and 7.
    auto add = [&](const char *column, const char *marker, const auto &value) {
        if (!value) return;
        columns += std::string(", ") + column;
        markers += std::string(", ") + marker;
        values.push_back(*value);
    };
    add("VELJA_OD", "CAST(? AS date)", row.VeljaOd);
    add("VELJA_DO", "CAST(? AS date)", row.VeljaDo);
    add("STEVILO_ZETONOV", "?", row.SteviloZetonov);
    add("ID_PLOVILA", "?", row.IdPlovila);
    add("ID_LASTNIKA", "?", row.IdLastnika);
    add("IME_PRIIMEK", "?", row.ImePriimek);
    db_.Execute("INSERT INTO NCARD (" + columns + ") VALUES (" + markers + ")", values);
}

void HostConnection::Delete(int32_t card) { db_.Execute("DELETE FROM NCARD WHERE NCARD=?", {card}); }

}  // namespace testdb

namespace host {
namespace {

template <class T>
void Print(std::ostream &out, const char *name, const std::optional<T> &value) {
    out << ' ' << name << '=';
    if (value) {
        // The brackets tell an empty text, "[]", from a null.
        out << '[' << *value << ']';
    } else {
        out << "null";
    }
}

}  // namespace

// Declared in the row type's own namespace, so that argument-dependent lookup finds it from the
// test framework.
std::ostream &operator<<(std::ostream &out, const NcardRow &row) {
    out << "NCARD=" << row.Ncard;
    Print(out, "VELJA_OD", row.VeljaOd);
    Print(out, "VELJA_DO", row.VeljaDo);
    Print(out, "STEVILO_ZETONOV", row.SteviloZetonov);
    Print(out, "ID_PLOVILA", row.IdPlovila);
    Print(out, "ID_LASTNIKA", row.IdLastnika);
    Print(out, "IME_PRIIMEK", row.ImePriimek);
    return out;
}

}  // namespace host
