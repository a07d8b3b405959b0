/*
 * Checks the SQL text and the bind values built for the NCARD table, with no database involved.
 * Each update case pairs a card with one of four expected texts, depending on whether the token
 * count and the name are assigned, and with the values in the order of the question marks. The
 * date format is passed in as settings, so the results do not depend on the machine's regional
 * settings.
 */
#include "ncard_statements.h"

#include <gtest/gtest.h>

#include <climits>

#include "rtl/datetime.h"

namespace {

using doa::TBindValues;
using ncard_statements::CardData;

// The four texts differ only in whether STEVILO_ZETONOV and IME_PRIIMEK appear. A column that is
// left out keeps its stored value, and its bind value must be left out too, or the later ones
// would shift to the wrong marker.
const std::string kAll =
    "UPDATE NCARD SET VELJA_OD=TO_DATE(?), STEVILO_ZETONOV=?, VELJA_DO=TO_DATE(?), ID_PLOVILA=?, "
    "ID_LASTNIKA=?, IME_PRIIMEK=? WHERE NCARD=?";
const std::string kNoTokens =
    "UPDATE NCARD SET VELJA_OD=TO_DATE(?), VELJA_DO=TO_DATE(?), ID_PLOVILA=?, ID_LASTNIKA=?, "
    "IME_PRIIMEK=? WHERE NCARD=?";
const std::string kNoName =
    "UPDATE NCARD SET VELJA_OD=TO_DATE(?), STEVILO_ZETONOV=?, VELJA_DO=TO_DATE(?), ID_PLOVILA=?, "
    "ID_LASTNIKA=? WHERE NCARD=?";
const std::string kNeither =
    "UPDATE NCARD SET VELJA_OD=TO_DATE(?), VELJA_DO=TO_DATE(?), ID_PLOVILA=?, ID_LASTNIKA=? "
    "WHERE NCARD=?";

// A slash in the format stands for the date separator, so 1 January 2001 becomes "1.1.2001".
rtl::FormatSettings DayMonthYear() {
    rtl::FormatSettings settings = rtl::DefaultSettings();
    settings.ShortDateFormat = "d/m/yyyy";
    settings.DateSeparator = '.';
    return settings;
}

TEST(NcardUpdate, AssignsTokensAboveZeroAndNamesWithText) {
    struct Case {
        int32_t tokens;
        std::string name;
        std::string text;
        TBindValues values;
    };
    const std::string from = "1.1.2001", to = "31.12.2002";
    // Tokens count from 1 upwards. A name counts as blank when it holds nothing above 0x20, so
    // tabs and control bytes are blank but 0xA0 is not. A name that is assigned is bound
    // untrimmed, with its outer blanks.
    const Case cases[] = {
        {0, "", kNeither, {from, to, 21, 22, 2001}},
        {-1, " \t\r\n\x01\x1f ", kNeither, {from, to, 21, 22, 2001}},
        {INT32_MIN, "Ana", kNoTokens, {from, to, 21, 22, "Ana", 2001}},
        {1, "  Ana Novak\t ", kAll, {from, 1, to, 21, 22, "  Ana Novak\t ", 2001}},
        // Bytes above 127 are letters of Windows-1250 (0x8A is S caron), not blanks.
        {INT32_MAX, "\x8a", kAll, {from, INT32_MAX, to, 21, 22, "\x8a", 2001}},
        {7, "\xa0", kAll, {from, 7, to, 21, 22, "\xa0", 2001}},
        {7, "\t", kNoName, {from, 7, to, 21, 22, 2001}},
        {7, "O'Brien \"Mali\"; --", kAll, {from, 7, to, 21, 22, "O'Brien \"Mali\"; --", 2001}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("tokens " + std::to_string(c.tokens) + ", name [" + c.name + "]");
        const CardData card{2001, c.tokens, rtl::EncodeDate(2001, 1, 1), rtl::EncodeDate(2002, 12, 31),
                            21, 22, c.name};
        const auto statement = ncard_statements::Update(card, DayMonthYear());
        EXPECT_EQ(statement.Text, c.text);
        EXPECT_EQ(statement.Values, c.values);
    }
}

TEST(NcardUpdate, DateTextFollowsTheSettingsWithoutTime) {
    // The added 0.75 is 18:00 on the same day, which must leave the date text unchanged. The dates
    // also run backwards, from 2001 to 1999, and are passed on as they are.
    const CardData card{-5, 0, rtl::EncodeDate(2001, 1, 1) + 0.75, rtl::EncodeDate(1999, 12, 31), 0, 0,
                        ""};
    EXPECT_EQ(ncard_statements::Update(card, rtl::DefaultSettings()).Values,
              (TBindValues{"1/1/01", "12/31/99", 0, 0, -5}));
    EXPECT_EQ(ncard_statements::Update(card, DayMonthYear()).Values,
              (TBindValues{"1.1.2001", "31.12.1999", 0, 0, -5}));
}

TEST(NcardNameQuery, CardNumberInDecimal) {
    // INT32_MIN has no positive counterpart in 32 bits, so it catches a conversion that negates
    // the number first.
    const std::pair<int32_t, const char *> cases[] = {
        {2001, "SELECT IME_PRIIMEK FROM NCARD WHERE NCARD=2001"},
        {0, "SELECT IME_PRIIMEK FROM NCARD WHERE NCARD=0"},
        {INT32_MIN, "SELECT IME_PRIIMEK FROM NCARD WHERE NCARD=-2147483648"},
    };
    for (const auto &[card, text] : cases) EXPECT_EQ(ncard_statements::NameQuery(card), text);
}

}  // namespace
