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
        // The row gets the total, the card keeps its tokens, and the host
        // learns it from the result.
        [] {
            return MissingToolCase{
                "registration without SOLVINE.EXE", "SOLVINE.EXE", false, true,
                Returned(0, {MessageShown("Ni datoteke SOLVINE.EXE "), kStateShown}),
                Plus(Plus(StateQueryRuns(), {Ran("SOLVIRO", "KARTICE.DAT")}), StateQueryRuns()),
                testdb::NcardRow{3320, kFromRow, kToRow, 8, 21, 22, "Staro Ime"}, 3};
        }));

// A query whose reader tool's file of this run cannot be read shows the
// message and no card, never the card read before; a file without its
// number line shows what it holds, with nothing of the card before. Each
// case follows a good query on another card (whose values would show), and
// the next good query shows the card in the reader.
TEST_F(StateTest, AFailedReadShowsNoEarlierCard) {
    const auto good = [](int32_t card) { return StateShown(card, "Staro Ime", card % 100, kFrom, kTo); };
    const auto message = [](const char *text) {
        return [text](int32_t) { return MessageShown(text); };
    };
    const auto cardRead = message("Napaka branja KARTICE.DAT"), tokenRead = message("Napaka branja ZETONI.DAT");
    const struct {
        ReadFault fault;
        std::size_t runs;  // of the query's two reader runs
        std::function<std::string(int32_t card)> shown;
    } cases[] = {
        {{"PALMIRO:nothing"}, 1, cardRead},
        {{"PALMIRO:late"}, 1, cardRead},
        {{"PALMIRO:delete"}, 1, cardRead},
        {{nullptr, "KARTICE.DAT"}, 0, cardRead},
        {{"PALMINE:nothing"}, 2, tokenRead},
        {{"PALMINE:late"}, 2, tokenRead},
        {{"PALMINE:delete"}, 2, tokenRead},
        {{nullptr, "ZETONI.DAT"}, 1, tokenRead},
        {{"PALMIRO:nonumber"}, 2, [](int32_t card) { return StateShown(0, "", card % 100, kFrom, kTo); }},
        {{"PALMINE:nonumber"}, 2, [](int32_t card) { return StateShown(card, "Staro Ime", 0, kFrom, kTo); }},
    };
    RemoveRows(0);
    int32_t card = 3340;
    const auto putCard = [&] {
        PutRow(OldRow(card));
        PutCard(card, kFrom, kTo, card % 100);
    };
    putCard();
    EXPECT_EQ(State(session), Returned(-1, {good(card)}));
    const std::vector<ToolRun> all = StateQueryRuns();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.fault));
        ++card;
        putCard();
        ForgetRuns();
        EXPECT_EQ(WithReadFault(c.fault, [&] { return State(session); }), Returned(-1, {c.shown(card)}));
        EXPECT_EQ(Runs(), std::vector<ToolRun>(all.begin(), all.begin() + static_cast<long>(c.runs)));
        ForgetRuns();
        EXPECT_EQ(State(session), Returned(-1, {good(card)}));
        EXPECT_EQ(Runs(), all);
    }
}

// A card data file without an "LD:" line leaves the read dates empty, also
// after a query that read another card's dates, and the registration stops
// at their conversion before it writes anything.
TEST_F(StateTest, RegistrationWithoutValidityLineRaisesTheConversionError) {
    const int32_t card = 3330;
    RemoveRows(card + 1);
    PutCard(card + 1, kFrom, kTo, 4);
    EXPECT_EQ(State(session), Returned(-1, {StateShown(card + 1, "", 4, kFrom, kTo)}));
    ForgetRuns();
    PutRow(OldRow(card));
    PutCard(card, kFrom, kTo, 3);
    SetToolFault("PALMIRO:novalidity");
    EXPECT_EQ(Register(session, 21, 22, 5), Raised("'' is not a valid date"));
    EXPECT_EQ(Runs(), StateQueryRuns());
    EXPECT_EQ(CardData(InExeFolder("KARTICE.DAT")), "CC:03330 ");
    EXPECT_EQ(Contents(InExeFolder("ZETONI.DAT")), "ZET: 00003\r\n");
    EXPECT_EQ(Card().tokens, 3);
    EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{OldRow(card)});
}

}  // namespace
}  // namespace dlltest
