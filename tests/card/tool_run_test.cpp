// Real card tool runs with the stand-in tools (copied beside this program):
// what the tool receives, the round trip over the virtual card, failed
// starts, and the tools' own fault modes.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_test_support.h"
#include "kartice.h"
#include "vcl/handle.h"
#include "rtl/datetime.h"

namespace {

using cardtest::Exists;
using cardtest::ReadAll;
using cardtest::TempFolder;
using cardtest::WriteAll;

// The card as text, with the same line order and line ends the tools write, so a test can compare
// the whole file to show that the card was not touched.
const char kCard[] = "card=123\r\nfrom=01.01.2001\r\nto=31.12.2002\r\ntokens=12\r\n";

// Empty parts are kept: n separators give n + 1 parts, so a text that ends in the separator has an
// empty last part.
std::vector<std::string> Split(const std::string &text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t at; (at = text.find(separator, begin)) != std::string::npos; begin = at + 1) {
        parts.push_back(text.substr(begin, at - begin));
    }
    parts.push_back(text.substr(begin));
    return parts;
}

// A folder of its own as the current directory, with a virtual card and a
// tool log in it, named to the tools through the environment.
class ToolRun : public testing::Test {
protected:
    // The folder's name is a parameter so that derived fixtures can run the same tools under other
    // paths.
    explicit ToolRun(const std::string &below = "Mapa s presledki") : folder_(below) {}

    void SetUp() override {
        // The tools inherit this program's current directory and environment, so both must be set
        // before the first start. The directory also lets tests use bare file names.
        ASSERT_TRUE(SetCurrentDirectoryA(folder_.path().c_str()));
        WriteAll(CardPath(), kCard);
        SetEnvironmentVariableA("PELVANTO_VIRTUAL_CARD", CardPath().c_str());
        SetEnvironmentVariableA("PELVANTO_TOOL_LOG", (folder_ / "tools.log").c_str());
        // Null removes the variable, so a fault set from outside cannot change the runs.
        SetEnvironmentVariableA("PELVANTO_TOOL_FAULT", nullptr);
    }
    void TearDown() override {
        // The variables belong to the process and would otherwise reach the tests that follow.
        for (const char *name : {"PELVANTO_VIRTUAL_CARD", "PELVANTO_TOOL_LOG", "PELVANTO_TOOL_FAULT"}) {
            SetEnvironmentVariableA(name, nullptr);
        }
    }

    std::string CardPath() const { return folder_ / "card.txt"; }

    // The log's lines, each split at its TABs.
    std::vector<std::vector<std::string>> Log() const {
        std::vector<std::vector<std::string>> lines;
        // A log that was never written counts as one without lines.
        for (const std::string &line : Split(ReadAll(folder_ / "tools.log").value_or(""), '\n')) {
            // The split at LF leaves a CR at the end of each line, which is cut off here, and an
            // empty part after the last LF, which is skipped.
            if (!line.empty()) lines.push_back(Split(line.substr(0, line.size() - 1), '\t'));
        }
        return lines;
    }

    // Runs a tool from beside this program to its end; its exit code.
    static DWORD RunToEnd(const std::string &tool, const std::string &arguments) {
        char executable[MAX_PATH + 1] = {};
        GetModuleFileNameA(nullptr, executable, sizeof executable);
        std::string program = executable;
        program.resize(program.find_last_of('\\') + 1);
        // The name is quoted because this program's folder may contain blanks. With no separate
        // application name, CreateProcessA takes the program from the start of the command line.
        std::string commandLine = "\"" + program + tool + "\" " + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            // 9999 means the tool did not start and 9998 that its exit code could not be read.
            // Neither can be mistaken for the codes 0 to 3 that the tests expect.
            return 9999;
        }
        const vcl::UniqueProcess started(process);
        // At most 20 seconds. A tool still running then yields STILL_ACTIVE, 259, which matches no
        // expected code either.
        WaitForSingleObject(started.process.get(), 20000);
        DWORD code = 9998;
        GetExitCodeProcess(started.process.get(), &code);
        return code;
    }

    TempFolder folder_;
};

// The card reader tool on a full path in a folder with blanks, and in a
// folder whose path makes the command line far longer than 80 characters.
class ToolRunIn : public ToolRun, public testing::WithParamInterface<const char *> {
protected:
    // The parameter is already set when the fixture is constructed, so the folder can be named
    // after it here.
    ToolRunIn() : ToolRun(GetParam()) {}
};

TEST_P(ToolRunIn, HandsTheToolTheWholeFileNameAndTheCurrentDirectory) {
    const std::string file = folder_ / "KARTICE.DAT";
    ASSERT_EQ(kartice::ZazeniOrodje("PALMIRO.EXE", file), 0);
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    // The fields are the tool's name, its argument as it understood it, the command line as
    // received and the current directory.
    ASSERT_EQ(log[0].size(), 4u);
    EXPECT_EQ(log[0][0], "PALMIRO");
    EXPECT_EQ(log[0][1], file);
    // Decided from the full path and not from the test parameter, because the temporary folder
    // above may contain blanks of its own.
    const bool quoted = file.find(' ') != std::string::npos;
    EXPECT_EQ(log[0][2], quoted ? "PALMIRO.EXE \"" + file + "\"" : "PALMIRO.EXE " + file);
    EXPECT_EQ(log[0][3], folder_.path());
    // The file read here was written by the tool. ZazeniOrodje must therefore not return before
    // the tool has finished with it.
    kartice::PreberiDatotekoKartice(file);
    EXPECT_EQ(kartice::PrebranaStevilka, 123);
    EXPECT_EQ(kartice::PrebranoOd, "01.01.2001");
    EXPECT_EQ(kartice::PrebranoDo, "31.12.2002");
}

// A short path with blanks, a long one with blanks and a long one with none in these parts, so
// that length is tried both with and without the need for quotes.
INSTANTIATE_TEST_SUITE_P(
    Folders, ToolRunIn,
    testing::Values("Mapa s presledki",
                    "Zelo dolga mapa za kartice\\se ena dolga podmapa\\in se tretja za vsak primer",
                    "Zelo_dolga_mapa_za_kartice\\se_ena_dolga_podmapa\\in_se_tretja_brez_presledkov"));

// The bare name works because the tool runs in the same current directory. It has no blank and so
// is passed without quotes.
TEST_F(ToolRun, BareFileNameNamesTheFileInTheCurrentDirectory) {
    ASSERT_EQ(kartice::ZazeniOrodje("PALMINE.EXE", "ZETONI.DAT"), 0);
    EXPECT_EQ(Log().at(0).at(2), "PALMINE.EXE ZETONI.DAT");
    EXPECT_EQ(ReadAll(folder_ / "ZETONI.DAT"), "ZET: 00012\r\n");
    kartice::PreberiDatotekoZetonov("ZETONI.DAT");
    EXPECT_EQ(kartice::PrebraniZetoni, 12);
}

// Both writers work on one card file in turn, so the final text also shows that storing the tokens
// keeps the number and validity stored before.
TEST_F(ToolRun, WriterToolsStoreTheFilesOnTheCard) {
    const std::string cardFile = folder_ / "KARTICE.DAT", tokenFile = folder_ / "ZETONI.DAT";
    ASSERT_TRUE(
        kartice::ZapisiDatotekoKartice(cardFile, 456, rtl::EncodeDate(2003, 3, 1), rtl::EncodeDate(2004, 4, 30)));
    ASSERT_EQ(kartice::ZazeniOrodje("SOLVIRO.EXE", cardFile), 0);
    ASSERT_TRUE(kartice::ZapisiDatotekoZetonov(tokenFile, 77));
    ASSERT_EQ(kartice::ZazeniOrodje("SOLVINE.EXE", tokenFile), 0);
    EXPECT_EQ(ReadAll(CardPath()), "card=456\r\nfrom=01.03.2003\r\nto=30.04.2004\r\ntokens=77\r\n");
}

struct FailedStart {
    const char *tool;
    const char *fileContent;  // written as the tool file in the current directory; none when null
    int32_t error;
};

class StartFails : public ToolRun, public testing::WithParamInterface<FailedStart> {};

// Even a start that fails at once takes at least three seconds to return, so callers have to
// reckon with the wait in the error case as well.
TEST_P(StartFails, GivesTheStartErrorAfterTheFullWait) {
    // The file goes to the current directory, which is one of the places Windows searches for a
    // program given without a path.
    if (GetParam().fileContent != nullptr) WriteAll(folder_ / GetParam().tool, GetParam().fileContent);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(kartice::ZazeniOrodje(GetParam().tool, "KARTICE.DAT"), GetParam().error);
    EXPECT_GE(GetTickCount64() - start, 3000u);
}

// One name that is found nowhere and one file that is found but is not a program. The two must
// give different errors.
INSTANTIATE_TEST_SUITE_P(Cases, StartFails,
                         testing::Values(FailedStart{"NI_TAKEGA.EXE", nullptr, ERROR_FILE_NOT_FOUND},
                                         FailedStart{"NIPROGRAM.EXE", "not a program", ERROR_BAD_FORMAT}));

// The exit code is 0 although no file appears, so a caller cannot tell this fault by the code. The
// log line proves that the tool did run.
TEST_F(ToolRun, FaultNothingWritesNoFile) {
    SetEnvironmentVariableA("PELVANTO_TOOL_FAULT", "PALMIRO:nothing");
    EXPECT_EQ(RunToEnd("PALMIRO.EXE", "KARTICE.DAT"), 0u);
    EXPECT_FALSE(Exists(folder_ / "KARTICE.DAT"));
    EXPECT_EQ(Log().size(), 1u);
}

TEST_F(ToolRun, FaultDeleteRemovesTheFileAndWritesNone) {
    // An earlier file is laid down first, so that its absence afterwards is the tool's doing. The
    // bare name lands in the folder that SetUp made current.
    WriteAll("ZETONI.DAT", "ZET: 00005\r\n");
    SetEnvironmentVariableA("PELVANTO_TOOL_FAULT", "PALMINE:delete");
    EXPECT_EQ(RunToEnd("PALMINE.EXE", "ZETONI.DAT"), 0u);
    EXPECT_FALSE(Exists(folder_ / "ZETONI.DAT"));
}

TEST_F(ToolRun, FaultBrokenWritesAFileThatReadsAsZero) {
    SetEnvironmentVariableA("PELVANTO_TOOL_FAULT", "PALMIRO:broken");
    EXPECT_EQ(RunToEnd("PALMIRO.EXE", "KARTICE.DAT"), 0u);
    // A mark other than 0, so that the 0 below has to come from the file.
    kartice::PrebranaStevilka = 7;
    kartice::PreberiDatotekoKartice("KARTICE.DAT");
    EXPECT_EQ(kartice::PrebranaStevilka, 0);
    EXPECT_EQ(kartice::PrebranoOd, "01.01.2001");
    EXPECT_EQ(kartice::PrebranoDo, "");
}

// The broken write itself ends with 0, and the damage shows only at the next read, which ends with
// 2. That failed read must leave the earlier token file as it was.
TEST_F(ToolRun, ABrokenCardWriteLeavesACardThatNoLongerReads) {
    SetEnvironmentVariableA("PELVANTO_TOOL_FAULT", "SOLVINE:broken");
    WriteAll("ZETONI.DAT", "ZET: 00005\r\n");
    EXPECT_EQ(RunToEnd("SOLVINE.EXE", "ZETONI.DAT"), 0u);
    EXPECT_EQ(RunToEnd("PALMINE.EXE", "ZETONI.DAT"), 2u);
    EXPECT_EQ(ReadAll("ZETONI.DAT"), "ZET: 00005\r\n");
}

// Code 3 stands both for a file whose content is refused and for one that is not there. In neither
// case may the card change by a single byte.
TEST_F(ToolRun, WriterRefusesABrokenFileAndKeepsTheCard) {
    WriteAll("KARTICE.DAT", "CC:12a45\r\nLD:01.01.2001-31.12.2002\r\n");
    EXPECT_EQ(RunToEnd("SOLVIRO.EXE", "KARTICE.DAT"), 3u);
    EXPECT_EQ(RunToEnd("SOLVIRO.EXE", "MANJKA.DAT"), 3u);
    EXPECT_EQ(ReadAll(CardPath()), kCard);
}

// Code 1 covers both a missing argument and a wrong fault setting. The setting is refused before
// any work is done, so no file is written.
TEST_F(ToolRun, ToolRefusesAMissingArgumentAndAWrongFaultSetting) {
    EXPECT_EQ(RunToEnd("PALMIRO.EXE", ""), 1u);
    SetEnvironmentVariableA("PELVANTO_TOOL_FAULT", "PALMIRO:slow");
    EXPECT_EQ(RunToEnd("PALMIRO.EXE", "KARTICE.DAT"), 1u);
    EXPECT_FALSE(Exists(folder_ / "KARTICE.DAT"));
}

}  // namespace
