// The token registration PrijavaZetonov: the card read by both reader tools,
// written again through the card write with its own number and dates and
// the new total, then shown. Card numbers 3400 .. 3499.
#include "dll_test.h"

namespace dlltest {
namespace {

struct RegistrationCase {
    int32_t card;
    int32_t added;     // to the card's 3
    int32_t reserve;
};

class RegistrationTest : public DllTest, public testing::WithParamInterface<RegistrationCase> {};

// The card's dates have a day above 12, so that day and month cannot pass
// for each other.
TEST_P(RegistrationTest, WritesTheCardWithItsNewTotal) {
    const RegistrationCase c = GetParam();
    const int32_t total = 3 + c.added;
    const bool tokenStep = total > 0;
    PutRow(OldRow(c.card));
    PutCard(c.card, "13.06.2001", "05.11.2002", 3);

    const int32_t shownTokens = tokenStep ? total : 3;  // as the card holds them afterwards
    EXPECT_EQ(Register(session, 21, 22, c.added, c.reserve),
              Returned(1, {StateShown(c.card, "Staro Ime", shownTokens, "13.06.2001", "05.11.2002")}));

    const std::vector<ToolRun> read = StateQueryRuns();
    std::vector<ToolRun> runs = read;
    runs.push_back(Ran("SOLVIRO", "KARTICE.DAT"));
    if (tokenStep) runs.push_back(Ran("SOLVINE", InExeFolder("ZETONI.DAT")));
    runs.insert(runs.end(), read.begin(), read.end());
    EXPECT_EQ(Runs(), runs);

    const tools::VirtualCard card = Card();
    EXPECT_EQ(card.number, c.card);
    EXPECT_EQ(card.from + "-" + card.to, "13.06.2001-05.11.2002");
    EXPECT_EQ(card.tokens, shownTokens);
    EXPECT_EQ(Rows(c.card), (std::vector<testdb::NcardRow>{
                                {c.card, "2001-06-13", "2002-11-05", tokenStep ? total : 7, 21, 22, "Staro Ime"}}));
}

INSTANTIATE_TEST_SUITE_P(Counts, RegistrationTest,
                         testing::Values(RegistrationCase{3401, 5, 0},   // 8
                                         RegistrationCase{3402, 0, 77},  // 3 again, written and put on the card
                                         RegistrationCase{3403, -3, -1}  // 0: no tokens written
                                         ));

// A registration whose reader tool's file of this run cannot be read, or
// holds no number line (the card's "CC:", the tokens' "ZET:"), ends with
// the message before anything is written: never with the card or the
// tokens read before. Each case follows a good registration on another card
// (whose values the library read last), and the next good registration, on
// the card in the reader, works.
using RegistrationReadTest = DllTest;

TEST_F(RegistrationReadTest, AFailedReadWritesNoEarlierCard) {
    const std::string cardRead = MessageShown("Napaka branja KARTICE.DAT"),
                      tokenRead = MessageShown("Napaka branja ZETONI.DAT");
    const struct {
        ReadFault fault;
        std::size_t runs;  // of the two reader runs
        std::string shown;
    } cases[] = {
        {{"PALMIRO:nothing"}, 1, cardRead},  {{"PALMIRO:late"}, 1, cardRead},
        {{"PALMIRO:delete"}, 1, cardRead},   {{"PALMIRO:nonumber"}, 1, cardRead},
        {{nullptr, "KARTICE.DAT"}, 0, cardRead},
        {{"PALMINE:nothing"}, 2, tokenRead}, {{"PALMINE:late"}, 2, tokenRead},
        {{"PALMINE:delete"}, 2, tokenRead},  {{"PALMINE:nonumber"}, 2, tokenRead},
        {{nullptr, "ZETONI.DAT"}, 1, tokenRead},
    };
    const std::vector<ToolRun> read = StateQueryRuns();
    std::vector<ToolRun> goodRuns = read;
    goodRuns.push_back(Ran("SOLVIRO", "KARTICE.DAT"));
    goodRuns.push_back(Ran("SOLVINE", InExeFolder("ZETONI.DAT")));
    goodRuns.insert(goodRuns.end(), read.begin(), read.end());
    const auto registered = [](int32_t card) {
        return std::vector<testdb::NcardRow>{{card, "2001-06-13", "2002-11-05", 8, 21, 22, "Staro Ime"}};
    };

    // The card in the reader, with its row; a good registration of 5 tokens on it.
    int32_t card = 3440;
    const auto putCard = [&] {
        PutRow(OldRow(card));
        PutCard(card, "13.06.2001", "05.11.2002", 3);
    };
    const auto registerGood = [&] {
        ForgetRuns();
        EXPECT_EQ(Register(session, 21, 22, 5),
                  Returned(1, {StateShown(card, "Staro Ime", 8, "13.06.2001", "05.11.2002")}));
        EXPECT_EQ(Runs(), goodRuns);
        EXPECT_EQ(Rows(card), registered(card));
    };
    putCard();
    registerGood();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.fault));
        const int32_t previous = card++;
        putCard();
        ForgetRuns();
        EXPECT_EQ(WithReadFault(c.fault, [&] { return Register(session, 21, 22, 5); }), Returned(0, {c.shown}));
        EXPECT_EQ(Runs(), std::vector<ToolRun>(read.begin(), read.begin() + static_cast<long>(c.runs)));
        EXPECT_EQ(Card().number, card);
        EXPECT_EQ(Card().tokens, 3);
        EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{OldRow(card)});
        EXPECT_EQ(Rows(previous), registered(previous));
        registerGood();
    }
}

}  // namespace
}  // namespace dlltest
