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

}  // namespace
}  // namespace dlltest
