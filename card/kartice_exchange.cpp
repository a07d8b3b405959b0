// Unit kartice, the exchange with the card tools: the hand-over paths, the
// tool run and its wait, and the writers and readers of the hand-over files.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "handover.h"
#include "kartice.h"
#include "paths.h"
#include "rtl/errors.h"
#include "toolrun.h"
#include "vcl/handle.h"
#include "vcl/message_pump.h"

namespace kartice {

std::string PotPrograma, PotZetoni, PotKartice;
int32_t PrebranaStevilka = 0, PrebraniZetoni = 0;
std::string PrebranoOd, PrebranoDo;

namespace {

[[noreturn]] void RaiseIoError(DWORD error, const char *doing, const std::string &file) {
    throw rtl::Exception("I/O error " + std::to_string(error) + " " + doing + " " + file);
}

HANDLE CreateForWriting(const std::string &file) {
    return CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// Replaces the file with `bytes`, or leaves no file of that name where the
// old one can be removed: a tool must never take an older file for this
// call's data. False when the file could not be created.
bool WriteHandoverFile(const std::string &file, std::string_view bytes) {
    HANDLE created = CreateForWriting(file);
    // An old file that cannot be replaced in place (a hidden one, say) may
    // still be removable; then the name is free for one more try.
    if (created == INVALID_HANDLE_VALUE && DeleteFileA(file.c_str())) created = CreateForWriting(file);
    if (created == INVALID_HANDLE_VALUE) return false;
    vcl::UniqueFile handle(created);
    DWORD written = 0;
    DWORD error = 0;
    if (!WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        error = GetLastError();
    } else if (written != bytes.size()) {
        error = ERROR_DISK_FULL;
    }
    if (!handle.close() && error == 0) error = GetLastError();
    if (error != 0) {
        DeleteFileA(file.c_str());
        RaiseIoError(error, "writing", file);
    }
    return true;
}

// Reads the file into the read values; a file that does not open (missing,
// or held open for writing) changes nothing. The values change only once the
// whole read has succeeded.
ReadResult ReadHandoverFile(const std::string &file, handover::FileKind kind) {
    vcl::UniqueFile handle(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) return ReadResult::NotOpened;
    handover::ReadValues values{PrebranaStevilka, PrebraniZetoni, PrebranoOd, PrebranoDo};
    handover::FileRead read(kind, values);
    char buffer[4096];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(handle.get(), buffer, sizeof buffer, &got, nullptr)) {
            RaiseIoError(GetLastError(), "reading", file);
        }
        if (got == 0 || !read.Feed(std::string_view(buffer, got))) break;
    }
    read.Finish();
    if (!handle.close()) RaiseIoError(GetLastError(), "closing", file);
    PrebranaStevilka = values.card;
    PrebraniZetoni = values.tokens;
    PrebranoOd = std::move(values.from);
    PrebranoDo = std::move(values.to);
    return read.metNumberLine() ? ReadResult::WithNumberLine : ReadResult::WithoutNumberLine;
}

}  // namespace

void NastaviPoti() {
    std::string executable(32768, '\0');
    executable.resize(GetModuleFileNameA(nullptr, executable.data(), static_cast<DWORD>(executable.size())));
    handover::Paths paths = handover::PathsFor(executable);
    PotPrograma = std::move(paths.program);
    PotZetoni = std::move(paths.tokens);
    PotKartice = std::move(paths.card);
}

int32_t ZazeniOrodje(const std::string &tool, const std::string &file) {
    const std::string commandLine = handover::ToolCommandLine(tool, file);
    const UINT started = WinExec(commandLine.c_str(), SW_SHOWNORMAL);
    Pocakaj(handover::kToolWaitMs);
    if (started > 31) return 0;
    // WinExec gives 0 when the system is out of memory or resources.
    return started == 0 ? ERROR_NOT_ENOUGH_MEMORY : static_cast<int32_t>(started);
}

void Pocakaj(int32_t ms) {
    const DWORD start = GetTickCount();
    const auto timeLeft = [start, ms] { return handover::WaitLeft(start, GetTickCount(), ms) != 0; };
    std::optional<int> quit;
    for (;;) {
        // Every waiting message, until the queue is empty or the wait is over
        // (a window that never validates its paint would otherwise keep the
        // queue full for ever). A quit message is kept back for the caller.
        while (const std::optional<int> quitNow = vcl::PumpWaiting(timeLeft)) quit = quitNow;
        const uint32_t left = handover::WaitLeft(start, GetTickCount(), ms);
        if (left == 0) break;
        // Sleeps until a message arrives or the time is over.
        MsgWaitForMultipleObjectsEx(0, nullptr, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    if (quit) PostQuitMessage(*quit);
}

bool ZapisiDatotekoKartice(const std::string &file, int32_t card, rtl::TDateTime from, rtl::TDateTime to) {
    const rtl::TDateTime now = rtl::Now();
    return WriteHandoverFile(file, handover::CardFileText(rtl::DecodeDate(now), rtl::DecodeTime(now), card,
                                                          rtl::DecodeDate(from), rtl::DecodeDate(to)));
}

bool ZapisiDatotekoZetonov(const std::string &file, int32_t tokens) {
    return WriteHandoverFile(file, handover::TokenFileText(tokens));
}

ReadResult PreberiDatotekoKartice(const std::string &file) {
    return ReadHandoverFile(file, handover::FileKind::Card);
}

ReadResult PreberiDatotekoZetonov(const std::string &file) {
    return ReadHandoverFile(file, handover::FileKind::Tokens);
}

bool PobrisiDatoteko(const std::string &file) {
    if (DeleteFileA(file.c_str())) return true;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

void PozabiPrebrano() {
    PrebranaStevilka = 0;
    PrebraniZetoni = 0;
    PrebranoOd.clear();
    PrebranoDo.clear();
}

}  // namespace kartice
