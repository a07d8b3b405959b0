#pragma once
// The values a statement's bind variables take, in the order of its '?'
// markers: 32-bit integers and Windows-1250 text.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace doa {

struct TBindValue {
    TBindValue(int32_t number) : Number(number) {}
    TBindValue(std::string text) : IsText(true), Text(std::move(text)) {}
    TBindValue(const char *text) : TBindValue(std::string(text)) {}

    bool IsText = false;
    int32_t Number = 0;
    std::string Text;

    bool operator==(const TBindValue &) const = default;
};

using TBindValues = std::vector<TBindValue>;

inline std::ostream &operator<<(std::ostream &out, const TBindValue &value) {
    if (value.IsText) return out << '"' << value.Text << '"';
    return out << value.Number;
}

}  // namespace doa
