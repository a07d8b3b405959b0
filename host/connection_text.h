#pragma once
// Reading an ODBC connection text ("DSN=Pelvanto;UID=x;PWD={a;b}").
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The value of `key` (compared without regard to case), the braces of a
// braced value removed ("}}" in it standing for "}"); none when the text has
// no such attribute. The last one counts when a key stands twice.
std::optional<std::string> ConnectionValue(std::string_view text, std::string_view key);

}  // namespace host
