#include "date_picture.h"

#include <cctype>

namespace host {
namespace {

// The database picture of a run of `count` equal pattern letters.
std::string FieldPicture(char letter, size_t count) {
    switch (letter) {
        case 'd':
            return count <= 2 ? "DD" : count == 3 ? "Dy" : "Day";
        case 'M':
            return count <= 2 ? "MM" : count == 3 ? "Mon" : "Month";
        default:  // 'y'
            return count <= 2 ? "YY" : "YYYY";
    }
}

bool IsField(char c) { return c == 'd' || c == 'M' || c == 'y'; }

// Literal text as the database format keeps it: letters and quotes inside
// double quotes, since the database would read letters as fields.
void AppendLiteral(std::string &out, std::string_view text) {
    bool quoted = false;
    for (const char c : text) {
        const bool needsQuotes = std::isalpha(static_cast<unsigned char>(c)) != 0 ||
                                 (static_cast<unsigned char>(c) >= 0x80) || c == '"' || c == '\\';
        if (needsQuotes != quoted) {
            out += '"';
            quoted = needsQuotes;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    if (quoted) out += '"';
}

}  // namespace

std::string DatabaseDatePicture(std::string_view picture) {
    if (picture.empty()) picture = "M/d/yy";
    std::string out;
    std::string literal;
    size_t i = 0;
    while (i < picture.size()) {
        const char c = picture[i];
        if (IsField(c)) {
            size_t end = i;
            while (end < picture.size() && picture[end] == c) ++end;
            AppendLiteral(out, literal);
            literal.clear();
            out += FieldPicture(c, end - i);
            i = end;
        } else if (c == '\'' && i + 1 < picture.size() && picture[i + 1] == '\'') {
            literal += '\'';  // two quotes stand for one, inside quoted text or outside
            i += 2;
        } else if (c == '\'') {
            for (++i; i < picture.size(); ++i) {
                if (picture[i] != '\'') {
                    literal += picture[i];
                } else if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                    literal += picture[++i];
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            literal += c;
            ++i;
        }
    }
    AppendLiteral(out, literal);
    return out;
}

}  // namespace host
