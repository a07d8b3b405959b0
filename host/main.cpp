// PelvantoHost.exe, the demo host of Pelvanto.dll:
//   PelvantoHost.exe                      opens the host window
//   PelvantoHost.exe --script <folder>    plays the scripted round, saves a
//                                         picture of every library window and
//                                         the report round.txt in <folder>;
//                                         exit code 0 when every step did
//                                         what it should
// The database connection text comes from PELVANTO_ODBC (default
// DSN=Pelvanto); the virtual card from PELVANTO_VIRTUAL_CARD (default
// VIRTUALNA_KARTICA.TXT beside the program).

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "card_calls.h"
#include "card_view.h"
#include "date_picture.h"
#include "host_database.h"
#include "host_window.h"
#include "pelvanto_library.h"
#include "rtl/codepage.h"
#include "vcl/message_pump.h"
#include "vcl/picture.h"
#include "script_round.h"
#include "window_driver.h"

namespace {

struct Options {
    std::optional<std::wstring> scriptFolder;
    // Cleared by an unknown argument, and by --script as the last argument, with no folder after
    // it.
    bool valid = true;
};

Options ReadOptions() {
    Options options;
    int count = 0;
    LPWSTR *arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // When the command line cannot be split, the defaults stand and the host window opens.
    if (arguments == nullptr) return options;
    for (int i = 1; i < count; ++i) {
        if (std::wstring(arguments[i]) == L"--script" && i + 1 < count) {
            wchar_t full[MAX_PATH];
            const DWORD length = GetFullPathNameW(arguments[++i], MAX_PATH, full, nullptr);
            // GetFullPathNameW returns 0 on failure and the size it needs when the buffer is too
            // small, so only a length between the two means that `full` was filled. In the other
            // cases the folder is used as typed. If --script is given twice, the last folder
            // counts.
            options.scriptFolder = length > 0 && length < MAX_PATH ? std::wstring(full, length) : arguments[i];
        } else {
            options.valid = false;
        }
    }
    LocalFree(arguments);
    return options;
}

// The regional short date picture, as Windows-1250 text.
std::string ShortDatePicture() {
    // If the query fails the buffer stays empty, and DatabaseDatePicture then takes M/d/yy, which
    // gives the session format MM/DD/YY.
    wchar_t picture[80] = L"";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, picture, 80);
    return rtl::WideToCp1250(picture);
}

// Where the scripted round's lines go: standard output and round.txt, as
// UTF-8.
class Report {
public:
    explicit Report(const std::wstring &folder) : file_(_wfopen((folder + L"\\round.txt").c_str(), L"wb")) {}
    ~Report() {
        if (file_ != nullptr) std::fclose(file_);
    }
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // Writes to whichever targets exist: a windowed program may have no standard output, and the
    // file may not have opened. Neither case is an error here.
    void Line(const std::string &cp1250) {
        const std::string text = rtl::Cp1250ToUtf8(cp1250) + "\n";
        DWORD written = 0;
        HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        if (out != nullptr && out != INVALID_HANDLE_VALUE) {
            WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        }
        if (file_ != nullptr) {
            std::fwrite(text.data(), 1, text.size(), file_);
            // Flushed line by line, so that the report holds everything up to the last step if the
            // program ends abruptly.
            std::fflush(file_);
        }
    }

private:
    std::FILE *file_;
};

// Handles what is waiting, such as the release of the library's last window.
void ProcessWaitingMessages() {
    vcl::PumpWaiting();
}

int RunMessageLoop() {
    int quitCode = 0;
    // The pumping happens in the condition. Closing the window leads to WM_DESTROY, where the quit
    // message is posted.
    while (vcl::PumpNext(quitCode) == vcl::Pumped::Handled) {
    }
    return 0;
}

// A std::string must not be built from a null pointer, and the session's logon values are null
// when unknown.
std::string Text(const char *value) { return value != nullptr ? value : "(none)"; }

// Sets up the database, the library, the calls and the window in that order, since each later part
// uses earlier ones; leaving the function destroys them in reverse. Without a script folder it
// then runs the message loop, otherwise it plays the round and turns the number of failures into
// the exit code.
int Run(const Options &options) {
    std::unique_ptr<Report> report;
    if (options.scriptFolder) {
        std::error_code ignored;  // a folder that cannot be made shows when round.txt does not open
        std::filesystem::create_directories(*options.scriptFolder, ignored);
        report = std::make_unique<Report>(*options.scriptFolder);
    }
    // Reports where the user can see it: in the report for a scripted run, which must not stop at
    // a message box, and in a box otherwise. It returns the exit code, so callers can return its
    // result directly.
    const auto fail = [&](const std::string &message) {
        if (report) {
            report->Line(message);
        } else {
            MessageBoxW(nullptr, rtl::Cp1250ToWide(message).c_str(), L"Pelvanto demo host", MB_OK | MB_ICONERROR);
        }
        return 1;
    };

    const std::string regional = ShortDatePicture();
    const std::string dateFormat = host::DatabaseDatePicture(regional);
    std::optional<host::HostDatabase> database;
    try {
        // The optional lets the object be built inside the try, for a message of its own, and
        // still live until the end of Run.
        database.emplace(host::ConnectionText(), dateFormat);
    } catch (const std::exception &error) {
        return fail(std::string("Cannot connect to the card database (connection text from PELVANTO_ODBC, "
                                "default ") + host::kDefaultConnection + "): " + error.what());
    }
    std::optional<host::PelvantoLibrary> library;
    try {
        library.emplace();
    } catch (const std::exception &error) {
        return fail(error.what());
    }
    // The session points into strings held by `database`, which therefore has to outlive it and
    // the calls made with it.
    TOracleSession session = database->Session();
    host::CardCalls calls(*library, session);
    const std::string cardPath = host::VirtualCardPath();
    host::HostWindow window(calls, *database, cardPath);

    wchar_t libraryPath[MAX_PATH] = L"";
    GetModuleFileNameW(library->module(), libraryPath, MAX_PATH);
    const std::string lines[] = {
        "Library: " + rtl::WideToCp1250(libraryPath),
        "Connected as user " + Text(session.LogonUsername) + " to database " + Text(session.LogonDatabase) +
            ", autocommit off",
        "Regional short date " + regional + ", session date format " + dateFormat,
        "Virtual card: " + cardPath,
    };
    for (const std::string &line : lines) window.Log(line);
    window.Show();
    if (!options.scriptFolder) return RunMessageLoop();

    report->Line("Pelvanto demo host: the scripted round");
    for (const std::string &line : lines) report->Line(line);
    report->Line("Pictures and this report: " + rtl::WideToCp1250(*options.scriptFolder));
    int failures = 0;
    {
        // The block ends the driver's life before the waiting messages are handled and the host
        // window's picture is taken.
        host::WindowDriver driver(GetCurrentThreadId(), window.Handle(), *options.scriptFolder);
        const host::RoundParts parts{calls,
                                     *database,
                                     driver,
                                     cardPath,
                                     dateFormat,
                                     [&](const std::string &line) { report->Line(line); },
                                     [&](const host::CallOutcome &outcome) {
                                         // The round is handed `calls` itself and does not need
                                         // OnButton, so this does what OnButton does after a call:
                                         // log the outcome and renew the views.
                                         window.Log(outcome.Text());
                                         window.Refresh();
                                     }};
        failures = host::PlayRound(parts);
    }
    // Handled before the picture is saved, so that it shows the window after its pending updates.
    ProcessWaitingMessages();
    vcl::SaveWindowPicture(window.Handle(), *options.scriptFolder + L"\\host.bmp");
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Exit codes: 0 for success, 1 for a failed start, a failed step or an exception, 2 for wrong
// arguments. The catch clauses keep exceptions from leaving WinMain, which would terminate the
// program without a defined code.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        const Options options = ReadOptions();
        if (!options.valid) {
            // On the console when there is one, so that a headless run does not wait for a click.
            const char usage[] = "usage: PelvantoHost.exe [--script <picture folder>]\n";
            HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
            DWORD written = 0;
            // The size leaves out the string's terminating zero. The box appears only when there
            // is no error stream or writing to it fails.
            if (error == nullptr || error == INVALID_HANDLE_VALUE ||
                !WriteFile(error, usage, sizeof usage - 1, &written, nullptr)) {
                MessageBoxA(nullptr, usage, "Pelvanto demo host", MB_OK);
            }
            return 2;
        }
        return Run(options);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "PelvantoHost: %s\n", error.what());
        return 1;
    } catch (...) {
        return 1;
    }
}
