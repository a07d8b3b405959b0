// The card extension PodaljsanjeKartice: the window with the host's dates,
// left or confirmed as a user would, the card number read by the access
// reader tool, the card write with the window's dates, then the card state.
// Card numbers 3500 .. 3599.
#include "dll_test.h"
#include "rtl/format.h"

namespace dlltest {
namespace {

const char kOldFrom[] = "01.01.2001", kOldTo[] = "31.12.2002";

class ExtensionTest : public DllTest {
protected:
    static constexpr int32_t kCard = 3501;

    void SetUp() override {
        DllTest::SetUp();
        PutRow(OldRow(kCard));
        PutCard(kCard, kOldFrom, kOldTo, 3);
    }

    // The window as it opens with the host's days.
    static std::string Opened() { return ExtensionShown(rtl::DateToStr(kNewFrom), rtl::DateToStr(kNewTo)); }

    static UserPlan Answer(AtExtension answer, std::string screenshots = "") {
        UserPlan plan;
        plan.extension = answer;
        plan.screenshots = std::move(screenshots);
        return plan;
    }

    // The card and its row after a confirmed extension: the new days, the
    // tokens and the name untouched.
    void ExpectExtended() {
        const tools::VirtualCard card = Card();
        EXPECT_EQ(card.number, kCard);
        EXPECT_EQ(card.from + "-" + card.to, "01.03.2026-28.02.2027");
        EXPECT_EQ(card.tokens, 3);
        EXPECT_EQ(Rows(kCard),
                  (std::vector<testdb::NcardRow>{{kCard, kNewFromRow, kNewToRow, 7, 21, 22, "Staro Ime"}}));
    }
    void ExpectUntouched() {
        EXPECT_EQ(Card().from + "-" + Card().to, std::string(kOldFrom) + "-" + kOldTo);
        EXPECT_EQ(Rows(kCard), std::vector<testdb::NcardRow>{OldRow(kCard)});
    }
};

TEST_F(ExtensionTest, LeftWithZapriWritesNothingButShowsTheCard) {
    EXPECT_EQ(Extend(session, 21, 22, kNewFrom, kNewTo, Answer(AtExtension::Close)),
              Returned(0, {Opened(), StateShown(kCard, "Staro Ime", 3, kOldFrom, kOldTo)}));
    EXPECT_EQ(Runs(), StateQueryRuns());
    ExpectUntouched();
}

// The host's days, their time of day dropped, shown and written as they are.
TEST_F(ExtensionTest, ConfirmedUnchangedWritesTheHostsDays) {
    EXPECT_EQ(Extend(session, 21, 22, kNewFrom + 0.75, kNewTo + 0.3, Answer(AtExtension::Confirm, "dll-podaljsanje"),
                     -5),
              Returned(1, {Opened(), StateShown(kCard, "Staro Ime", 3, "01.03.2026", "28.02.2027")}));
    std::vector<ToolRun> runs = {Ran("PALMIRO", "KARTICE.DAT"), Ran("SOLVIRO", "KARTICE.DAT")};
    for (const ToolRun &run : StateQueryRuns()) runs.push_back(run);
    EXPECT_EQ(Runs(), runs);
    ExpectExtended();
}

TEST_F(ExtensionTest, AnEmptiedFieldRaisesTheConversionErrorAndShowsNoCard) {
    EXPECT_EQ(Extend(session, 21, 22, kNewFrom, kNewTo, Answer(AtExtension::EmptyFromAndConfirm)),
              Raised("'' is not a valid date", {Opened()}));
    EXPECT_EQ(Runs(), std::vector<ToolRun>{});
    ExpectUntouched();
}

// The access reader tool and the read use the card data file in the current
// directory, the state query afterwards the one beside the program (which
// holds another card here, so that a wrong read would show).
TEST_F(ExtensionTest, FromAnotherFolderTheExtensionReadsTheCardThere) {
    WriteAll(InExeFolder("KARTICE.DAT"), "CC:03599\r\nLD:01.01.1999-31.12.1999\r\n");
    const std::string folder = UseOtherFolder({"PALMIRO.EXE", "PALMINE.EXE"});
    EXPECT_EQ(Extend(session, 21, 22, kNewFrom, kNewTo, Answer(AtExtension::Confirm)),
              Returned(1, {Opened(), StateShown(kCard, "Staro Ime", 3, "01.03.2026", "28.02.2027")}));
    std::vector<ToolRun> runs = {Ran("PALMIRO", "KARTICE.DAT"), Ran("SOLVIRO", "KARTICE.DAT")};
    for (const ToolRun &run : StateQueryRuns()) runs.push_back(run);
    EXPECT_EQ(Runs(), runs);
    EXPECT_EQ(CardData(folder + "\\KARTICE.DAT"), std::string("CC:03501 ") + kNewValidity);
    EXPECT_EQ(CardData(InExeFolder("KARTICE.DAT")), std::string("CC:03501 ") + kNewValidity);  // the state query's read
    ExpectExtended();
}

// A tool missing, or not starting, after "Potrdi": the access reader ends
// the road before the card write, with no card state; the access writer
// ends the card write, and the card state is still shown; the token reader
// ends only the state query at the end.
TEST_F(ExtensionTest, AMissingToolEndsItsPartOfTheRoad) {
    const struct {
        const char *tool;
        bool notAProgram;
        Outcome expected;
        std::vector<ToolRun> runs;
        bool written;
    } cases[] = {
        {"PALMIRO.EXE", false, Returned(0, {Opened(), MessageShown("Ni datoteke PALMIRO.EXE")}), {}, false},
        {"PALMIRO.EXE", true,
         Returned(0, {Opened(), MessageShown("Napaka 11  pri komunikaciji s kartico PALMIRO.EXE")}), {}, false},
        {"SOLVIRO.EXE", false,
         Returned(0, {Opened(), MessageShown("Huda napaka 2  pri komunikaciji s kartico SOLVIRO.EXE"),
                      StateShown(kCard, "Staro Ime", 3, kOldFrom, kOldTo)}),
         {Ran("PALMIRO", "KARTICE.DAT"), StateQueryRuns()[0], StateQueryRuns()[1]}, false},
        {"PALMINE.EXE", false, Returned(1, {Opened(), MessageShown("Ni datoteke PALMINE.EXE")}),
         {Ran("PALMIRO", "KARTICE.DAT"), Ran("SOLVIRO", "KARTICE.DAT"), StateQueryRuns()[0]}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool << (c.notAProgram ? " not a program" : " missing"));
        ForgetRuns();
        if (c.notAProgram) {
            PutNonProgram(c.tool);
        } else {
            RemoveTool(c.tool);
        }
        EXPECT_EQ(Extend(session, 21, 22, kNewFrom, kNewTo, Answer(AtExtension::Confirm)), c.expected);
        EXPECT_EQ(Runs(), c.runs);
        if (c.written) {
            ExpectExtended();
        } else {
            ExpectUntouched();
        }
        PutBackTools();
    }
}

// A confirmed extension whose access reader tool's file of this run cannot
// be read, or holds no "CC:" line, ends with the message before the card
// write, with no card state: never with the card number read before. Each
// case follows a good extension of another card, and the next good
// extension, of the card in the reader, works.
TEST_F(ExtensionTest, AFailedReadWritesNoEarlierCard) {
    const std::string cardRead = MessageShown("Napaka branja KARTICE.DAT");
    const ReadFault faults[] = {{"PALMIRO:nothing"}, {"PALMIRO:late"}, {"PALMIRO:delete"}, {"PALMIRO:nonumber"},
                                {nullptr, "KARTICE.DAT"}};
    std::vector<ToolRun> goodRuns = {Ran("PALMIRO", "KARTICE.DAT"), Ran("SOLVIRO", "KARTICE.DAT")};
    for (const ToolRun &run : StateQueryRuns()) goodRuns.push_back(run);

    int32_t card = 3540;
    const auto putCard = [&] {
        PutRow(OldRow(card));
        PutCard(card, kOldFrom, kOldTo, 3);
    };
    const auto extendGood = [&] {
        ForgetRuns();
        EXPECT_EQ(Extend(session, 21, 22, kNewFrom, kNewTo, Answer(AtExtension::Confirm)),
                  Returned(1, {Opened(), StateShown(card, "Staro Ime", 3, "01.03.2026", "28.02.2027")}));
        EXPECT_EQ(Runs(), goodRuns);
        EXPECT_EQ(Rows(card),
                  (std::vector<testdb::NcardRow>{{card, kNewFromRow, kNewToRow, 7, 21, 22, "Staro Ime"}}));
    };
    putCard();
    extendGood();
    for (const ReadFault &fault : faults) {
        SCOPED_TRACE(testing::PrintToString(fault));
        ++card;
        putCard();
        ForgetRuns();
        const auto extend = [&] { return Extend(session, 21, 22, kNewFrom, kNewTo, Answer(AtExtension::Confirm)); };
        EXPECT_EQ(WithReadFault(fault, extend), Returned(0, {Opened(), cardRead}));
        EXPECT_EQ(Runs(), fault.heldFile ? std::vector<ToolRun>{} : std::vector<ToolRun>{goodRuns[0]});
        EXPECT_EQ(Card().number, card);
        EXPECT_EQ(Card().from + "-" + Card().to, std::string(kOldFrom) + "-" + kOldTo);
        EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{OldRow(card)});
        extendGood();
    }
}

}  // namespace
}  // namespace dlltest
