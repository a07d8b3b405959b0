#pragma once
// The data set component: runs one SQL statement with bound variables on its
// session's connection. Open reads the whole result into memory, so no
// statement stays open on the connection between calls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "doa/bind.h"
#include "doa/session.h"

namespace doa {

// A field of the data set's current record.
class TField {
public:
    TField(std::string name, std::optional<std::string> value)
        : name_(std::move(name)), value_(std::move(value)) {}

    const std::string &FieldName() const noexcept { return name_; }
    bool IsNull() const noexcept { return !value_.has_value(); }
    // The value as text; a database null is empty text.
    std::string AsString() const { return value_.value_or(std::string()); }

private:
    std::string name_;
    std::optional<std::string> value_;
};

class TOracleDataSet {
public:
    explicit TOracleDataSet(TOracleSession *session = nullptr) noexcept : Session(session) {}
    TOracleDataSet(const TOracleDataSet &) = delete;
    TOracleDataSet &operator=(const TOracleDataSet &) = delete;

    // Names the data set in its error messages.
    std::string Name;
    TOracleSession *Session;

    // Replaces the statement and its bind values (one per '?' marker, in
    // order); closes the data set first.
    void SetSQL(std::string text, TBindValues values = {});
    const std::string &SQL() const noexcept { return sql_; }

    // Runs the statement without opening the data set.
    void ExecSQL();
    // Runs the query and reads its rows; the first becomes the current record.
    void Open();
    // No effect on a closed data set.
    void Close() noexcept;
    bool Active() const noexcept { return active_; }

    // Rows the open query returned; 0 when closed.
    int32_t RecordCount() const noexcept { return static_cast<int32_t>(rows_.size()); }
    // The named field (case-insensitive) of the current record; a null value
    // when there is no record. Raises EDatabaseError for a closed data set
    // or a name the query has no field for.
    TField FieldByName(const std::string &name) const;

private:
    void *Connection() const;
    std::string Prefix() const;

    std::string sql_;
    TBindValues values_;
    bool active_ = false;
    std::vector<std::string> fieldNames_;
    std::vector<std::vector<std::optional<std::string>>> rows_;
};

}  // namespace doa
