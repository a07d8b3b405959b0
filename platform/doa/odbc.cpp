/*
 * Turns ODBC return codes into EDatabaseError and ties handles to object lifetime. A Statement
 * allocates its handle through the Handle base, then prepares, binds and executes in its
 * constructor, so an existing Statement has already run. Callers fetch rows themselves and use
 * ReadText for the columns.
 */
#include "doa/odbc.h"

#include <vector>

#include "doa/errors.h"

namespace doa::odbc {
namespace {

// SQL_NO_DATA does not count as success, so callers that accept it test for it before calling
// Check.
bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// Every diagnostic record of the handle, one line each.
void ThrowDiagnostics(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char *what) {
    std::string message;
    std::string firstState;
    SQLCHAR state[6];
    SQLCHAR text[SQL_MAX_MESSAGE_LENGTH];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1;
         handle != SQL_NULL_HANDLE &&
         Succeeded(SQLGetDiagRec(type, handle, record, state, &native, text, sizeof text, &length));
         ++record) {
        if (firstState.empty()) firstState = reinterpret_cast<const char *>(state);
        if (!message.empty()) message += '\n';
        message += reinterpret_cast<const char *>(text);
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    // With no records, or a null handle, the text is built from the call, such as "SQLAllocHandle
    // failed (ODBC -1)".
    if (message.empty()) message = std::string(what) + " failed (ODBC " + std::to_string(rc) + ")";
    throw EDatabaseError(message, firstState);
}

}  // namespace

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char *what) {
    if (!Succeeded(rc)) ThrowDiagnostics(rc, type, handle, what);
}

Handle::Handle(SQLSMALLINT type, SQLSMALLINT parentType, SQLHANDLE parent) : type_(type) {
    SQLHANDLE handle = SQL_NULL_HANDLE;
    // A failed allocation leaves no new handle to ask, so the diagnostics come from the parent.
    odbc::Check(SQLAllocHandle(type, parent, &handle), parentType, parent, "SQLAllocHandle");
    handle_ = handle;
}

Handle::~Handle() {
    if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
}

// If a step below throws, the finished Handle base is still destroyed, which frees the statement
// handle.
Statement::Statement(SQLHDBC connection, const std::string &sql, const TBindValues &values)
    : Handle(SQL_HANDLE_STMT, SQL_HANDLE_DBC, connection) {
    std::string text = sql;  // the driver takes a non-const buffer
    Check(SQLPrepare(get(), reinterpret_cast<SQLCHAR *>(text.data()), SQL_NTS), "SQLPrepare");

    // The bound buffers must hold until SQLExecute has read them.
    std::vector<SQLINTEGER> integers(values.size());
    // Both vectors get their full size up front because the driver keeps the element addresses;
    // growing them in the loop could move the elements.
    std::vector<SQLLEN> lengths(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN rc;
        if (!values[i].IsText) {
            integers[i] = values[i].Number;
            rc = SQLBindParameter(get(), number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                  &integers[i], 0, nullptr);
        } else {
            // The column size is at least 1 because drivers may reject a zero-length VARCHAR; the
            // real length goes through lengths[i]. "abc" gives 3 and 3, empty text 1 and 0.
            const std::string &text = values[i].Text;
            lengths[i] = static_cast<SQLLEN>(text.size());
            rc = SQLBindParameter(get(), number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                  text.empty() ? 1 : text.size(), 0,
                                  const_cast<char *>(text.data()), lengths[i], &lengths[i]);
        }
        Check(rc, "SQLBindParameter");
    }
    // The bound buffers are locals, so the statement must not be executed again after the
    // constructor returns.
    const SQLRETURN rc = SQLExecute(get());
    // An UPDATE or DELETE that finds no row is no error.
    if (rc != SQL_NO_DATA) Check(rc, "SQLExecute");
}

std::optional<std::string> ReadText(const Statement &statement, SQLUSMALLINT column) {
    std::string result;
    char chunk[512];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(statement.get(), column, SQL_C_CHAR, chunk, sizeof chunk, &indicator);
        if (rc == SQL_NO_DATA) break;
        statement.Check(rc, "SQLGetData");
        // Must come before the append: the null indicator is negative and would turn into a huge
        // size.
        if (indicator == SQL_NULL_DATA) return std::nullopt;
        // A piece that did not fit fills the buffer but for the terminator.
        const bool partial = indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof chunk);
        // For 1000 bytes the first call reports 1000 and yields 511, the second reports 489 and
        // ends with SQL_SUCCESS.
        result.append(chunk, partial ? sizeof chunk - 1 : static_cast<size_t>(indicator));
        if (rc == SQL_SUCCESS) break;
    }
    return result;
}

}  // namespace doa::odbc
