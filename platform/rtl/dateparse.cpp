#include "rtl/dateparse.h"

#include <cctype>

#include "rtl/errors.h"

namespace rtl {
namespace {

enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };

// The order of the three numbers: whichever of day, month and year the
// picture names first (quoted text does not count).
Order OrderOf(const std::string &picture) {
    for (size_t i = 0; i < picture.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(picture[i])));
        if (c == '"' || c == '\'') {
            const size_t end = picture.find(picture[i], i + 1);
            if (end == std::string::npos) break;
            i = end;
        } else if (c == 'd') {
            return Order::DayMonthYear;
        } else if (c == 'm') {
            return Order::MonthDayYear;
        } else if (c == 'y') {
            return Order::YearMonthDay;
        }
    }
    return Order::MonthDayYear;
}

struct Number {
    int value = 0;
    int digits = 0;
};

class Scanner {
public:
    Scanner(const std::string &text, char separator) : text_(text), separator_(separator) {}

    void SkipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    // Blanks, then a number of one to four digits.
    std::optional<Number> ReadNumber() {
        SkipBlanks();
        Number n;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            if (++n.digits > 4) return std::nullopt;
            n.value = n.value * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        if (n.digits == 0) return std::nullopt;
        return n;
    }
    // Blanks, then the separator; nothing is taken when it is not there.
    bool ReadSeparator() {
        const size_t start = pos_;
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == separator_) {
            ++pos_;
            return true;
        }
        pos_ = start;
        return false;
    }
    bool AtEnd() const { return pos_ == text_.size(); }

private:
    const std::string &text_;
    char separator_;
    size_t pos_ = 0;
};

// A year of one or two digits lies in the hundred years from 50 years before
// the current year to 49 after it.
int WindowedYear(int twoDigits, int currentYear) {
    const int first = currentYear - 50;
    const int century = first - ((first % 100) + 100) % 100;
    int year = century + twoDigits;
    if (year < first) year += 100;
    return year;
}

std::optional<TDateTime> Parse(const std::string &text, Order order, char separator, int currentYear) {
    Scanner scan(text, separator);
    const auto first = scan.ReadNumber();
    if (!first || !scan.ReadSeparator()) return std::nullopt;
    const auto second = scan.ReadNumber();
    if (!second) return std::nullopt;

    int year = 0, month = 0, day = 0;
    std::optional<Number> third;
    if (scan.ReadSeparator()) third = scan.ReadNumber();
    if (third) {
        Number y;
        switch (order) {
        case Order::DayMonthYear: day = first->value; month = second->value; y = *third; break;
        case Order::MonthDayYear: month = first->value; day = second->value; y = *third; break;
        case Order::YearMonthDay: y = *first; month = second->value; day = third->value; break;
        }
        year = y.digits <= 2 ? WindowedYear(y.value, currentYear) : y.value;
        // What may trail the date: blanks and one more separator.
        scan.ReadSeparator();
    } else {
        // Two numbers: day and month in the order's sense, the current year.
        // A separator read above and blanks may trail.
        year = currentYear;
        if (order == Order::DayMonthYear) {
            day = first->value;
            month = second->value;
        } else {
            month = first->value;
            day = second->value;
        }
    }
    scan.SkipBlanks();
    if (!scan.AtEnd()) return std::nullopt;
    TDateTime value = 0;
    if (!TryEncodeDate(year, month, day, value)) return std::nullopt;
    return value;
}

int CurrentYear() {
    return DecodeDate(Date()).year;
}

[[noreturn]] void RaiseNotADate(const std::string &text) {
    throw EConvertError("'" + text + "' is not a valid date");
}

}  // namespace

std::optional<TDateTime> ParseDate(const std::string &text, const FormatSettings &settings,
                                   const ParseOptions &options) {
    return Parse(text, OrderOf(settings.ShortDateFormat), options.separator, options.currentYear);
}

std::optional<TDateTime> TryStrToDate(const std::string &text, const FormatSettings &settings) {
    return ParseDate(text, settings, ParseOptions{settings.DateSeparator, CurrentYear()});
}

std::optional<TDateTime> TryStrToDatePoint(const std::string &text, const FormatSettings &settings) {
    return ParseDate(text, settings, ParseOptions{'.', CurrentYear()});
}

TDateTime StrToDate(const std::string &text, const FormatSettings &settings) {
    const auto value = TryStrToDate(text, settings);
    if (!value) RaiseNotADate(text);
    return *value;
}

TDateTime StrToDateFixed(const std::string &text) {
    const auto value = Parse(text, Order::DayMonthYear, '.', CurrentYear());
    if (!value) RaiseNotADate(text);
    return *value;
}

}  // namespace rtl
