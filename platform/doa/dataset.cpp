/*
 * Keeps a statement with its bind values and, once opened, the result as text. Each run builds a
 * temporary odbc::Statement, whose constructor prepares, binds and executes. Open then copies
 * names and rows into the members FieldByName reads. The session is asked for its handle at each
 * run, so it must be connected then, not at SetSQL.
 */
#include "doa/dataset.h"

#include <algorithm>
#include <cctype>

#include "doa/errors.h"
#include "doa/odbc.h"

namespace doa {
namespace {

// The cast matters for Windows-1250 letters above 127: tolower is undefined for negative char
// values.
bool SameName(const std::string &a, const std::string &b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string ColumnName(const odbc::Statement &statement, SQLUSMALLINT column) {
    SQLCHAR name[256];
    SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    statement.Check(SQLDescribeCol(statement.get(), column, name, sizeof name, &length, &type,
                                   &size, &digits, &nullable),
                    "SQLDescribeCol");
    return reinterpret_cast<const char *>(name);
}

}  // namespace

std::string TOracleDataSet::Prefix() const { return Name.empty() ? std::string() : Name + ": "; }

void *TOracleDataSet::Connection() const {
    void *handle = Session != nullptr ? Session->Handle() : nullptr;
    if (handle == nullptr) throw EDatabaseError(Prefix() + "Not connected");
    return handle;
}

void TOracleDataSet::SetSQL(std::string text, TBindValues values) {
    Close();
    sql_ = std::move(text);
    values_ = std::move(values);
}

// The constructor does all the work. Rows of an earlier Open stay readable, as nothing here closes
// the data set.
void TOracleDataSet::ExecSQL() {
    odbc::Statement statement(Connection(), sql_, values_);
}

void TOracleDataSet::Open() {
    Close();
    odbc::Statement statement(Connection(), sql_, values_);
    SQLSMALLINT columns = 0;
    statement.Check(SQLNumResultCols(statement.get(), &columns), "SQLNumResultCols");
    // The statement has already run by now, so an UPDATE passed to Open takes effect before this
    // error.
    if (columns <= 0) throw EDatabaseError(Prefix() + "The statement returns no rows");

    std::vector<std::string> names;
    for (SQLUSMALLINT c = 1; c <= columns; ++c) names.push_back(ColumnName(statement, c));
    std::vector<std::vector<std::optional<std::string>>> rows;
    for (;;) {
        const SQLRETURN rc = SQLFetch(statement.get());
        if (rc == SQL_NO_DATA) break;
        statement.Check(rc, "SQLFetch");
        auto &row = rows.emplace_back();
        for (SQLUSMALLINT c = 1; c <= columns; ++c) row.push_back(odbc::ReadText(statement, c));
    }
    // Stored only after the last fetch, so a failure midway leaves the data set closed instead of
    // half filled.
    fieldNames_ = std::move(names);
    rows_ = std::move(rows);
    active_ = true;
}

void TOracleDataSet::Close() noexcept {
    active_ = false;
    fieldNames_.clear();
    rows_.clear();
}

TField TOracleDataSet::FieldByName(const std::string &name) const {
    const auto found = std::find_if(fieldNames_.begin(), fieldNames_.end(),
                                    [&](const std::string &field) { return SameName(field, name); });
    // A closed data set has no field names, so every lookup ends here.
    if (found == fieldNames_.end()) throw EDatabaseError(Prefix() + "Field '" + name + "' not found");
    if (rows_.empty()) return TField(*found, std::nullopt);
    return TField(*found, rows_.front()[static_cast<size_t>(found - fieldNames_.begin())]);
}

}  // namespace doa
