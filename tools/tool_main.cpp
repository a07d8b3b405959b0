// A stand-in card tool (PALMIRO, PALMINE, SOLVIRO or SOLVINE, chosen when it
// is built) around the virtual card. Its only argument is the hand-over file.
//   PELVANTO_VIRTUAL_CARD  the virtual card file (default VIRTUALNA_KARTICA.TXT
//                          beside the tool); a missing file is a blank card
//   PELVANTO_TOOL_LOG      a file that gets one line per run: tool, argument,
//                          raw command line and current directory, TAB-separated
//   PELVANTO_TOOL_FAULT    test-only faults, e.g. "PALMIRO:late,SOLVINE:nothing"
// Exit code 0, or a ToolError code with a message on stderr.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "paths.h"
#include "rtl/datetime.h"
#include "tool_error.h"
#include "tool_jobs.h"
#include "virtual_card.h"

namespace {

const char kToolName[] = PELVANTO_TOOL_NAME;

std::string Environment(const char *name) {
    const char *value = std::getenv(name);
    // An unset variable and an empty one look the same to callers.
    return value != nullptr ? value : "";
}

// None stands for a file that cannot be opened as well as for a read that fails midway, so partial
// bytes are never returned.
std::optional<std::string> ReadWhole(const std::string &file) {
    std::FILE *in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) != 0;)
        bytes.append(buffer, got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return bytes;
}

bool Write(const std::string &file, const std::string &bytes, const char *mode) {
    std::FILE *out = std::fopen(file.c_str(), mode);
    if (out == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts too, since buffered bytes may fail to reach the disk only then. Empty text
    // succeeds and leaves an empty file in "wb" mode.
    return std::fclose(out) == 0 && written;
}

std::string CurrentDirectory() {
    std::string folder(32768, '\0');
    // On success the call returns the length without the closing null, so resize cuts the buffer
    // to the path; on failure it returns 0 and the result is empty.
    folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

std::string VirtualCardPath() {
    const std::string set = Environment("PELVANTO_VIRTUAL_CARD");
    if (!set.empty()) return set;
    std::string executable(32768, '\0');
    executable.resize(GetModuleFileNameA(nullptr, executable.data(), static_cast<DWORD>(executable.size())));
    return handover::FolderOf(executable) + "VIRTUALNA_KARTICA.TXT";
}

tools::VirtualCard LoadCard(const std::string &path) {
    const std::optional<std::string> text = ReadWhole(path);
    // A blank card comes back only when there is no text to read; text that is not a valid card
    // raises ToolError instead.
    if (!text) return tools::VirtualCard{};
    return tools::ParseVirtualCard(*text);
}

void StoreCard(const std::string &path, const std::string &text) {
    if (!Write(path, text, "wb"))
        throw tools::ToolError(tools::kCardError, "cannot write the virtual card " + path);
}

void LogRun(const std::string &argument, const char *commandLine) {
    const std::string log = Environment("PELVANTO_TOOL_LOG");
    if (log.empty()) return;
    // The outcome of this write is not used, so a log that cannot be written does not change the
    // exit code.
    Write(log, std::string(kToolName) + "\t" + argument + "\t" + commandLine + "\t" + CurrentDirectory() + "\r\n",
          "ab");
}

int Run() {
    // The name set by the build must be one of the four that ToolNamed knows, as the result is
    // used without a test.
    const tools::Tool tool = *tools::ToolNamed(kToolName);
    const char *commandLine = GetCommandLineA();
    const std::string file = tools::ArgumentOf(commandLine);
    // Logging comes before the argument check, so a run without an argument leaves its line too.
    LogRun(file, commandLine);
    if (file.empty())
        throw tools::ToolError(tools::kUsageError, std::string("usage: ") + kToolName + " <hand-over file>");

    const tools::Faults faults = tools::FaultsFor(Environment("PELVANTO_TOOL_FAULT"), kToolName);
    // The delay combines with the other faults: with late and delete both set, the tool sleeps and
    // then deletes. Delete in turn wins over nothing.
    if (faults.late) Sleep(5000);
    if (faults.deletes) {
        DeleteFileA(file.c_str());
        return 0;
    }
    if (faults.nothing) return 0;

    const std::string cardPath = VirtualCardPath();
    // The card is read before the tools part ways, so a damaged card stops readers and writers
    // alike, before the hand-over file is touched.
    tools::VirtualCard card = LoadCard(cardPath);
    if (tools::IsReader(tool)) {
        if (!Write(file, tools::ReaderFile(tool, card, rtl::Now(), faults), "wb")) {
            throw tools::ToolError(tools::kHandoverError, "cannot write " + file);
        }
        return 0;
    }
    // The hand-over file is read even for the broken fault, so a writer without its file ends with
    // kHandoverError and leaves the card as it was.
    const std::optional<std::string> bytes = ReadWhole(file);
    if (!bytes) throw tools::ToolError(tools::kHandoverError, "cannot read " + file);
    if (faults.broken) {
        StoreCard(cardPath, tools::DamagedCardText());
        return 0;
    }
    // This throws on a bad file before StoreCard is reached, so the stored card is replaced only
    // by a complete new one.
    tools::StoreOnCard(tool, *bytes, card);
    StoreCard(cardPath, tools::VirtualCardText(card));
    return 0;
}

}  // namespace

int main() {
    // ToolError derives from std::exception, so its handler must come first, or its own exit code
    // would be lost. Other exceptions end with kHandoverError.
    try {
        return Run();
    } catch (const tools::ToolError &error) {
        std::fprintf(stderr, "%s: %s\n", kToolName, error.what());
        return error.code();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", kToolName, error.what());
        return tools::kHandoverError;
    }
}
