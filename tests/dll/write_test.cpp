// The card write PisanjeNaKartico with the card tools: its token step by the
// token count and the token writer tool's presence, the tools that do not
// start, and hand-over files that cannot be written. Card numbers 3100 .. 3199.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <utility>

#include "dll_test.h"

namespace dlltest {
namespace {

std::string TokenLine(int32_t tokens) {
    char line[32];
    std::snprintf(line, sizeof line, "ZET: %05d\r\n", static_cast<int>(tokens));
    return line;
}

std::string CardLine(int32_t card) {
    char line[32];
    std::snprintf(line, sizeof line, "CC:%05d ", static_cast<int>(card));
    return line + std::string(kNewValidity);
}

testdb::NcardRow Written(int32_t card, std::optional<int32_t> tokens) {
    return {card, kNewFromRow, kNewToRow, tokens ? tokens : OldRow(card).SteviloZetonov, 21, 22, "Ana"};
}

using WriteTest = DllTest;

struct TokenCase {
    int32_t card;
    int32_t tokens;
    bool solvine;  // SOLVINE.EXE there
};

class WriteTokensTest : public WriteTest, public testing::WithParamInterface<TokenCase> {};

// Tokens reach the token data file, the card and the row only above 0; the
// token writer tool is looked for only then, and without it the write
// gives false.
TEST_P(WriteTokensTest, TheTokenStepRunsForACountAboveZero) {
    const TokenCase c = GetParam();
    PutRow(OldRow(c.card));
    PutCard(3000, "01.01.2001", "31.12.2002", 3);
    if (!c.solvine) RemoveTool("SOLVINE.EXE");
    const bool tokenStep = c.tokens > 0;

    std::vector<std::string> shown;
    const bool tokensLost = tokenStep && !c.solvine;
    if (tokensLost) shown.push_back(MessageShown("Ni datoteke SOLVINE.EXE "));
    EXPECT_EQ(Write(session, c.card, c.tokens, kNewFrom, kNewTo, 21, 22, "Ana"), Returned(tokensLost ? 0 : 1, shown));

    std::vector<ToolRun> runs = {Ran("SOLVIRO", "KARTICE.DAT")};
    if (tokenStep && c.solvine) runs.push_back(Ran("SOLVINE", InExeFolder("ZETONI.DAT")));
    EXPECT_EQ(Runs(), runs);
    EXPECT_EQ(CardData(InExeFolder("KARTICE.DAT")), CardLine(c.card));
    EXPECT_EQ(Contents(InExeFolder("ZETONI.DAT")), tokenStep ? std::optional(TokenLine(c.tokens)) : std::nullopt);
    const tools::VirtualCard card = Card();
    EXPECT_EQ(card.number, c.card);
    EXPECT_EQ(card.from + "-" + card.to, "01.03.2026-28.02.2027");
    EXPECT_EQ(card.tokens, tokenStep && c.solvine ? c.tokens : 3);
    EXPECT_EQ(Rows(c.card), std::vector<testdb::NcardRow>{Written(c.card, tokenStep ? std::optional(c.tokens)
                                                                                   : std::nullopt)});
}

INSTANTIATE_TEST_SUITE_P(Counts, WriteTokensTest,
                         testing::Values(TokenCase{3101, 0, true}, TokenCase{3102, -5, false},
                                         TokenCase{3103, 1, true}, TokenCase{3104, 1, false},
                                         TokenCase{3105, 12345, true}));

// A tool that does not start (WinExec's number: 2 when no program of that
// name is found, 11 for a file that is not a program).
TEST_F(WriteTest, AnAccessWriterToolThatDoesNotStartEndsTheWriteFalse) {
    const int32_t card = 3110;
    PutRow(OldRow(card));
    PutCard(3000, "01.01.2001", "31.12.2002", 3);
    const struct {
        std::function<void()> put;
        const char *shown;
    } cases[] = {
        {[&] { RemoveTool("SOLVIRO.EXE"); }, "Huda napaka 2  pri komunikaciji s kartico SOLVIRO.EXE"},
        {[&] { PutNonProgram("SOLVIRO.EXE"); }, "Huda napaka 11  pri komunikaciji s kartico SOLVIRO.EXE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        c.put();
        EXPECT_EQ(Write(session, card, 5, kNewFrom, kNewTo, 21, 22, "Ana"), Returned(0, {MessageShown(c.shown)}));
        // No token step, no update.
        EXPECT_FALSE(Contents(InExeFolder("ZETONI.DAT")));
        EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{OldRow(card)});
        PutBackTools();
    }
    EXPECT_EQ(Runs(), std::vector<ToolRun>{});
    EXPECT_EQ(Card().number, 3000);
}

// The token writer tool that does not start is reported; the write goes on
// as without the tool, and gives false.
TEST_F(WriteTest, ATokenWriterToolThatDoesNotStartIsReported) {
    const int32_t card = 3111;
    PutRow(OldRow(card));
    PutCard(3000, "01.01.2001", "31.12.2002", 3);
    PutNonProgram("SOLVINE.EXE");
    EXPECT_EQ(Write(session, card, 5, kNewFrom, kNewTo, 21, 22, "Ana"),
              Returned(0, {MessageShown("Napaka 11  pri komunikaciji s kartico SOLVINE.EXE")}));
    EXPECT_EQ(Runs(), std::vector<ToolRun>{Ran("SOLVIRO", "KARTICE.DAT")});
    EXPECT_EQ(Contents(InExeFolder("ZETONI.DAT")), TokenLine(5));
    EXPECT_EQ(Card().tokens, 3);
    EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{Written(card, 5)});
}

// A hand-over file that cannot be written is never replaced by an older one
// of that name: its tool does not run.
TEST_F(WriteTest, ACardDataFileThatCannotBeWrittenEndsTheWriteBeforeAnyTool) {
    const int32_t card = 3112;
    PutRow(OldRow(card));
    const std::string older = "CC:03999\r\nLD:01.01.1999-31.12.1999\r\n";
    WriteAll(InExeFolder("KARTICE.DAT"), older);
    {
        const HeldOpen held(InExeFolder("KARTICE.DAT"));
        EXPECT_EQ(Write(session, card, 5, kNewFrom, kNewTo, 21, 22, "Ana"),
                  Returned(0, {MessageShown("Napaka odpiranja KARTICE.DAT")}));
    }
    EXPECT_EQ(Runs(), std::vector<ToolRun>{});
    EXPECT_EQ(Contents(InExeFolder("KARTICE.DAT")), older);
    EXPECT_FALSE(Contents(InExeFolder("ZETONI.DAT")));
    EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{OldRow(card)});
}

// The row is updated all the same; the write gives false.
TEST_F(WriteTest, ATokenDataFileThatCannotBeWrittenIsNotHandedToItsTool) {
    const int32_t card = 3113;
    const std::string path = InExeFolder("ZETONI.DAT"), older = TokenLine(99);
    const struct {
        const char *what;
        bool folder;  // a folder of that name; otherwise an older file held open
    } cases[] = {{"held open", false}, {"a folder", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ForgetRuns();
        PutRow(OldRow(card));
        PutCard(3000, "01.01.2001", "31.12.2002", 3);
        std::optional<HeldOpen> held;
        DeleteFileA(path.c_str());
        if (c.folder) {
            ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
        } else {
            WriteAll(path, older);
            held.emplace(path);
        }
        EXPECT_EQ(Write(session, card, 5, kNewFrom, kNewTo, 21, 22, "Ana"),
                  Returned(0, {MessageShown("Napaka pisanja ZETONI.DAT")}));
        held.reset();
        EXPECT_EQ(Runs(), std::vector<ToolRun>{Ran("SOLVIRO", "KARTICE.DAT")});
        EXPECT_EQ(Contents(path), c.folder ? std::nullopt : std::optional(older));
        EXPECT_EQ(Card().tokens, 3);
        EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{Written(card, 5)});
        RemoveDirectoryA(path.c_str());
    }
}

// Runs each step on a thread of its own once the tools' log holds its
// number of runs, as another program may act while a call waits; stops
// waiting at its end.
class AtRuns {
public:
    AtRuns(std::function<std::size_t()> runs, std::vector<std::pair<std::size_t, std::function<void()>>> steps)
        : runs_(std::move(runs)), steps_(std::move(steps)), thread_([this] {
              for (const auto &[count, step] : steps_) {
                  while (!stop_ && runs_() < count) Sleep(20);
                  if (stop_) return;
                  step();
              }
          }) {}
    ~AtRuns() {
        stop_ = true;
        thread_.join();
    }
    AtRuns(const AtRuns &) = delete;
    AtRuns &operator=(const AtRuns &) = delete;

private:
    std::function<std::size_t()> runs_;
    std::vector<std::pair<std::size_t, std::function<void()>>> steps_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The registration gives the card write's result: false when its tokens
// did not reach the token writer tool; the row has the new total, the card
// keeps its tokens, and the card state is shown. The token data file is
// spoilt only after the registration has read it (once the access writer
// tool runs) and is back before the state query reads it.
TEST_F(WriteTest, ARegistrationWhoseTokensDoNotReachTheCardGivesFalse) {
    const int32_t card = 3120;
    const std::string path = InExeFolder("ZETONI.DAT");
    std::optional<HeldOpen> held;
    const struct {
        const char *what;
        std::function<void()> before, spoil, mend;
        const char *shown;
    } cases[] = {
        {"token data file held open", [] {}, [&] { held.emplace(path); }, [&] { held.reset(); },
         "Napaka pisanja ZETONI.DAT"},
        {"a folder in the token data file's place", [] {},
         [&] {
             DeleteFileA(path.c_str());
             CreateDirectoryA(path.c_str(), nullptr);
         },
         [&] { RemoveDirectoryA(path.c_str()); }, "Napaka pisanja ZETONI.DAT"},
        {"SOLVINE.EXE missing", [&] { RemoveTool("SOLVINE.EXE"); }, [] {}, [] {}, "Ni datoteke SOLVINE.EXE "},
        {"SOLVINE.EXE not a program", [&] { PutNonProgram("SOLVINE.EXE"); }, [] {}, [] {},
         "Napaka 11  pri komunikaciji s kartico SOLVINE.EXE"},
    };
    std::vector<ToolRun> runs = StateQueryRuns();
    runs.push_back(Ran("SOLVIRO", "KARTICE.DAT"));
    runs.push_back(StateQueryRuns()[0]);
    runs.push_back(StateQueryRuns()[1]);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ForgetRuns();
        PutRow(OldRow(card));
        PutCard(card, "13.06.2001", "05.11.2002", 3);
        c.before();
        Outcome outcome;
        {
            const AtRuns steps([this] { return Runs().size(); }, {{3, c.spoil}, {4, c.mend}});
            outcome = Register(session, 21, 22, 5);
        }
        EXPECT_EQ(outcome, Returned(0, {MessageShown(c.shown),
                                        StateShown(card, "Staro Ime", 3, "13.06.2001", "05.11.2002")}));
        EXPECT_EQ(Runs(), runs);
        EXPECT_EQ(Card().tokens, 3);
        EXPECT_EQ(Rows(card),
                  (std::vector<testdb::NcardRow>{{card, "2001-06-13", "2002-11-05", 8, 21, 22, "Staro Ime"}}));
        held.reset();
        PutBackTools();
    }
}

// A date value from the host that is no day of the years 1 to 9999 is an
// error before anything is written: the card and the row keep their dates.
TEST_F(WriteTest, ADateValueThatIsNoDayRaisesBeforeAnythingIsWritten) {
    const int32_t card = 3114;
    PutRow(OldRow(card));
    DeleteFileA(InExeFolder("KARTICE.DAT").c_str());
    const struct {
        double value;
        const char *text;
    } cases[] = {{std::nan(""), "nan"},        {INFINITY, "inf"},
                 {-693594.0, "-693594.000000"}, {3e6, "3000000.000000"},
                 {-1e6, "-1000000.000000"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = std::string("'") + c.text + "' is not a valid date";
        EXPECT_EQ(Write(session, card, 5, c.value, kNewTo, 21, 22, "Ana"), Raised(error));
        EXPECT_EQ(Write(session, card, 5, kNewFrom, c.value, 21, 22, "Ana"), Raised(error));
        EXPECT_EQ(Extend(session, 21, 22, c.value, kNewTo, {}), Raised(error));
    }
    EXPECT_EQ(Runs(), std::vector<ToolRun>{});
    EXPECT_FALSE(Contents(InExeFolder("KARTICE.DAT")));
    EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{OldRow(card)});
}

// A date value's day is its whole part toward zero: any time of day of
// 1 January of the year 1 is that day.
TEST_F(WriteTest, TheFirstDayOfTheCalendarPassesAtAnyTimeOfDay) {
    const int32_t card = 3115;
    PutRow(OldRow(card));
    for (const double from : {-693593.5, -693593.999}) {
        SCOPED_TRACE(from);
        EXPECT_EQ(Write(session, card, 0, from, kNewTo, 21, 22, "Ana"), Returned(1));
        EXPECT_EQ(CardData(InExeFolder("KARTICE.DAT")), "CC:03115 LD:01.01.0001-28.02.2027");
    }
}

}  // namespace
}  // namespace dlltest
