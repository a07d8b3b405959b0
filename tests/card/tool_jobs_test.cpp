// The stand-in card tools' jobs: argument, fault setting, virtual card, and
// the hand-over files they write and take.

#include "tool_jobs.h"

#include <gtest/gtest.h>

#include "handover.h"
#include "rtl/datetime.h"
#include "tool_error.h"
#include "virtual_card.h"

namespace {

using tools::Tool;
using tools::VirtualCard;

struct ArgumentCase {
    const char *commandLine;
    const char *argument;
};

class ArgumentOf : public testing::TestWithParam<ArgumentCase> {};

// The argument is everything after the program name, not the next word, so a path with blanks
// arrives whole even without quotes.
TEST_P(ArgumentOf, IsTheWholeTailWithoutQuotes) {
    EXPECT_EQ(tools::ArgumentOf(GetParam().commandLine), GetParam().argument);
}

// The program name ends at its closing quote or, unquoted, at the first blank or TAB. Blanks and
// TABs around the rest are dropped, then the quotes about it. If the quote of the program name is
// never closed, the name takes up the whole line and the argument is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentOf,
    testing::Values(ArgumentCase{"PALMIRO.EXE KARTICE.DAT", "KARTICE.DAT"},
                    ArgumentCase{"PALMIRO.EXE \"C:\\a b\\KARTICE.DAT\"", "C:\\a b\\KARTICE.DAT"},
                    ArgumentCase{"PALMIRO.EXE   C:\\a b\\KARTICE.DAT \t", "C:\\a b\\KARTICE.DAT"},
                    ArgumentCase{"\"C:\\x y\\PALMIRO.EXE\" \"C:\\a b\\K.DAT\"", "C:\\a b\\K.DAT"},
                    ArgumentCase{"PALMIRO.EXE\tK.DAT", "K.DAT"}, ArgumentCase{"PALMIRO.EXE", ""},
                    ArgumentCase{"PALMIRO.EXE  ", ""}, ArgumentCase{"\"C:\\x y\\PALMIRO.EXE", ""},
                    ArgumentCase{"", ""}));

// A setting is a list of tool:mode entries parted by commas, and the modes of all entries for the
// same tool add up. Entries for other tools are checked but have no effect on this one.
TEST(FaultsFor, PicksTheModesOfThisTool) {
    const tools::Faults none = tools::FaultsFor("", "PALMIRO");
    EXPECT_FALSE(none.nothing || none.late || none.broken);
    const tools::Faults other = tools::FaultsFor("SOLVINE:late", "PALMIRO");
    EXPECT_FALSE(other.nothing || other.late || other.broken);
    // The name matches in either case, with or without .exe, and blanks around an entry do not
    // count. PALMIRO thus gets nothing and broken, while late belongs to SOLVINE.
    const tools::Faults both = tools::FaultsFor("palmiro.exe:nothing, SOLVINE:late ,PALMIRO:broken", "PALMIRO");
    EXPECT_TRUE(both.nothing);
    EXPECT_FALSE(both.late);
    EXPECT_TRUE(both.broken);
    // The name asked for may carry the extension as well.
    EXPECT_TRUE(tools::FaultsFor("PALMINE:late", "PALMINE.EXE").late);
    const tools::Faults more = tools::FaultsFor("PALMINE:delete,PALMINE:nonumber,PALMINE:novalidity", "PALMINE");
    EXPECT_TRUE(more.deletes && more.noNumber && more.noValidity);
    EXPECT_FALSE(more.nothing || more.late || more.broken);
}

// Refused are an unknown mode, a missing mode, a mode in the wrong case and an unknown tool. The
// last two entries are not for PALMIRO at all, so a mistake in any entry stops every tool and not
// just the one it names.
TEST(FaultsFor, RefusesAWrongSetting) {
    for (const char *setting : {"PALMIRO:slow", "PALMIRO", "SOLVINE:Late", "PALMIROO:late"}) {
        EXPECT_THROW(tools::FaultsFor(setting, "PALMIRO"), tools::ToolError) << setting;
    }
}

TEST(VirtualCard, ReadsBackWhatItWrites) {
    const VirtualCard card{123, "01.01.2001", "31.12.2002", 12};
    const VirtualCard back = tools::ParseVirtualCard(tools::VirtualCardText(card));
    EXPECT_EQ(back.number, 123);
    EXPECT_EQ(back.from, "01.01.2001");
    EXPECT_EQ(back.to, "31.12.2002");
    EXPECT_EQ(back.tokens, 12);
    // The lines may come in any order and end in LF alone, and a negative number is accepted.
    EXPECT_EQ(tools::ParseVirtualCard("tokens=5\nto=02.02.2002\nfrom=01.01.2001\ncard=-4\n").number, -4);
}

// Besides the text made for the purpose, these are a card without its tokens line, a number that
// is none, a day that does not exist, an unknown key and a line without an equals sign.
TEST(VirtualCard, ADamagedCardDoesNotRead) {
    for (const std::string &text :
         {tools::DamagedCardText(), std::string("card=1\r\nfrom=01.01.2001\r\nto=31.12.2002\r\n"),
          std::string("card=x\r\nfrom=01.01.2001\r\nto=31.12.2002\r\ntokens=1\r\n"),
          std::string("card=1\r\nfrom=31.02.2001\r\nto=31.12.2002\r\ntokens=1\r\n"),
          std::string("card=1\r\nfrom=01.01.2001\r\nto=31.12.2002\r\ntokens=1\r\ncolour=red\r\n"),
          std::string("card 1\r\n")}) {
        // Caught by hand because the code matters too: it has to be the card error, not one of the
        // other tool errors.
        try {
            tools::ParseVirtualCard(text);
            ADD_FAILURE() << "read: " << text;
        } catch (const tools::ToolError &error) {
            EXPECT_EQ(error.code(), tools::kCardError);
        }
    }
}

// Shared by the tests below. Those that store on a card work on a copy.
const VirtualCard kCard{123, "01.01.2001", "31.12.2002", 12};

TEST(ReaderFile, HoldsTheCardInTheLayoutsTheLibraryReads) {
    rtl::TDateTime now = 0;
    // A date without a time of day, hence the 00:00 in the first line of the file.
    rtl::TryEncodeDate(2001, 2, 3, now);
    handover::ReadValues read;
    // Both files are read into the same values. Each sets its own part, so together they give the
    // whole card.
    handover::ReadBytes(handover::FileKind::Card, tools::ReaderFile(Tool::Palmiro, kCard, now, {}), read);
    handover::ReadBytes(handover::FileKind::Tokens, tools::ReaderFile(Tool::Palmine, kCard, now, {}), read);
    EXPECT_EQ(read.card, 123);
    EXPECT_EQ(read.from, "01.01.2001");
    EXPECT_EQ(read.to, "31.12.2002");
    EXPECT_EQ(read.tokens, 12);
    EXPECT_EQ(tools::ReaderFile(Tool::Palmiro, kCard, now, {}).substr(0, 20), "TDP:00:00 03.02.2001");
}

// The values start from marks, so the zeros and the empty end of the validity must come from the
// files. The start of the validity is still whole in a broken card file.
TEST(ReaderFile, BrokenFilesReadAsZeroAndHalfAValidity) {
    handover::ReadValues read{7, 8, "A", "B"};
    handover::ReadBytes(handover::FileKind::Card, tools::ReaderFile(Tool::Palmiro, kCard, 0, {.broken = true}), read);
    handover::ReadBytes(handover::FileKind::Tokens, tools::ReaderFile(Tool::Palmine, kCard, 0, {.broken = true}), read);
    EXPECT_EQ(read.card, 0);
    EXPECT_EQ(read.from, "01.01.2001");
    EXPECT_EQ(read.to, "");
    EXPECT_EQ(read.tokens, 0);
}

// The files without their number lines: the card data file keeps its other
// lines, the validity among them; the token data file is empty. Without its
// validity line the card data file keeps its number.
TEST(ReaderFile, WithoutTheNumberOrValidityLineReadsNone) {
    // The marks 7 and 8 have to survive, because without a number line a read leaves the number as
    // it was. This is what sets a missing line apart from a broken one, which gives 0.
    handover::ReadValues read{7, 8, "A", "B"};
    const std::string cardFile = tools::ReaderFile(Tool::Palmiro, kCard, 0, {.noNumber = true});
    EXPECT_FALSE(handover::ReadBytes(handover::FileKind::Card, cardFile, read));
    EXPECT_FALSE(handover::ReadBytes(handover::FileKind::Tokens, tools::ReaderFile(Tool::Palmine, kCard, 0,
                                                                                   {.noNumber = true}), read));
    // 117 bytes less the eight characters of the line and its CR LF.
    EXPECT_EQ(cardFile.size(), 107u);  // the eight lines less CC:00123
    EXPECT_EQ(read.card, 7);
    EXPECT_EQ(read.from, "01.01.2001");
    EXPECT_EQ(read.to, "31.12.2002");
    EXPECT_EQ(read.tokens, 8);

    handover::ReadValues without{7, 8, "A", "B"};
    const std::string noValidity = tools::ReaderFile(Tool::Palmiro, kCard, 0, {.noValidity = true});
    EXPECT_TRUE(handover::ReadBytes(handover::FileKind::Card, noValidity, without));
    // 117 bytes less the 24 characters of the line and its CR LF.
    EXPECT_EQ(noValidity.size(), 91u);  // less LD:01.01.2001-31.12.2002
    EXPECT_EQ(without.card, 123);
    // With no LD line the earlier validity stays, just as the number does in the case above.
    EXPECT_EQ(without.from, "A");
    EXPECT_EQ(without.to, "B");
}

// Both calls work on the same card. Solviro sets number and validity and Solvine the tokens, and
// the second call must leave alone what the first has stored.
TEST(StoreOnCard, TakesTheCardDataAndTheTokens) {
    VirtualCard card = kCard;
    tools::StoreOnCard(Tool::Solviro, handover::CardFileText({2001, 1, 1}, {}, 456, {2003, 3, 1}, {2004, 4, 30}),
                       card);
    tools::StoreOnCard(Tool::Solvine, handover::TokenFileText(77), card);
    EXPECT_EQ(card.number, 456);
    EXPECT_EQ(card.from, "01.03.2003");
    EXPECT_EQ(card.to, "30.04.2004");
    EXPECT_EQ(card.tokens, 77);
}

// The tools are stricter than the library's reader. That reader takes 12a45 as 0 and finds 12 in
// "ZET:00012" by skipping a character, whereas the tools refuse both. The file with LF alone is a
// single line, so its validity is not found.
TEST(StoreOnCard, RefusesABrokenFileAndKeepsTheCard) {
    const struct {
        Tool tool;
        const char *bytes;
    } cases[] = {
        {Tool::Solviro, "LD:01.01.2001-31.12.2002\r\n"},
        {Tool::Solviro, "CC:00123\r\n"},
        {Tool::Solviro, "CC:12a45\r\nLD:01.01.2001-31.12.2002\r\n"},
        {Tool::Solviro, "CC:00123\r\nLD:01.01.2001\r\n"},
        {Tool::Solviro, "CC:00123\r\nLD:01.01.2001-31.02.2002\r\n"},
        {Tool::Solviro, "CC:00123\nLD:01.01.2001-31.12.2002\n"},
        {Tool::Solvine, "ZET:00012\r\n"},
        {Tool::Solvine, "ZET: 12a45\r\n"},
        {Tool::Solvine, "zet: 00012\r\n"},
    };
    for (const auto &c : cases) {
        // A new copy for each case, so that every refusal is checked against the untouched card.
        VirtualCard card = kCard;
        try {
            tools::StoreOnCard(c.tool, c.bytes, card);
            ADD_FAILURE() << "stored: " << c.bytes;
        } catch (const tools::ToolError &error) {
            // The file is to blame here and not the card, so the code differs from that of a
            // damaged card.
            EXPECT_EQ(error.code(), tools::kHandoverError);
        }
        EXPECT_EQ(card.number, 123) << c.bytes;
        EXPECT_EQ(card.from, "01.01.2001") << c.bytes;
        EXPECT_EQ(card.tokens, 12) << c.bytes;
    }
}

}  // namespace
