#pragma once
// A test host of Pelvanto.dll: the test build of the library loaded afresh
// for each test from the program's own folder, the four stand-in card tools
// beside it (a virtual card and a log of their runs), the host's database
// session, and a user at the library's windows. After each test nothing of
// the library may be left: the thread's windows and the library's live
// counts are back where they were when it was loaded.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pelvanto.h"
#include "pelvanto_library.h"
#include "rtl/datetime.h"
#include "shown.h"
#include "test_db.h"
#include "vcl/handle.h"
#include "virtual_card.h"

namespace dlltest {

// One run of a card tool, from the tools' log.
struct ToolRun {
    std::string tool;      // "PALMIRO", "PALMINE", "SOLVIRO" or "SOLVINE"
    std::string argument;  // the hand-over file it was given
    std::string folder;    // its current directory
    bool operator==(const ToolRun &) const = default;
};
void PrintTo(const ToolRun &run, std::ostream *out);
std::string CurrentFolder();
// A run in the current directory.
ToolRun Ran(const char *tool, const std::string &argument);
// The state query's two reader runs, on the files beside the program.
std::vector<ToolRun> StateQueryRuns();

// What a call did to its host.
struct Outcome {
    bool raised = false;
    std::string error;  // the raised message, UTF-8
    int result = -1;    // the result byte; -1 when raised, and for the state query
    std::vector<std::string> shown;
    bool operator==(const Outcome &) const = default;
};
void PrintTo(const Outcome &outcome, std::ostream *out);
// A call that returned its result (-1: the state query), or raised `error`,
// after the user saw `shown`.
Outcome Returned(int result, std::vector<std::string> shown = {});
Outcome Raised(std::string error, std::vector<std::string> shown = {});

// What the library holds: the test thread's windows (with their children)
// and the live counts of the library's test build.
struct Held {
    int threadWindows = 0, windows = 0, gdiObjects = 0, dcs = 0, modules = 0;
    bool operator==(const Held &) const = default;
};
void PrintTo(const Held &held, std::ostream *out);

// A card's row before a call, and the validity that a call brings.
testdb::NcardRow OldRow(int32_t card);
inline const rtl::TDateTime kNewFrom = rtl::EncodeDate(2026, 3, 1), kNewTo = rtl::EncodeDate(2027, 2, 28);
// kNewFrom and kNewTo as the card data file and the row hold them.
inline constexpr const char *kNewValidity = "LD:01.03.2026-28.02.2027";
inline constexpr const char *kNewFromRow = "2026-03-01", *kNewToRow = "2027-02-28";

// UTF-8 and the library's Windows-1250.
std::string Cp1250(std::string_view utf8);
std::string Utf8(std::string_view cp1250);

// The program's folder, where the library and the tools lie, ending in a
// backslash; a file in it.
const std::string &ExeFolder();
std::string InExeFolder(const std::string &name);

// A file's bytes; none when it cannot be read.
std::optional<std::string> Contents(const std::string &file);
void WriteAll(const std::string &file, const std::string &bytes);
// The two lines of a card data file that the tools go by, "CC:... LD:...";
// empty when there is no such file.
std::string CardData(const std::string &file);

// A file held open by another program (HoldOpen.exe beside this one),
// sharing it only for reading, so that nobody else can write, replace or
// remove it; made when it does not exist.
class HeldOpen {
public:
    explicit HeldOpen(const std::string &file);
    ~HeldOpen();

private:
    vcl::UniqueHandle holder_;  // the other program's process
};

// Waits, for at most 20 s, until the file exists; whether it does.
bool AwaitFile(const std::string &file);

// What keeps a reader tool's file of this run from being read: a fault of
// the tool (PELVANTO_TOOL_FAULT), or the old file beside the program held
// open by another program, so that it cannot be removed before the tool runs.
struct ReadFault {
    const char *toolFault = nullptr;
    const char *heldFile = nullptr;
};
void PrintTo(const ReadFault &fault, std::ostream *out);

class DllTest : public testing::Test {
protected:
    DllTest();
    void SetUp() override;
    void TearDown() override;

    // --- folders (the program's own: InExeFolder)
    // The current directory becomes a fresh folder beside the program that
    // holds copies of the named tools (for their presence tests); returns it.
    std::string UseOtherFolder(std::initializer_list<const char *> tools);

    // --- the tools, by their file names ("SOLVINE.EXE"); back after the test
    void RemoveTool(const char *tool);
    void PutNonProgram(const char *tool);  // a text file in the tool's place
    static void PutBackTools();
    static void SetToolFault(const char *setting);
    // Makes `call` with the fault in place and returns what it did; then
    // clears the fault, once a late tool has written its file.
    Outcome WithReadFault(const ReadFault &fault, const std::function<Outcome()> &call);
    std::vector<ToolRun> Runs() const;
    void ForgetRuns();

    // --- the virtual card
    void PutCard(int32_t number, const char *from, const char *to, int32_t tokens);
    tools::VirtualCard Card() const;

    // --- the host's database session: the connection's date format is the
    // one by which the regional short date converts
    testdb::HostConnection db;
    TOracleSession session;
    static TOracleSession NotConnected(bool oci7);
    // The card's rows become just `row` (uncommitted), or none (committed).
    void PutRow(const testdb::NcardRow &row);
    void RemoveRows(int32_t card);
    std::vector<testdb::NcardRow> Rows(int32_t card);

    // --- the library
    host::PelvantoLibrary &Library() { return *library_; }
    // The library unloaded at once, and loaded afresh.
    void UnloadAtOnce();
    void LoadAgain();
    // Runs on the calling thread as soon as a call has returned (or raised),
    // before the thread handles a message.
    std::function<void()> rightAfterCall;
    Held Holding() const;
    // Runs call (the result byte, or -1) on this thread, catching what the
    // library raises, while the user plays the plan.
    Outcome Call(const std::function<int()> &call, const UserPlan &plan = {});
    Outcome Write(TOracleSession seja, int32_t card, int32_t tokens, rtl::TDateTime from,
                  rtl::TDateTime to, int32_t vessel, int32_t owner, const char *name,
                  int32_t reserve = 0);
    Outcome State(TOracleSession seja, const UserPlan &plan = {});
    Outcome Register(TOracleSession seja, int32_t vessel, int32_t owner, int32_t tokens,
                     int32_t reserve = 0, const UserPlan &plan = {});
    Outcome Extend(TOracleSession seja, int32_t vessel, int32_t owner, rtl::TDateTime from,
                   rtl::TDateTime to, const UserPlan &plan, int32_t reserve = 0);

private:
    std::unique_ptr<host::PelvantoLibrary> library_;
    void(__stdcall *liveCounts_)(int *, int *, int *, int *) = nullptr;
    Held loaded_;
};

// Handles every message waiting in the thread's queue, as a host's loop
// would after a call (the library's windows go on their deferred release).
void ProcessMessages();

}  // namespace dlltest
