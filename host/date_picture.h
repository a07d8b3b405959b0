#pragma once
// The database session's date format for the regional short date, so that
// the date texts the library hands to TO_DATE convert on the server.
#include <string>
#include <string_view>

namespace host {

// A Windows short date picture ("d.M.yyyy", "M/d/yyyy", "d. M. yyyy",
// "yyyy-MM-dd", text in single quotes) as a PostgreSQL/Oracle date format
// ("DD.MM.YYYY", "MM/DD/YYYY", "DD. MM. YYYY", "YYYY-MM-DD", text in double
// quotes). Day and month of one or two digits both become DD and MM, years of
// one or two digits YY and longer ones YYYY; any other letter (an era mark
// "g") is text, as the library's date formatting writes it. An empty picture
// is the "M/d/yy" that Windows programs fall back on.
std::string DatabaseDatePicture(std::string_view windowsPicture);

}  // namespace host
