/*
 * Cuts the folder out of an executable's name and puts the hand-over file names behind it.
 */
#include "paths.h"

namespace handover {

std::string FolderOf(std::string_view fileName) {
    const std::size_t last = fileName.find_last_of("\\:");
    if (last == std::string_view::npos) return {};
    std::string folder(fileName.substr(0, last + 1));
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

Paths PathsFor(std::string_view executable) {
    Paths paths;
    // Without a folder this stays empty, and both paths become bare file names.
    paths.program = FolderOf(executable);
    paths.tokens = paths.program + std::string(kTokenFileName);
    paths.card = paths.program + std::string(kCardFileName);
    return paths;
}

}  // namespace handover
