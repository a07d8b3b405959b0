#pragma once
// Where the hand-over files lie: in the folder of the host's executable.
#include <string>
#include <string_view>

namespace handover {

inline constexpr std::string_view kCardFileName = "KARTICE.DAT";
inline constexpr std::string_view kTokenFileName = "ZETONI.DAT";

struct Paths {
    std::string program;  // the folder, ending in a backslash (empty when the name has none)
    std::string tokens;   // program + ZETONI.DAT
    std::string card;     // program + KARTICE.DAT
};

// The folder part of a file name: everything up to and including the last
// backslash or colon, with a backslash appended when it is not empty and
// does not end in one ("C:\KASA.EXE" gives "C:\", "C:KASA.EXE" gives "C:\").
std::string FolderOf(std::string_view fileName);

// The hand-over paths for a host executable of this full file name.
Paths PathsFor(std::string_view executable);

}  // namespace handover
