/*
 * Opens an ODBC connection in manual-commit mode, sets up its session, runs statements on it and
 * reads NCARD rows. The environment, the connection handle and the link are built in that order
 * and torn down in reverse, so the link still has a live handle to roll back and disconnect. ODBC
 * results go through Check, except in the Link destructor and in Info, which turns a failure into
 * no value. Session lends out pointers into strings stored in the object.
 */
#include "host_database.h"

#include <cstdlib>

#include "connection_text.h"
#include "rtl/strtoint.h"

namespace host {

using doa::odbc::Check;

std::string ConnectionText() {
    // A variable that is set but empty counts as unset.
    const char *text = std::getenv("PELVANTO_ODBC");
    return text != nullptr && *text != '\0' ? text : kDefaultConnection;
}

HostDatabase::Environment::Environment() : Handle(SQL_HANDLE_ENV, SQL_HANDLE_ENV, SQL_NULL_HANDLE) {
    // ODBC wants the version set before a connection handle is allocated on the environment; env_
    // is built before dbc_, so that holds.
    Check(SQLSetEnvAttr(get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          "SQLSetEnvAttr");
}

HostDatabase::Link::Link(SQLHDBC dbc, const std::string &connection) : dbc_(dbc) {
    std::string text = connection;  // the driver manager takes a non-const buffer
    SQLCHAR completed[1024];
    SQLSMALLINT length = 0;
    // With NOPROMPT an incomplete connection text fails here instead of opening a driver dialog.
    doa::odbc::Check(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR *>(text.data()), SQL_NTS, completed,
                                      sizeof completed, &length, SQL_DRIVER_NOPROMPT),
                     SQL_HANDLE_DBC, dbc_, "SQLDriverConnect");
}

HostDatabase::Link::~Link() {
    // ODBC refuses to disconnect while a transaction is open, so the rollback comes first. Neither
    // result is checked, as a destructor must not throw.
    SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
    SQLDisconnect(dbc_);
}

HostDatabase::HostDatabase(const std::string &connection, const std::string &dateFormat)
    : dbc_(SQL_HANDLE_DBC, SQL_HANDLE_ENV, env_.get()), link_(dbc_.get(), connection) {
    dbc_.Check(SQLSetConnectAttr(dbc_.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
               "SQLSetConnectAttr");
    Execute("SET client_encoding TO 'WIN1250'");
    SetDateFormat(dateFormat);
    // PostgreSQL undoes session settings made in a transaction that is rolled back; without this
    // commit the first Rollback would take the encoding and the date format with it.
    Commit();
    username_ = Info(SQL_USER_NAME);
    database_ = Info(SQL_DATABASE_NAME);
    password_ = ConnectionValue(connection, "PWD");
}

std::optional<std::string> HostDatabase::Info(SQLUSMALLINT type) const {
    char value[256] = "";
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetInfo(dbc_.get(), type, value, sizeof value, &length);
    // A name over 255 characters arrives cut, with SQL_SUCCESS_WITH_INFO, and is accepted that
    // way.
    if ((rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) || value[0] == '\0') return std::nullopt;
    return std::string(value);
}

::TOracleSession HostDatabase::Session(bool oci7) const noexcept {
    const auto text = [](const std::optional<std::string> &value) { return value ? value->c_str() : nullptr; };
    ::TOracleSession session{};
    session.LogonUsername = text(username_);
    session.LogonPassword = text(password_);
    session.LogonDatabase = text(database_);
    session.Connected = 1;
    session.UseOCI7 = oci7 ? 1 : 0;
    (oci7 ? session.ExternalLDA : session.ExternalSVC) = dbc_.get();
    return session;
}

void HostDatabase::Execute(const std::string &sql, const doa::TBindValues &values) {
    doa::odbc::Statement statement(dbc_.get(), sql, values);
}

void HostDatabase::SetDateFormat(const std::string &dateFormat) {
    // PostgreSQL's SET takes no bound parameter, but set_config does. The false makes the setting
    // outlast the transaction, provided that it commits.
    Execute("SELECT set_config('nls.date_format', ?, false)", {dateFormat});
}

void HostDatabase::Commit() { dbc_.Check(SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), SQL_COMMIT), "SQLEndTran"); }

void HostDatabase::Rollback() { dbc_.Check(SQLEndTran(SQL_HANDLE_DBC, dbc_.get(), SQL_ROLLBACK), "SQLEndTran"); }

bool HostDatabase::Autocommit() const {
    SQLUINTEGER value = 0;
    dbc_.Check(SQLGetConnectAttr(dbc_.get(), SQL_ATTR_AUTOCOMMIT, &value, sizeof value, nullptr),
               "SQLGetConnectAttr");
    return value == SQL_AUTOCOMMIT_ON;
}

std::vector<NcardRow> ReadNcardRows(const HostDatabase &database, int32_t card, const std::string &datePicture) {
    doa::odbc::Statement statement(database.Handle(),
                                   "SELECT NCARD, to_char(VELJA_OD, ?), to_char(VELJA_DO, ?), STEVILO_ZETONOV, "
                                   "ID_PLOVILA, ID_LASTNIKA, IME_PRIIMEK FROM NCARD WHERE NCARD=?",
                                   {datePicture, datePicture, card});
    // A NULL column and text that is not a number both give no value; for Ncard that becomes 0
    // below.
    const auto number = [](const std::optional<std::string> &text) -> std::optional<int32_t> {
        if (!text) return std::nullopt;
        return rtl::StrToIntDecimal(*text);
    };
    std::vector<NcardRow> rows;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement.get());
        // The normal end of the rows is told apart before Check sees the result.
        if (rc == SQL_NO_DATA) break;
        statement.Check(rc, "SQLFetch");
        const auto column = [&](SQLUSMALLINT c) { return doa::odbc::ReadText(statement, c); };
        NcardRow row;
        row.Ncard = number(column(1)).value_or(0);
        row.VeljaOd = column(2);
        row.VeljaDo = column(3);
        row.SteviloZetonov = number(column(4));
        row.IdPlovila = number(column(5));
        row.IdLastnika = number(column(6));
        row.ImePriimek = column(7);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace host
