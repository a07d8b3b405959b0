// The card write PisanjeNaKartico and what it hands on: the files and tools
// from a current directory other than the program's folder, the holder's
// name and the reserved argument, and the result by the row's update.
// Card numbers 3200 .. 3299.
#include <climits>

#include "dll_test.h"

namespace dlltest {
namespace {

using WriteDataTest = DllTest;

// The card data file and its tool by the bare name in the current
// directory, the token data file and its tool by the full path in the
// program's folder; the token writer tool is looked for in the current
// directory, though the system starts the one in the program's folder.
TEST_F(WriteDataTest, FromAnotherFolderEachToolGetsTheFileWrittenForIt) {
    const int32_t card = 3201;
    const struct {
        bool solvineHere;
        std::vector<std::string> shown;
    } cases[] = {{true, {}}, {false, {MessageShown("Ni datoteke SOLVINE.EXE ")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.solvineHere ? "SOLVINE.EXE in the current directory" : "SOLVINE.EXE only beside the program");
        PutRow(OldRow(card));
        PutCard(3000, "01.01.2001", "31.12.2002", 3);
        DeleteFileA(InExeFolder("ZETONI.DAT").c_str());
        const std::string folder = c.solvineHere ? UseOtherFolder({"SOLVINE.EXE"}) : UseOtherFolder({});
        const size_t ranBefore = Runs().size();  // in the case before

        EXPECT_EQ(Write(session, card, 5, kNewFrom, kNewTo, 21, 22, "Ana"), Returned(c.solvineHere ? 1 : 0, c.shown));
        std::vector<ToolRun> runs = {Ran("SOLVIRO", "KARTICE.DAT")};
        if (c.solvineHere) runs.push_back(Ran("SOLVINE", InExeFolder("ZETONI.DAT")));
        const std::vector<ToolRun> ran = Runs();
        EXPECT_EQ(std::vector<ToolRun>(ran.begin() + static_cast<long>(ranBefore), ran.end()), runs);
        EXPECT_EQ(CardData(folder + "\\KARTICE.DAT"), std::string("CC:03201 ") + kNewValidity);
        EXPECT_FALSE(Contents(InExeFolder("KARTICE.DAT")));
        EXPECT_EQ(Contents(InExeFolder("ZETONI.DAT")), "ZET: 00005\r\n");
        EXPECT_FALSE(Contents(folder + "\\ZETONI.DAT"));
        EXPECT_EQ(Card().number, card);
        EXPECT_EQ(Card().tokens, c.solvineHere ? 5 : 3);
        EXPECT_EQ(Rows(card), (std::vector<testdb::NcardRow>{{card, kNewFromRow, kNewToRow, 5, 21, 22, "Ana"}}));
    }
}

// A name only when it is not blank; the reserved argument never matters.
TEST_F(WriteDataTest, ABlankOrMissingNameLeavesTheStoredOne) {
    const struct {
        const char *name;  // UTF-8
        int32_t reserve;
        const char *stored;
    } cases[] = {
        {nullptr, 0, "Staro Ime"},
        {"", -1, "Staro Ime"},
        {" \t  ", INT32_MIN, "Staro Ime"},
        {"\xC5\xBD" "an \xC4\x8C" "eh", 0x7FFFFFFF, "\xC5\xBD" "an \xC4\x8C" "eh"},  // Žan Čeh
    };
    int32_t card = 3210;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "name " << (c.name ? c.name : "null"));
        PutRow(OldRow(++card));
        const std::string name = c.name ? Cp1250(c.name) : "";
        EXPECT_EQ(Write(session, card, 0, kNewFrom, kNewTo, 21, 22, c.name ? name.c_str() : nullptr, c.reserve),
                  Returned(1));
        EXPECT_EQ(Rows(card),
                  (std::vector<testdb::NcardRow>{{card, kNewFromRow, kNewToRow, 7, 21, 22, Cp1250(c.stored)}}));
    }
}

// True once the update ran, also for a card without a row; false, with no
// message, when the update failed (here: the session's date format does not
// read the regional date texts). The card is written either way.
TEST_F(WriteDataTest, TheResultSaysWhetherTheUpdateRan) {
    const int32_t noRow = 3220, failing = 3221;
    RemoveRows(noRow);
    EXPECT_EQ(Write(session, noRow, 5, kNewFrom, kNewTo, 21, 22, "Ana"), Returned(1));
    EXPECT_EQ(Rows(noRow), std::vector<testdb::NcardRow>{});

    PutRow(OldRow(failing));
    db.Commit();
    db.SetDateFormat("YYYY-MM-DD");
    EXPECT_EQ(Write(session, failing, 5, kNewFrom, kNewTo, 21, 22, "Ana"), Returned(0));
    db.Rollback();  // the host ends its failed transaction
    EXPECT_EQ(Rows(failing), std::vector<testdb::NcardRow>{OldRow(failing)});
    RemoveRows(failing);

    EXPECT_EQ(Runs(), (std::vector<ToolRun>{Ran("SOLVIRO", "KARTICE.DAT"), Ran("SOLVINE", InExeFolder("ZETONI.DAT")),
                                            Ran("SOLVIRO", "KARTICE.DAT"), Ran("SOLVINE", InExeFolder("ZETONI.DAT"))}));
    EXPECT_EQ(Card().number, failing);
}

}  // namespace
}  // namespace dlltest
