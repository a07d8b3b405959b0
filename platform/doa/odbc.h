#pragma once
// ODBC for the data access layer and for test hosts. Include it only in
// translation units that talk ODBC: it switches off UNICODE so that the ODBC
// headers declare the narrow names (SQLPrepare, SQLDriverConnect, ...), which
// Wine's odbc32 forwards to the system's driver manager; several of the ...A
// names are missing there.
#undef UNICODE
#undef _UNICODE
#include <windows.h>

#include <sql.h>
#include <sqlext.h>

#include <optional>
#include <string>

#include "doa/bind.h"

namespace doa::odbc {

// Raises EDatabaseError unless rc reports success. The message is the
// diagnostic text of `handle` (of ODBC type `type`); without any, it names
// `what` and the return code.
void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char *what);

// One ODBC handle, freed with the object. A connection handle must be
// disconnected by its user before it is freed.
class Handle {
public:
    Handle(SQLSMALLINT type, SQLSMALLINT parentType, SQLHANDLE parent);
    ~Handle();
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    SQLHANDLE get() const noexcept { return handle_; }
    // Check() against this handle's diagnostics.
    void Check(SQLRETURN rc, const char *what) const { odbc::Check(rc, type_, handle_, what); }

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// A statement on the connection `connection`, prepared from `sql` and run with
// `values` bound to its '?' markers in order.
class Statement : public Handle {
public:
    Statement(SQLHDBC connection, const std::string &sql, const TBindValues &values);
};

// Column `column` (from 1) of the statement's current row as text, nullopt
// for a database null.
std::optional<std::string> ReadText(const Statement &statement, SQLUSMALLINT column);

}  // namespace doa::odbc
