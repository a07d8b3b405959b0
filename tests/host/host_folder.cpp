/*
 * Builds a fresh folder per card number, puts a matching row in the test database, and runs the
 * host there as a child process. PrepareHostFolder has to come before a HostProcess on the same
 * folder, as it deletes and refills what the process starts from.
 */
#include "host_folder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "rtl/codepage.h"
#include "test_db.h"

namespace hosttest {
namespace {

// A Unix path as Wine shows it.
fs::path DosPath(const std::string &unixPath) {
    std::string path = "Z:" + unixPath;
    for (char &c : path) {
        if (c == '/') c = '\\';
    }
    return fs::path(path);
}

}  // namespace

std::string ReadAll(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path PrepareHostFolder(int32_t card) {
    const fs::path folder = DosPath(PELVANTO_HOSTS_DIR) / ("card-" + std::to_string(card));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path bin = DosPath(PELVANTO_BIN_DIR);
    for (const char *file :
         {"Pelvanto.dll", "PelvantoHost.exe", "PALMIRO.EXE", "PALMINE.EXE", "SOLVIRO.EXE", "SOLVINE.EXE"}) {
        fs::copy_file(bin / file, folder / file);
    }
    std::ofstream(folder / "VIRTUALNA_KARTICA.TXT", std::ios::binary)
        << "card=" << card << "\r\nfrom=" << kFrom << "\r\nto=" << kTo << "\r\ntokens=" << kTokens << "\r\n";

    testdb::HostConnection db;
    db.Delete(card);
    // The dates are kFrom and kTo written out again in year-first form, so a change to either
    // constant has to be made here too.
    db.Insert({card, "2024-02-01", "2025-01-31", kTokens, kVessel, kOwner, rtl::Utf8ToCp1250("Marko Kovač")});
    db.Commit();
    return folder;
}

HostProcess::HostProcess(const fs::path &folder, const std::wstring &arguments) {
    // Quoted because the folder may contain spaces: CreateProcessW gets no application name and
    // takes the program from this text, which must be writable.
    std::wstring command = L"\"" + (folder / "PelvantoHost.exe").wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
        throw std::runtime_error("cannot start the host (error " + std::to_string(GetLastError()) + ")");
    }
    process_ = vcl::UniqueProcess(process);
}

HostProcess::~HostProcess() {
    // A zero timeout only asks whether the host still runs. TerminateProcess returns before the
    // process is gone, hence the second wait.
    if (WaitForSingleObject(process_.process.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.process.get(), 99);
        WaitForSingleObject(process_.process.get(), 10000);
    }
}

bool HostProcess::Wait(DWORD ms, DWORD &exitCode) {
    // On a timeout exitCode keeps the caller's value.
    if (WaitForSingleObject(process_.process.get(), ms) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(process_.process.get(), &exitCode) != 0;
}

}  // namespace hosttest
