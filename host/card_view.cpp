/*
 * Finds and reads the virtual card file, then joins the parsed card with the database rows of its
 * number in one Snapshot. Card trouble ends up as text in cardProblem.
 */
#include "card_view.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tool_error.h"

namespace host {

std::string VirtualCardPath() {
    const char *set = std::getenv("PELVANTO_VIRTUAL_CARD");
    if (set != nullptr && *set != '\0') return set;
    char executable[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, executable, MAX_PATH);
    std::string path(executable, length);
    // Keeps the path up to its last separator, the folder. Without a separator npos + 1 is 0, so
    // the whole path goes and the bare file name remains.
    path.erase(path.find_last_of("\\/:") + 1);
    return path + "VIRTUALNA_KARTICA.TXT";
}

std::string ReadCardFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

Snapshot TakeSnapshot(const HostDatabase &database, const std::string &cardPath, int32_t otherwise) {
    Snapshot snapshot;
    const std::string text = ReadCardFile(cardPath);
    if (text.empty()) {
        snapshot.cardProblem = "no card file " + cardPath;
    } else {
        try {
            snapshot.card = tools::ParseVirtualCard(text);
        } catch (const tools::ToolError &error) {
            snapshot.cardProblem = error.what();
        }
    }
    // Rows are read even when the card is not, under the caller's number.
    snapshot.rows = ReadNcardRows(database, snapshot.card ? snapshot.card->number : otherwise);
    return snapshot;
}

}  // namespace host
