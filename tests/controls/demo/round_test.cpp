// The controls round as ./run demo plays it: PelvantoControlsRound.exe
// started in a folder of its own; checked by its exit code, its report
// controls.txt and its pictures.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A Unix path as Wine shows it.
fs::path DosPath(std::string unixPath) {
    for (char &c : unixPath)
        if (c == '/') c = '\\';
    return fs::path("Z:" + unixPath);
}

std::string ReadAll(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Count(const std::string &text, const std::string &part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

struct Played {
    DWORD exitCode = 99;
    std::string report;  // UTF-8
    fs::path folder;
};

Played Play() {
    const char *name = std::getenv("PELVANTO_ROUND_NAME");
    Played played;
    played.folder = DosPath(PELVANTO_ROUNDS_DIR) / (name ? name : "default");
    fs::remove_all(played.folder);
    std::wstring command = L"\"" + (DosPath(PELVANTO_BIN_DIR) / "PelvantoControlsRound.exe").wstring() + L"\" \"" +
                           played.folder.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start the round";
        return played;
    }
    if (WaitForSingleObject(process.hProcess, 300000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &played.exitCode);
    } else {
        ADD_FAILURE() << "the round did not end within 300 s";
        TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    played.report = ReadAll(played.folder / "controls.txt");
    return played;
}

// The part of the report about step `number`, up to the next step.
std::string StepReport(const std::string &report, int number) {
    const size_t start = report.find("-- " + std::to_string(number) + ". ");
    if (start == std::string::npos) return {};
    return report.substr(start, report.find("\n-- ", start + 1) - start);
}

TEST(ControlsRoundTest, PlaysEveryStepAndSavesThePictures) {
    const Played played = Play();
    EXPECT_EQ(played.exitCode, 0u) << played.report;
    EXPECT_EQ(Count(played.report, "\n   ok\n"), 24u) << played.report;
    EXPECT_EQ(Count(played.report, "FAILED"), 0u) << played.report;
    EXPECT_NE(played.report.find("Every step did what it should."), std::string::npos);

    // What a few steps read back, as the report tells it.
    EXPECT_NE(StepReport(played.report, 3).find("after:  Text=[1 .  .    ] Date=[1 .  .    ] DateValue="),
              std::string::npos)
        << StepReport(played.report, 3);
    EXPECT_NE(StepReport(played.report, 3).find(", caret 1\n"), std::string::npos);
    EXPECT_NE(StepReport(played.report, 20).find("event:  OnExit Text=[29.02.2024]"), std::string::npos)
        << StepReport(played.report, 20);
    EXPECT_NE(StepReport(played.report, 22).find("window: \"Pelvanto\""), std::string::npos)
        << StepReport(played.report, 22);
    EXPECT_NE(StepReport(played.report, 23).find("window: \"Potrditev\": Shranim datum? | &Da | &Ne | Po&moč"),
              std::string::npos)
        << StepReport(played.report, 23);
    EXPECT_NE(StepReport(played.report, 23).find("event:  Help 1"), std::string::npos);

    // A picture of the window, the input dialog, the pop-up, the error box
    // and the message dialog, each a BMP file of its window's size.
    std::set<std::string> kinds;
    for (const auto &entry : fs::directory_iterator(played.folder)) {
        if (entry.path().extension() != ".bmp") continue;
        const std::string name = entry.path().stem().string();
        kinds.insert(name.substr(name.find('-') + 1));
        const std::string bytes = ReadAll(entry.path());
        ASSERT_GT(bytes.size(), 54u) << name;
        EXPECT_EQ(bytes.substr(0, 2), "BM") << name;
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"window", "input-dialog", "popup", "error-box", "message-dialog",
                                            "window-end"}));
}

// Under en_US the separator is "/" and the month comes first: the controls'
// renderings fail their own validity test, and the round says so.
TEST(ControlsRoundTest, EndsNonZeroWhenTheStepsDoNotDoWhatTheyShould) {
    const Played played = Play();
    EXPECT_EQ(played.exitCode, 1u) << played.report;
    EXPECT_GT(Count(played.report, "FAILED"), 0u) << played.report;
    EXPECT_NE(played.report.find("step(s) did not do what they should."), std::string::npos) << played.report;
}

}  // namespace
