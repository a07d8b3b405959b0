/*
 * Prepares a known state for each library test, runs calls into the library and reduces what
 * happened to comparable values. SetUp clears leftovers of earlier runs, points the tools at the
 * virtual card and log through environment variables, and loads the library last, recording its
 * live counts. Write, State, Register and Extend go through Call, which catches a raised error and
 * collects what the user saw. The tools' files lie in one folder, so test processes must not run
 * side by side. TearDown compares the counts before it unloads, then restores tools and rolls
 * back.
 */
#include "dll_test.h"

#include "date_picture.h"
#include "library_error.h"
#include "rtl/codepage.h"
#include "test_gui.h"

namespace dlltest {
namespace {

// PutBackTools goes through this list alone, so a tool that is taken away but not named here would
// stay away for the next tests.
const char *const kTools[] = {"PALMIRO.EXE", "PALMINE.EXE", "SOLVIRO.EXE", "SOLVINE.EXE"};
const char *const kHandoverFiles[] = {"KARTICE.DAT", "ZETONI.DAT"};
const char kVirtualCard[] = "kartica.txt";
const char kToolLog[] = "orodja.log";
const char kOtherFolder[] = "drugje";

bool Exists(const std::string &file) { return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Empty parts in the middle are kept and an empty last one is dropped: "a,,b," split at "," gives
// "a", "" and "b", and empty text gives no parts. The separator must not be empty, or the search
// would never advance.
std::vector<std::string> Split(const std::string &text, const std::string &separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + separator.size())
        parts.push_back(text.substr(start, end - start));
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

// Where a tool waits while a test has taken it away.
std::string AwayName(const char *tool) { return InExeFolder(tool) + ".pravi"; }

void RemoveFolder(const std::string &folder) {
    WIN32_FIND_DATAA found;
    const HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // Passes over "." and ".." as well as real subfolders. RemoveDirectoryA removes only
            // an empty folder, so a subfolder would keep this one in place.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

// The database's date format by which the regional short date converts, as
// a host sets up its session for the library.
std::string RegionalDatePicture() {
    char picture[100] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, picture, sizeof picture);
    return host::DatabaseDatePicture(picture);
}

}  // namespace

const std::string &ExeFolder() {
    // Worked out once, from the program's path and not from the current directory, which tests
    // change. The cut keeps the last backslash, so a file name can be appended directly.
    static const std::string folder = [] {
        char name[MAX_PATH + 1] = {};
        GetModuleFileNameA(nullptr, name, MAX_PATH);
        std::string path = name;
        return path.substr(0, path.find_last_of('\\') + 1);
    }();
    return folder;
}

std::string InExeFolder(const std::string &name) { return ExeFolder() + name; }

// GoogleTest finds the PrintTo overloads by argument-dependent lookup, so they must stay in the
// namespace of their types to appear in failure messages.
void PrintTo(const ToolRun &run, std::ostream *out) {
    *out << run.tool << " " << run.argument << " (in " << run.folder << ")";
}

void PrintTo(const Outcome &outcome, std::ostream *out) {
    if (outcome.raised) {
        *out << "raised \"" << outcome.error << "\"";
    } else {
        *out << "returned " << outcome.result;
    }
    *out << ", shown:";
    for (const std::string &line : outcome.shown) *out << "\n    " << line;
    if (outcome.shown.empty()) *out << " nothing";
}

Outcome Returned(int result, std::vector<std::string> shown) { return {false, "", result, std::move(shown)}; }

Outcome Raised(std::string error, std::vector<std::string> shown) {
    // The -1 equals what Call reports after a raise; with another value an expected and an actual
    // raise would never compare equal.
    return {true, std::move(error), -1, std::move(shown)};
}

void PrintTo(const Held &held, std::ostream *out) {
    *out << "thread windows " << held.threadWindows << ", library windows " << held.windows << ", GDI objects "
         << held.gdiObjects << ", DCs " << held.dcs << ", data modules " << held.modules;
}

testdb::NcardRow OldRow(int32_t card) { return {card, "2000-01-01", "2000-12-31", 7, 11, 12, "Staro Ime"}; }

std::string Cp1250(std::string_view utf8) { return rtl::Utf8ToCp1250(utf8); }
std::string Utf8(std::string_view cp1250) { return rtl::Cp1250ToUtf8(cp1250); }

// Shares the file for writing too, so another program's open write handle does not by itself stop
// the read. An empty file gives an empty string, not nullopt.
std::optional<std::string> Contents(const std::string &file) {
    const vcl::UniqueFile handle(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(handle.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    return bytes;
}

// A file without either line gives a single space, which tells it from a missing file. Of repeated
// lines the last one counts.
std::string CardData(const std::string &file) {
    const std::optional<std::string> bytes = Contents(file);
    if (!bytes) return "";
    std::string number, validity;
    for (const std::string &line : Split(*bytes, "\r\n")) {
        if (line.rfind("CC:", 0) == 0) number = line;
        if (line.rfind("LD:", 0) == 0) validity = line;
    }
    return number + " " + validity;
}

void WriteAll(const std::string &file, const std::string &bytes) {
    DWORD written = 0;
    {
        const vcl::UniqueFile handle(
            CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(handle) << "cannot write " << file;
        WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    ASSERT_EQ(written, bytes.size()) << "cannot write " << file;
}

// The handle is opened here, inherited by the other program at its start
// and closed here again, so that only that program holds the file.
HeldOpen::HeldOpen(const std::string &file) {
    // Inheritance needs both this TRUE on the handle and the TRUE passed to CreateProcessA;
    // without either, the file would be free again at handle.close().
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    vcl::UniqueFile handle(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherited, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(handle) << "cannot hold " << file << " open";
    if (!handle) return;
    // With a null first argument CreateProcessA takes the program from the command line, and the
    // quotes keep a path with spaces in one piece.
    std::string commandLine = "\"";
    commandLine += InExeFolder("HoldOpen.exe");
    commandLine += '"';
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    handle.close();
    EXPECT_TRUE(started) << "cannot start HoldOpen.exe";
    if (!started) return;
    holder_ = std::move(vcl::UniqueProcess(process).process);
}

HeldOpen::~HeldOpen() {
    if (!holder_) return;
    TerminateProcess(holder_.get(), 0);
    // TerminateProcess only starts the ending. The wait, 10 s at most, lets the process go and its
    // file handle with it, so that the next step can remove the file.
    WaitForSingleObject(holder_.get(), 10000);
}

bool AwaitFile(const std::string &file) {
    // 400 rounds of 50 ms make the 20 s. A file already there costs no sleep, and the check after
    // the loop catches one that came during the last sleep.
    for (int i = 0; i < 400 && !Exists(file); ++i) Sleep(50);
    return Exists(file);
}

void ProcessMessages() {
    MSG message;
    // PeekMessageW does not block, so the loop ends once the queue is empty, including messages
    // posted by the handlers it has just run.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// session is taken from db, so db must stay declared before it in the class: members are
// initialised in declaration order, whatever the order here.
DllTest::DllTest() : db(RegionalDatePicture()), session(db.Session()) {}

void DllTest::SetUp() {
    PutBackTools();  // after a run that ended before its TearDown
    SetCurrentDirectoryA(ExeFolder().c_str());
    RemoveFolder(InExeFolder(kOtherFolder));
    for (const char *file : kHandoverFiles) {
        // One of the two calls fails without effect, depending on whether a file or an empty
        // folder has the name. A leftover file could pass for this test's reading.
        DeleteFileA(InExeFolder(file).c_str());
        RemoveDirectoryA(InExeFolder(file).c_str());  // a folder in a hand-over file's place
    }
    DeleteFileA(InExeFolder(kVirtualCard).c_str());
    ForgetRuns();
    // The tools inherit these.
    SetEnvironmentVariableA("PELVANTO_VIRTUAL_CARD", InExeFolder(kVirtualCard).c_str());
    SetEnvironmentVariableA("PELVANTO_TOOL_LOG", InExeFolder(kToolLog).c_str());
    SetEnvironmentVariableA("PELVANTO_TOOL_FAULT", nullptr);
    LoadAgain();
}

void DllTest::UnloadAtOnce() {
    // The pointer leads into the module about to go. Null also tells TearDown to leave out the
    // comparison of counts.
    liveCounts_ = nullptr;
    library_.reset();
}

void DllTest::LoadAgain() {
    // The new object is built before an old one in library_ is destroyed, so UnloadAtOnce has to
    // come first when a fresh module is wanted.
    library_ = std::make_unique<host::PelvantoLibrary>(test_gui::Wide(InExeFolder("PelvantoTest.dll")));
    liveCounts_ = reinterpret_cast<decltype(liveCounts_)>(
        reinterpret_cast<void *>(library_->Find("PelvantoLiveCounts")));
    ASSERT_NE(liveCounts_, nullptr);
    // Taken after loading, so that whatever the library makes while it loads is not counted
    // against the test.
    loaded_ = Holding();
}

void DllTest::TearDown() {
    SetCurrentDirectoryA(ExeFolder().c_str());
    if (library_ && liveCounts_) {
        // The library's windows are released by messages still in the queue; counted before these
        // are handled, they would look like leaks.
        ProcessMessages();
        EXPECT_EQ(Holding(), loaded_) << "left behind by the test's calls";
    }
    library_.reset();
    PutBackTools();
    RemoveFolder(InExeFolder(kOtherFolder));
    db.Rollback();
}

std::string DllTest::UseOtherFolder(std::initializer_list<const char *> tools) {
    const std::string folder = InExeFolder(kOtherFolder);
    SetCurrentDirectoryA(ExeFolder().c_str());  // a folder in use is not removed
    RemoveFolder(folder);
    EXPECT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    for (const char *tool : tools)
        EXPECT_TRUE(CopyFileA(InExeFolder(tool).c_str(), (folder + "\\" + tool).c_str(), FALSE)) << tool;
    EXPECT_TRUE(SetCurrentDirectoryA(folder.c_str())) << folder;
    return folder;
}

std::string CurrentFolder() {
    char folder[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    return folder;
}

void DllTest::RemoveTool(const char *tool) {
    ASSERT_TRUE(MoveFileA(InExeFolder(tool).c_str(), AwayName(tool).c_str())) << "cannot take " << tool << " away";
}

void DllTest::PutBackTools() {
    for (const char *tool : kTools) {
        const std::string away = AwayName(tool), path = InExeFolder(tool);
        if (!Exists(away)) continue;
        // MoveFileA does not replace an existing file, so a text file from PutNonProgram has to go
        // first. A tool without an away copy is skipped above, which makes repeated calls
        // harmless.
        DeleteFileA(path.c_str());
        MoveFileA(away.c_str(), path.c_str());
    }
}

void DllTest::PutNonProgram(const char *tool) {
    // The real tool is moved off first because WriteAll empties an existing file, and PutBackTools
    // restores only what lies under the away name.
    RemoveTool(tool);
    WriteAll(InExeFolder(tool), "Ta datoteka ni program.\r\n");
}

void DllTest::SetToolFault(const char *setting) { SetEnvironmentVariableA("PELVANTO_TOOL_FAULT", setting); }

void PrintTo(const ReadFault &fault, std::ostream *out) {
    if (fault.toolFault) *out << fault.toolFault;
    if (fault.heldFile) *out << fault.heldFile << " held open";
}

Outcome DllTest::WithReadFault(const ReadFault &fault, const std::function<Outcome()> &call) {
    std::optional<HeldOpen> held;
    if (fault.heldFile) held.emplace(InExeFolder(fault.heldFile));
    SetToolFault(fault.toolFault);
    const Outcome outcome = call();
    SetToolFault(nullptr);
    const std::string tool = fault.toolFault ? fault.toolFault : "";
    // "PALMIRO:late" writes KARTICE.DAT after the library has stopped waiting. Without this wait
    // the file could land in the middle of the next call. It is looked for beside the program, so
    // the tool must have been told to write there.
    if (tool.find(":late") != std::string::npos) {
        const char *file = tool.rfind("PALMIRO", 0) == 0 ? "KARTICE.DAT" : "ZETONI.DAT";
        EXPECT_TRUE(AwaitFile(InExeFolder(file))) << tool << ": its file came after the wait";
    }
    return outcome;
}

std::vector<ToolRun> DllTest::Runs() const {
    std::vector<ToolRun> runs;
    for (const std::string &line : Split(Contents(InExeFolder(kToolLog)).value_or(""), "\r\n")) {
        const std::vector<std::string> fields = Split(line, "\t");  // tool, argument, command line, folder
        if (fields.size() == 4) {
            runs.push_back({fields[0], fields[1], fields[3]});
        } else {
            // A line without exactly four fields is kept as a run that no expectation matches, so
            // a damaged log fails the test instead of shortening the list.
            runs.push_back({"a broken log line: " + line, "", ""});
        }
    }
    return runs;
}

void DllTest::ForgetRuns() { DeleteFileA(InExeFolder(kToolLog).c_str()); }

// Reads the current directory at the moment it is called, so expected runs have to be built after
// UseOtherFolder.
ToolRun Ran(const char *tool, const std::string &argument) { return {tool, argument, CurrentFolder()}; }

std::vector<ToolRun> StateQueryRuns() {
    return {Ran("PALMIRO", InExeFolder("KARTICE.DAT")), Ran("PALMINE", InExeFolder("ZETONI.DAT"))};
}

void DllTest::PutCard(int32_t number, const char *from, const char *to, int32_t tokens) {
    WriteAll(InExeFolder(kVirtualCard), tools::VirtualCardText({number, from, to, tokens}));
}

tools::VirtualCard DllTest::Card() const {
    return tools::ParseVirtualCard(Contents(InExeFolder(kVirtualCard)).value_or(""));
}

TOracleSession DllTest::NotConnected(bool oci7) {
    TOracleSession seja{};
    seja.LogonUsername = testdb::kUsername;
    seja.LogonPassword = testdb::kPassword;
    seja.LogonDatabase = testdb::kDatabase;
    seja.Connected = 0;
    seja.UseOCI7 = oci7 ? 1 : 0;
    return seja;
}

void DllTest::PutRow(const testdb::NcardRow &row) {
    // RemoveRows commits the whole transaction, so a row from an earlier PutRow becomes permanent
    // too; only the row inserted below is left for a rollback.
    RemoveRows(row.Ncard);
    db.Insert(row);
}

void DllTest::RemoveRows(int32_t card) {
    db.Delete(card);
    db.Commit();
}

std::vector<testdb::NcardRow> DllTest::Rows(int32_t card) { return db.Read(card); }

Held DllTest::Holding() const {
    Held held;
    held.threadWindows = test_gui::CountWindows(GetCurrentThreadId());
    liveCounts_(&held.windows, &held.gdiObjects, &held.dcs, &held.modules);
    return held;
}

Outcome DllTest::Call(const std::function<int()> &call, const UserPlan &plan) {
    int result = -1;
    host::LibraryError error;
    // The library raises past the inner lambda: it holds nothing to destroy.
    const Shown shown = WhileUserWatches(
        [&] {
            error = host::CatchLibraryError([&] { result = call(); });
            // Runs inside the watched lambda, straight after the catch, so that it sees the thread
            // before WhileUserWatches goes on.
            if (rightAfterCall) rightAfterCall();
        },
        plan);
    EXPECT_EQ(shown.failure, "") << "the user at the library's windows";
    Outcome outcome;
    outcome.raised = error.raised;
    outcome.error = Utf8(error.message);
    outcome.result = error.raised ? -1 : result;
    outcome.shown = shown.lines;
    return outcome;
}

Outcome DllTest::Write(TOracleSession seja, int32_t card, int32_t tokens, rtl::TDateTime from, rtl::TDateTime to,
                       int32_t vessel, int32_t owner, const char *name, int32_t reserve) {
    // seja is a copy, so whatever the library changes through the pointer does not reach the
    // fixture's session.
    return Call([&] {
        return Library().PisanjeNaKartico(&seja, card, tokens, from, to, vessel, owner, name, reserve);
    });
}

Outcome DllTest::State(TOracleSession seja, const UserPlan &plan) {
    return Call(
        [&] {
            Library().StanjeNaKartici(&seja);
            return -1;
        },
        plan);
}

Outcome DllTest::Register(TOracleSession seja, int32_t vessel, int32_t owner, int32_t tokens, int32_t reserve,
                          const UserPlan &plan) {
    return Call([&] { return Library().PrijavaZetonov(&seja, vessel, owner, tokens, reserve); }, plan);
}

Outcome DllTest::Extend(TOracleSession seja, int32_t vessel, int32_t owner, rtl::TDateTime from, rtl::TDateTime to,
                        const UserPlan &plan, int32_t reserve) {
    return Call([&] { return Library().PodaljsanjeKartice(&seja, vessel, owner, from, to, reserve); }, plan);
}

}  // namespace dlltest
