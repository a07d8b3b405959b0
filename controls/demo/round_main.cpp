// PelvantoControlsRound.exe <picture folder>: starts PelvantoControls.exe
// from its own folder on a desktop of its own, plays the scripted round on
// its window from outside (controls_round.h), saves the pictures and the
// report controls.txt in the folder, closes the window and ends with 0 when
// every step did what it should and the program ended with 0.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "controls_round.h"
#include "test_gui.h"

namespace {

using controlsdrive::Utf8;

// The report: standard output and controls.txt, UTF-8.
class Report {
public:
    explicit Report(const std::wstring &folder) : file_(_wfopen((folder + L"\\controls.txt").c_str(), L"wb")) {}
    ~Report() {
        if (file_) std::fclose(file_);
    }
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    void Line(const std::string &utf8) {
        const std::string text = utf8 + "\n";
        DWORD written = 0;
        const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        if (out && out != INVALID_HANDLE_VALUE) WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        if (file_) {
            std::fwrite(text.data(), 1, text.size(), file_);
            std::fflush(file_);
        }
    }

private:
    std::FILE *file_;
};

// A desktop of its own for this thread and the program, so that focus and
// pictures are shared with no other program (under Wine a virtual one that
// draws the windows' frames); its name, empty when there is none.
std::wstring UseOwnDesktop() {
    if (!test_gui::UseOwnDesktop()) return {};
    wchar_t name[128] = L"";
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name, sizeof name, nullptr);
    return name;
}

class Program {
public:
    Program(const std::wstring &exe, const std::wstring &desktop) {
        std::wstring command = L"\"" + exe + L"\"";
        std::wstring desktopName = desktop;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!desktopName.empty()) startup.lpDesktop = desktopName.data();
        if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
            throw std::runtime_error("cannot start " + Utf8(exe));
    }
    ~Program() {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    DWORD Id() const { return process_.dwProcessId; }
    bool Wait(DWORD ms, DWORD &exitCode) {
        return WaitForSingleObject(process_.hProcess, ms) == WAIT_OBJECT_0 &&
               GetExitCodeProcess(process_.hProcess, &exitCode);
    }

private:
    PROCESS_INFORMATION process_{};
};

std::wstring ProgramBeside() {
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return (std::filesystem::path(self).parent_path() / L"PelvantoControls.exe").wstring();
}

int Run(const std::wstring &folder) {
    std::filesystem::create_directories(folder);
    Report report(folder);
    wchar_t picture[80] = L"";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, picture, 80);
    report.Line("PelvantoControls.exe: the scripted round of the date controls");
    report.Line("Regional short date " + Utf8(picture) + "; pictures and this report: " + Utf8(folder));
    int failures = 0;
    DWORD exitCode = 99;
    try {
        const std::wstring desktop = UseOwnDesktop();
        Program program(ProgramBeside(), desktop);
        controlsdrive::Driver driver(program.Id());
        driver.FindWindow();
        failures = controlsdrive::PlayControlsRound({driver, folder, [&](const std::string &line) { report.Line(line); }});
        PostMessageW(driver.Window().window, WM_CLOSE, 0, 0);
        if (!program.Wait(20000, exitCode)) report.Line("FAILED: the program did not end when its window was closed");
        else if (exitCode != 0) report.Line("FAILED: the program ended with " + std::to_string(exitCode));
    } catch (const std::exception &error) {
        report.Line(std::string("FAILED: the round could not go on: ") + error.what());
        return 1;
    }
    if (failures == 0 && exitCode == 0) {
        report.Line("Every step did what it should.");
        return 0;
    }
    report.Line(std::to_string(failures) + " step(s) did not do what they should.");
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t **argv) {
    if (argc != 2) {
        std::fputs("usage: PelvantoControlsRound.exe <picture folder>\n", stderr);
        return 2;
    }
    try {
        wchar_t full[MAX_PATH];
        const DWORD length = GetFullPathNameW(argv[1], MAX_PATH, full, nullptr);
        return Run(length > 0 && length < MAX_PATH ? std::wstring(full, length) : argv[1]);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "PelvantoControlsRound: %s\n", error.what());
    } catch (...) {
    }
    return 1;
}
