// The card state query StanjeNaKartici, and the card tools that are missing
// or do not start on the roads of the state query and the token
// registration. Card numbers 3300 .. 3399.
#include <functional>

#include "dll_test.h"

namespace dlltest {
namespace {

const char kFrom[] = "01.01.2001", kTo[] = "31.12.2002";
const char kFromRow[] = "2001-01-01", kToRow[] = "2002-12-31";

std::vector<ToolRun> Plus(std::vector<ToolRun> runs, const std::vector<ToolRun> &more) {
    runs.insert(runs.end(), more.begin(), more.end());
    return runs;
}

using StateTest = DllTest;

// The window shows the card as the tools read it (the date texts exactly as
// the card data file holds them) and the name of the card's row, if any.
TEST_F(StateTest, ShowsTheCardAsReadWithTheNameOfItsRow) {
    const struct {
        int32_t card;
        std::optional<std::string> name;  // UTF-8; none: the card has no row
        const char *from, *to;
    } cases[] = {
        {3301, "\xC5\xBD" "an \xC4\x8C" "eh", "05.06.2001", "31.12.2002"},  // Žan Čeh
        {3302, std::nullopt, "01.01.2001", "09.09.2009"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.card);
        ForgetRuns();
        if (c.name) {
            testdb::NcardRow row = OldRow(c.card);
            row.ImePriimek = Cp1250(*c.name);
            PutRow(row);
        } else {
            RemoveRows(c.card);
        }
        PutCard(c.card, c.from, c.to, 12);
        UserPlan plan;
        plan.screenshots = "dll-stanje-" + std::to_string(c.card);
        EXPECT_EQ(State(session, plan), Returned(-1, {StateShown(c.card, c.name.value_or(""), 12, c.from, c.to)}));
        EXPECT_EQ(Runs(), StateQueryRuns());
        EXPECT_EQ(Contents(InExeFolder("ZETONI.DAT")), "ZET: 00012\r\n");
    }
}

// What each road shows and runs when one of its tools is missing or does not
// start; such a road writes nothing that no tool read.
struct MissingToolCase {
    const char *what;
    const char *tool;
    bool notAProgram;  // a file that is not a program in the tool's place
    bool registration;  // PrijavaZetonov (5 tokens) instead of StanjeNaKartici
    Outcome expected;
    std::vector<ToolRun> runs;
    std::optional<testdb::NcardRow> row;  // the row afterwards; none: as before
    int32_t cardTokens;                   // on the card afterwards
};

class StateMissingToolTest : public StateTest, public testing::WithParamInterface<std::function<MissingToolCase()>> {
};

TEST_P(StateMissingToolTest, EndsTheRoadAsItsToolRequires) {
    const MissingToolCase c = GetParam()();
    SCOPED_TRACE(c.what);
    const int32_t card = 3320;
    PutRow(OldRow(card));
    PutCard(card, kFrom, kTo, 3);
    if (c.notAProgram) {
        PutNonProgram(c.tool);
    } else {
        RemoveTool(c.tool);
    }
    UserPlan plan;
    plan.screenshots = std::string(c.registration ? "dll-prijava-" : "dll-stanje-") + c.tool +
                       (c.notAProgram ? "-ni-program" : "-manjka");
    EXPECT_EQ(c.registration ? Register(session, 21, 22, 5, 0, plan) : State(session, plan), c.expected);
    EXPECT_EQ(Runs(), c.runs);
    EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{c.row.value_or(OldRow(card))});
    EXPECT_EQ(Card().tokens, c.cardTokens);
}

const std::string kStateShown = StateShown(3320, "Staro Ime", 3, kFrom, kTo);

INSTANTIATE_TEST_SUITE_P(
    Roads, StateMissingToolTest,
    testing::Values(
        [] {
            return MissingToolCase{"state query without PALMIRO.EXE", "PALMIRO.EXE", false, false,
                                   Returned(-1, {MessageShown("Ni datoteke PALMIRO.EXE")}), {}, {}, 3};
        },
        [] {
            return MissingToolCase{"state query without PALMINE.EXE", "PALMINE.EXE", false, false,
                                   Returned(-1, {MessageShown("Ni datoteke PALMINE.EXE")}),
                                   {StateQueryRuns()[0]}, {}, 3};
        },
        [] {
            return MissingToolCase{
                "state query, PALMIRO.EXE does not start", "PALMIRO.EXE", true, false,
                Returned(-1, {MessageShown("Napaka 11  pri komunikaciji s kartico PALMIRO.EXE")}), {}, {}, 3};
        },
        [] {
            return MissingToolCase{"registration without PALMIRO.EXE", "PALMIRO.EXE", false, true,
                                   Returned(0, {MessageShown("Ni datoteke PALMIRO.EXE")}), {}, {}, 3};
        },
        [] {
            return MissingToolCase{"registration without PALMINE.EXE", "PALMINE.EXE", false, true,
                                   Returned(0, {MessageShown("Ni datoteke PALMINE.EXE")}),
                                   {StateQueryRuns()[0]}, {}, 3};
        },
        [] {
            return MissingToolCase{
                "registration, PALMINE.EXE does not start", "PALMINE.EXE", true, true,
                Returned(0, {MessageShown("Napaka 11  pri komunikaciji s kartico PALMINE.EXE")}),
                {StateQueryRuns()[0]}, {}, 3};
        },
        // The card write fails; the card state is still shown.
        [] {
            return MissingToolCase{
                "registration without SOLVIRO.EXE", "SOLVIRO.EXE", false, true,
                Returned(0, {MessageShown("Huda napaka 2  pri komunikaciji s kartico SOLVIRO.EXE"), kStateShown}),
                Plus(StateQueryRuns(), StateQueryRuns()), {}, 3};
        },
        // The row gets the total, the card keeps its tokens.
        [] {
            return MissingToolCase{
                "registration without SOLVINE.EXE", "SOLVINE.EXE", false, true,
                Returned(1, {MessageShown("Ni datoteke SOLVINE.EXE "), kStateShown}),
                Plus(Plus(StateQueryRuns(), {Ran("SOLVIRO", "KARTICE.DAT")}), StateQueryRuns()),
                testdb::NcardRow{3320, kFromRow, kToRow, 8, 21, 22, "Staro Ime"}, 3};
        }));

// Right after the library is loaded its read dates are empty; a card data
// file without an "LD:" line leaves them so, and the registration stops at
// the conversion before it writes anything.
TEST_F(StateTest, RegistrationAfterLoadWithoutValidityLineRaisesTheConversionError) {
    const int32_t card = 3330;
    PutRow(OldRow(card));
    PutCard(card, kFrom, kTo, 3);
    const std::string noValidity = "CC:03330\r\nCTRL1:01\r\n";
    WriteAll(InExeFolder("KARTICE.DAT"), noValidity);
    SetToolFault("PALMIRO:nothing");
    EXPECT_EQ(Register(session, 21, 22, 5), Raised("'' is not a valid date"));
    EXPECT_EQ(Runs(), StateQueryRuns());
    EXPECT_EQ(Contents(InExeFolder("KARTICE.DAT")), noValidity);
    EXPECT_EQ(Contents(InExeFolder("ZETONI.DAT")), "ZET: 00003\r\n");
    EXPECT_EQ(Card().tokens, 3);
    EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{OldRow(card)});
}

}  // namespace
}  // namespace dlltest
