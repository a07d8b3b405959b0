// The hand-over file layouts and their reading, as bytes.

#include "handover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using handover::FileKind;
using handover::ReadValues;

// Day and month differ, so a mix-up of the two would show: the parts run year, month, day and are
// written as 03.02.2001.
const rtl::DateParts kWrittenDate{2001, 2, 3};
// Hour and minute have one digit each to show the padding, 09:05. Seconds do not appear in the
// file.
const rtl::TimeParts kWrittenTime{9, 5, 0, 0};

std::string CardFile(int32_t card) {
    return handover::CardFileText(kWrittenDate, kWrittenTime, card, {2001, 1, 1}, {2002, 12, 31});
}

// Splits a text given in one piece. Finish must come after the last Feed, since it hands on a last
// line that has no line end, as in "a". Without a keep argument the lines are not cut.
std::vector<std::string> Lines(std::string_view text, std::size_t keep = std::string::npos) {
    std::vector<std::string> lines;
    // Copies each line, because the view is meant for the length of the call only.
    const auto add = [&lines](std::string_view line) { lines.emplace_back(line); };
    handover::LineSplitter splitter(keep);
    splitter.Feed(text, add);
    splitter.Finish(add);
    return lines;
}

// Marks from before a read. Being neither zero nor empty, they show whether a read left a value
// alone or set it.
ReadValues Earlier() {
    return ReadValues{7, 8, "A", "B"};
}

// Takes the values by value and returns the changed copy, so cases cannot affect each other.
// Whether a number line was met is dropped here and tested under FileRead.
ReadValues Read(FileKind kind, std::string_view bytes, ReadValues values = Earlier()) {
    handover::ReadBytes(kind, bytes, values);
    return values;
}

TEST(CardFileText, WritesTheEightLinesWithCrLf) {
    EXPECT_EQ(CardFile(123),
              "TDP:09:05 03.02.2001\r\n"
              "CC:00123\r\n"
              "CTRL1:01\r\n"
              "LD:01.01.2001-31.12.2002\r\n"
              "LT1:00:00-00:00\r\n"
              "LT2:00:00-00:00\r\n"
              "D:FF\r\n"
              "LP:0000\r\n");
}

TEST(CardFileText, PadsEveryDatePart) {
    // Years are padded to four digits, so 987 becomes 0987 and {5, 6, 7} becomes 07.06.0005.
    const std::string text = handover::CardFileText({987, 12, 31}, {23, 59, 0, 0}, 1, {5, 6, 7}, {9999, 10, 11});
    EXPECT_EQ(text.substr(0, 22), "TDP:23:59 31.12.0987\r\n");
    EXPECT_NE(text.find("\r\nLD:07.06.0005-11.10.9999\r\n"), std::string::npos);
}

// Five digits are the least that is written, not the most. The reader takes exactly five
// characters after the key, so a longer number is written whole but comes back cut.
struct CardNumberCase {
    int32_t card;
    const char *line;  // line 2 as written
    std::size_t size;  // of the whole file
    // 123456 is read as its first five characters, 12345. -5 is written as -00005, of which -0000
    // is read, giving 0.
    int32_t readBack;
};

class CardNumber : public testing::TestWithParam<CardNumberCase> {};

TEST_P(CardNumber, IsWrittenPaddedAndReadFromFiveCharacters) {
    const CardNumberCase &c = GetParam();
    const std::string text = CardFile(c.card);
    EXPECT_EQ(text.size(), c.size);
    EXPECT_EQ(text.substr(22, text.find("\r\n", 22) - 22), c.line);
    const ReadValues read = Read(FileKind::Card, text);
    EXPECT_EQ(read.card, c.readBack);
    EXPECT_EQ(read.from, "01.01.2001");
    EXPECT_EQ(read.to, "31.12.2002");
}

INSTANTIATE_TEST_SUITE_P(Cases, CardNumber,
                         testing::Values(CardNumberCase{123, "CC:00123", 117, 123},
                                         CardNumberCase{0, "CC:00000", 117, 0},
                                         CardNumberCase{99999, "CC:99999", 117, 99999},
                                         CardNumberCase{123456, "CC:123456", 118, 12345},
                                         CardNumberCase{-5, "CC:-00005", 118, 0}));

struct TokenCase {
    int32_t tokens;
    const char *text;
    int32_t readBack;
};

class TokenCount : public testing::TestWithParam<TokenCase> {};

// The key and one more character take up five places, so the number starts at the sixth and is
// five characters long. 123456 therefore comes back as 12345, and -00005 as -0000, which is 0.
TEST_P(TokenCount, IsWrittenPaddedAndReadFromCharacterSix) {
    const TokenCase &c = GetParam();
    EXPECT_EQ(handover::TokenFileText(c.tokens), c.text);
    // The count starts at 8, so a 0 read back really came from the file.
    EXPECT_EQ(Read(FileKind::Tokens, c.text).tokens, c.readBack);
}

INSTANTIATE_TEST_SUITE_P(Cases, TokenCount,
                         testing::Values(TokenCase{12, "ZET: 00012\r\n", 12}, TokenCase{0, "ZET: 00000\r\n", 0},
                                         TokenCase{99999, "ZET: 99999\r\n", 99999},
                                         TokenCase{123456, "ZET: 123456\r\n", 12345},
                                         TokenCase{-5, "ZET: -00005\r\n", 0}));

// Five characters before the number, five digits and CR LF.
TEST(TokenFileText, IsTwelveBytesForFiveDigits) {
    EXPECT_EQ(handover::TokenFileText(12).size(), 12u);
}

struct SplitCase {
    const char *name;
    // A std::string and not a char pointer, since one case has a NUL inside the text.
    std::string text;
    std::vector<std::string> lines;
};

class LineSplitting : public testing::TestWithParam<SplitCase> {};

// Each text goes through whole and again byte by byte. In the second pass CR and LF arrive in
// different calls, so the splitter must remember across calls that a CR has just ended a line.
TEST_P(LineSplitting, FollowsTheLineRules) {
    const SplitCase &c = GetParam();
    EXPECT_EQ(Lines(c.text), c.lines);
    // The same lines whatever the pieces the text comes in.
    std::vector<std::string> byByte;
    const auto add = [&byByte](std::string_view line) { byByte.emplace_back(line); };
    handover::LineSplitter splitter;
    // The range is still the text of the outer c, the case; the char of the same name exists only
    // inside the loop. Each view ends with its turn, so the splitter has to keep the characters
    // themselves.
    for (const char c : c.text)
        splitter.Feed(std::string_view(&c, 1), add);
    splitter.Finish(add);
    EXPECT_EQ(byByte, c.lines);
}

// A CR ends a line and takes one LF directly after it along; any other LF is an ordinary
// character. So "a\r\r\nb" gives "a", an empty line from the second CR with its LF, and "b".
// Ctrl-Z ends the text: characters before it still make a line, but right after a line end or at
// the very start it adds none.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSplitting,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"NoLineEnd", "a", {"a"}},
                    SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, SplitCase{"LoneCr", "a\rb", {"a", "b"}},
                    SplitCase{"LfIsAChar", "a\nb\n", {"a\nb\n"}}, SplitCase{"EmptyLines", "\r\n\r\n", {"", ""}},
                    SplitCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
                    SplitCase{"OneLfBelongsToTheCr", "a\r\n\nb", {"a", "\nb"}},
                    SplitCase{"CtrlZEndsMidLine",
                              "ab\x1a"
                              "c\r\nd",
                              {"ab"}},
                    SplitCase{"CtrlZFirst",
                              "\x1a"
                              "a\r\n",
                              {}},
                    SplitCase{"CtrlZAfterLineEnd", "a\r\n\x1a", {"a"}},
                    SplitCase{"NulIsAChar", std::string("a\0b", 3), {std::string("a\0b", 3)}},
                    SplitCase{"LongLine", std::string(100000, 'x') + "\r\ny", {std::string(100000, 'x'), "y"}}),
    [](const testing::TestParamInfo<SplitCase> &info) { return info.param.name; });

TEST(LineSplitter, HandsOnOnlyTheKeptCharactersAndStopsAtCtrlZ) {
    // The characters beyond the third are dropped up to the line end and do not turn up as a line
    // of their own.
    EXPECT_EQ(Lines("abcdef\r\nxy\r\n", 3), (std::vector<std::string>{"abc", "xy"}));
    handover::LineSplitter splitter;
    const auto ignore = [](std::string_view) {};
    EXPECT_TRUE(splitter.Feed("a\r\n", ignore));
    // False tells the caller that Ctrl-Z was met and more bytes are pointless. It stays false for
    // later pieces.
    EXPECT_FALSE(splitter.Feed("b\x1a", ignore));
    EXPECT_FALSE(splitter.Feed("c", ignore));
}

struct ReadCase {
    const char *name;
    FileKind kind;
    std::string bytes;
    ReadValues expected;  // starting from Earlier()
};

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, UpdatesTheReadValuesByTheRules) {
    const ReadCase &c = GetParam();
    const ReadValues read = Read(c.kind, c.bytes);
    EXPECT_EQ(read.card, c.expected.card);
    EXPECT_EQ(read.tokens, c.expected.tokens);
    EXPECT_EQ(read.from, c.expected.from);
    EXPECT_EQ(read.to, c.expected.to);
}

// Without a line end, so that each case can add CR LF, LF or nothing.
const std::string kValidity = "LD:01.01.2001-31.12.2002";

// A CC line gives characters 4 to 8 as the number; leading blanks and a $ for hex are accepted, so
// $00FF is 255, but a trailing blank is not. The first CC line replaces the earlier 7 even if it
// does not convert, giving 0, while a later bad one keeps the good number before it. An LD line
// gives characters 4 to 13 and 15 to 24, and the last such line counts. With LF alone the file is
// one line, so just the key at its start is seen.
INSTANTIATE_TEST_SUITE_P(
    Card, Reading,
    testing::Values(
        ReadCase{"EmptyFileChangesNothing", FileKind::Card, "", {7, 8, "A", "B"}},
        ReadCase{
            "NoCardLineKeepsTheNumber", FileKind::Card, kValidity + "\r\n", {7, 8, "01.01.2001", "31.12.2002"}},
        ReadCase{
            "LowerCaseKeyIsSkipped", FileKind::Card, "cc:00123\r\nld:01.01.2001-31.12.2002\r\n", {7, 8, "A", "B"}},
        ReadCase{"FieldThatDoesNotConvertGivesZero", FileKind::Card, "CC:12a45\r\n", {0, 8, "A", "B"}},
        ReadCase{"BadFieldKeepsTheLastGoodOne", FileKind::Card, "CC:00123\r\nCC:12a45\r\n", {123, 8, "A", "B"}},
        ReadCase{"LastCardLineCounts", FileKind::Card, "CC:00123\r\nCC:00456\r\n", {456, 8, "A", "B"}},
        ReadCase{"ShortField", FileKind::Card, "CC:123", {123, 8, "A", "B"}},
        ReadCase{"EmptyField", FileKind::Card, "CC:\r\n", {0, 8, "A", "B"}},
        ReadCase{"LeadingBlanksAndHex", FileKind::Card, "CC:  012\r\nCC:$00FF\r\n", {255, 8, "A", "B"}},
        ReadCase{"TrailingBlankFails", FileKind::Card, "CC:012 \r\n", {0, 8, "A", "B"}},
        ReadCase{"ValidityWithoutTo", FileKind::Card, "LD:01.01.2001\r\n", {7, 8, "01.01.2001", ""}},
        ReadCase{"EmptyValidity", FileKind::Card, "LD:\r\n", {7, 8, "", ""}},
        ReadCase{"Character14IsNotLookedAt",
                 FileKind::Card,
                 "LD:01.01.2001x31.12.2002-more",
                 {7, 8, "01.01.2001", "31.12.2002"}},
        ReadCase{"LastValidityLineCounts", FileKind::Card, kValidity + "\r\nLD:xx\r\n", {7, 8, "xx", ""}},
        ReadCase{"LfOnlyIsOneLineCardFirst", FileKind::Card, "CC:00123\n" + kValidity + "\n", {123, 8, "A", "B"}},
        ReadCase{"LfOnlyIsOneLineValidityFirst",
                 FileKind::Card,
                 kValidity + "\nCC:00123\n",
                 {7, 8, "01.01.2001", "31.12.2002"}},
        ReadCase{
            "CtrlZBeforeTheValidity", FileKind::Card, "CC:00123\r\n\x1a" + kValidity + "\r\n", {123, 8, "A", "B"}},
        ReadCase{
            "LoneCrEndsLines", FileKind::Card, "CC:00123\r" + kValidity, {123, 8, "01.01.2001", "31.12.2002"}},
        ReadCase{"TokenLinesAreSkipped", FileKind::Card, "ZET: 00012\r\n", {7, 8, "A", "B"}}),
    [](const testing::TestParamInfo<ReadCase> &info) { return info.param.name; });

// The count is characters 6 to 10, so "ZET:12345" loses its 1 and gives 2345. Unlike the card
// number, a bad field does not leave the good one before it: every ZET line sets the count, to 0
// if it does not convert.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Reading,
    testing::Values(
        ReadCase{"NoTokenLineKeepsTheCount", FileKind::Tokens, "XYZ\r\n", {7, 8, "A", "B"}},
        ReadCase{"Character5IsSkipped", FileKind::Tokens, "ZET:12345\r\n", {7, 2345, "A", "B"}},
        ReadCase{"LowerCaseKeyIsSkipped", FileKind::Tokens, "zet: 00012\r\n", {7, 8, "A", "B"}},
        ReadCase{"FieldThatDoesNotConvertGivesZero", FileKind::Tokens, "ZET: 12a45\r\n", {7, 0, "A", "B"}},
        ReadCase{"LastTokenLineCountsEvenWhenBad", FileKind::Tokens, "ZET: 00012\r\nZET: x\r\n", {7, 0, "A", "B"}},
        ReadCase{"KeyAlone", FileKind::Tokens, "ZET:", {7, 0, "A", "B"}},
        ReadCase{"CardLinesAreSkipped", FileKind::Tokens, "CC:00123\r\n" + kValidity, {7, 8, "A", "B"}}),
    [](const testing::TestParamInfo<ReadCase> &info) { return info.param.name; });

// The number line counts by its key alone, by the same line rules: a field
// that does not convert is still one, a key after Ctrl-Z or in lower case is
// none.
TEST(FileRead, TellsWhetherTheNumberLineWasRead) {
    const struct {
        FileKind kind;
        std::string bytes;
        bool met;
    } cases[] = {
        {FileKind::Card, CardFile(123), true},
        {FileKind::Card, "CC:12a45\r\n", true},
        {FileKind::Card, "LD:01.01.2001-31.12.2002\r\n", false},
        {FileKind::Card, "cc:00123\r\n", false},
        {FileKind::Card, "LD:01.01.2001-31.12.2002\r\n\x1a" "CC:00123\r\n", false},
        {FileKind::Card, "LD:01.01.2001-31.12.2002\nCC:00123\n", false},
        {FileKind::Card, "ZET: 00012\r\n", false},
        {FileKind::Card, "", false},
        {FileKind::Tokens, "ZET: 12a45", true},
        {FileKind::Tokens, "CC:00123\r\n", false},
        {FileKind::Tokens, "", false},
    };
    for (const auto &c : cases) {
        // Fresh values for each case, so that no case starts from what another has read.
        ReadValues values = Earlier();
        EXPECT_EQ(handover::ReadBytes(c.kind, c.bytes, values), c.met) << testing::PrintToString(c.bytes);
    }
}

// A bad field keeps the last good number of the same read only. The 123 of the first read must not
// count as that in the second, which starts again from 0.
TEST(FileRead, StartsEveryCardReadAtZero) {
    ReadValues values = Earlier();
    handover::ReadBytes(FileKind::Card, "CC:00123\r\n", values);
    handover::ReadBytes(FileKind::Card, "CC:bad\r\n", values);
    EXPECT_EQ(values.card, 0);
}

}  // namespace
