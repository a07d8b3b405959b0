/*
 * Gives the database tests a real ODBC connection that plays the host program, plus helpers to
 * insert, read and delete NCARD rows on it. The constructor connects, turns autocommit off and
 * sets the encoding and date format; Session then hands out the connection handle for code under
 * test to share. Helpers and tested code therefore work in one transaction, which lasts until
 * Commit, Rollback or destruction. Failed ODBC calls are reported through Check.
 */
#include "test_db.h"

#include <cstdlib>

#include "doa/errors.h"
#include "doa/odbc.h"

namespace testdb {
namespace {

using doa::odbc::Check;

// Constructing the statement runs it; the object is dropped at once because no result is needed.
void Run(void *dbc, const std::string &sql, const doa::TBindValues &values = {}) {
    doa::odbc::Statement statement(dbc, sql, values);
}

std::optional<int32_t> ToInt(const std::optional<std::string> &text) {
    if (!text) return std::nullopt;
    return static_cast<int32_t>(std::strtol(text->c_str(), nullptr, 10));
}

// Brackets make outer blanks visible and keep an empty text, printed as [], apart from null.
template <class T>
void Print(std::ostream &out, const char *name, const std::optional<T> &value) {
    out << ' ' << name << '=';
    if (value) {
        out << '[' << *value << ']';
    } else {
        out << "null";
    }
}

}  // namespace

// GoogleTest prints rows through this operator when a comparison fails.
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

HostConnection::HostConnection(const std::string &dateFormat) {
    const char *text = std::getenv("PELVANTO_ODBC");
    if (text == nullptr || *text == '\0') {
        throw doa::EDatabaseError("PELVANTO_ODBC is not set: start the database with tests/db/pg.sh");
    }
    // The destructor does not run for an object whose constructor throws, so the handler has to
    // free whatever was acquired so far.
    try {
        Check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_), SQL_HANDLE_ENV, SQL_NULL_HANDLE,
              "SQLAllocHandle");
        // ODBC requires the version to be set on the environment before a connection handle is
        // allocated from it.
        Check(SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
              SQL_HANDLE_ENV, env_, "SQLSetEnvAttr");
        // Errors are read from the environment, since there is no connection handle to ask yet.
        Check(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), SQL_HANDLE_ENV, env_, "SQLAllocHandle");
        // A copy is needed because SQLDriverConnect takes a non-const buffer.
        std::string connection = text;
        SQLCHAR completed[1024];
        SQLSMALLINT length = 0;
        Check(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR *>(connection.data()), SQL_NTS,
                               completed, sizeof completed, &length, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, dbc_, "SQLDriverConnect");
        // Set as soon as the connection exists, so that a failure in the steps below still
        // disconnects.
        connected_ = true;
        Check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_HANDLE_DBC, dbc_, "SQLSetConnectAttr");
        Execute("SET client_encoding TO 'WIN1250'");
        SetDateFormat(dateFormat);
        // PostgreSQL undoes a SET when its transaction rolls back. Without this commit, the first
        // Rollback of a test would take the encoding and the date format with it.
        Commit();
    } catch (...) {
        Release();
        throw;
    }
}

HostConnection::~HostConnection() { Release(); }

// The order matters: ODBC refuses to disconnect while a transaction is open, and a connection
// handle must be freed before its environment. Return codes are ignored because this also runs
// during unwinding. Clearing the handles makes a second call do nothing.
void HostConnection::Release() noexcept {
    if (connected_) {
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        SQLDisconnect(dbc_);
        connected_ = false;
    }
    if (dbc_ != nullptr) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    if (env_ != nullptr) SQLFreeHandle(SQL_HANDLE_ENV, env_);
    dbc_ = env_ = nullptr;
}

::TOracleSession HostConnection::Session(bool oci7) const noexcept {
    ::TOracleSession session{};
    // Only the handle of the chosen kind is filled in; the other stays null from the value
    // initialisation. The struct does not own the handle, so it must not be used after this object
    // is gone.
    session.LogonUsername = kUsername;
    session.LogonPassword = kPassword;
    session.LogonDatabase = kDatabase;
    session.Connected = 1;
    session.UseOCI7 = oci7 ? 1 : 0;
    (oci7 ? session.ExternalLDA : session.ExternalSVC) = dbc_;
    return session;
}

void HostConnection::Execute(const std::string &sql) { Run(dbc_, sql); }

void HostConnection::SetDateFormat(const std::string &dateFormat) {
    // A plain SET takes no bind parameters, but set_config does. The false makes the setting last
    // for the session instead of the current transaction.
    Run(dbc_, "SELECT set_config('nls.date_format', ?, false)", {dateFormat});
}

// Leaves empty fields out of the statement. A row with only Ncard 1004 and IdPlovila 5 gives
// "INSERT INTO NCARD (NCARD, ID_PLOVILA) VALUES (?, ?)" with the values 1004 and 5.
void HostConnection::Insert(const NcardRow &row) {
    std::string columns = "NCARD";
    std::string markers = "?";
    doa::TBindValues values{row.Ncard};
    // Columns, markers and values must grow together, or a value would end up under the wrong
    // column.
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
    Run(dbc_, "INSERT INTO NCARD (" + columns + ") VALUES (" + markers + ")", values);
}

// Dates come back as YYYY-MM-DD whatever date format the session has, so they compare directly
// with the texts in NcardRow. There is no ORDER BY, so the order of several rows with one number
// is up to the server.
std::vector<NcardRow> HostConnection::Read(int32_t card) {
    doa::odbc::Statement statement(
        dbc_,
        "SELECT NCARD, to_char(VELJA_OD, 'YYYY-MM-DD'), to_char(VELJA_DO, 'YYYY-MM-DD'), "
        "STEVILO_ZETONOV, ID_PLOVILA, ID_LASTNIKA, IME_PRIIMEK FROM NCARD WHERE NCARD=?",
        {card});
    std::vector<NcardRow> rows;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement.get());
        // The end of the rows is not an error and has to be sorted out before Check sees the code.
        if (rc == SQL_NO_DATA) break;
        statement.Check(rc, "SQLFetch");
        auto column = [&](SQLUSMALLINT c) { return doa::odbc::ReadText(statement, c); };
        NcardRow row;
        row.Ncard = ToInt(column(1)).value_or(0);
        row.VeljaOd = column(2);
        row.VeljaDo = column(3);
        row.SteviloZetonov = ToInt(column(4));
        row.IdPlovila = ToInt(column(5));
        row.IdLastnika = ToInt(column(6));
        row.ImePriimek = column(7);
        rows.push_back(row);
    }
    return rows;
}

void HostConnection::Delete(int32_t card) {
    Run(dbc_, "DELETE FROM NCARD WHERE NCARD=?", {card});
}

void HostConnection::Commit() {
    Check(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT), SQL_HANDLE_DBC, dbc_, "SQLEndTran");
}

void HostConnection::Rollback() {
    Check(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK), SQL_HANDLE_DBC, dbc_, "SQLEndTran");
}

// Asks the driver instead of remembering the setting, so a change made by code that shares the
// handle is noticed.
bool HostConnection::Autocommit() const {
    SQLUINTEGER value = 0;
    Check(SQLGetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, &value, sizeof value, nullptr), SQL_HANDLE_DBC,
          dbc_, "SQLGetConnectAttr");
    return value == SQL_AUTOCOMMIT_ON;
}

}  // namespace testdb
