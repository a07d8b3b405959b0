/*
 * Walks the text once from left to right, one name=value attribute per turn of the loop. A braced
 * value is read character by character, so a semicolon inside it does not end the attribute; a
 * plain one runs to the next semicolon and is trimmed. The scan goes on after a match, which lets
 * a later attribute replace an earlier one.
 */
#include "connection_text.h"

#include <cctype>

namespace host {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ConnectionValue(std::string_view text, std::string_view key) {
    std::optional<std::string> found;
    size_t i = 0;
    while (i < text.size()) {
        const size_t equals = text.find('=', i);
        if (equals == std::string_view::npos) break;
        const std::string_view name = Trim(text.substr(i, equals - i));
        size_t j = equals + 1;
        while (j < text.size() && text[j] == ' ') ++j;
        std::string value;
        if (j < text.size() && text[j] == '{') {
            for (++j; j < text.size(); ++j) {
                if (text[j] == '}') {
                    // In {a}}b} the doubled brace adds one "}" and the single one ends the value,
                    // giving a}b.
                    if (j + 1 < text.size() && text[j + 1] == '}') {
                        value += '}';
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j];
            }
            // Text between the closing brace and the next semicolon is skipped.
            const size_t end = text.find(';', j);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else {
            const size_t end = text.find(';', j);
            const size_t stop = end == std::string_view::npos ? text.size() : end;
            value = std::string(Trim(text.substr(j, stop - j)));
            i = stop + 1;
        }
        if (SameKey(name, key)) found = std::move(value);
    }
    return found;
}

}  // namespace host
