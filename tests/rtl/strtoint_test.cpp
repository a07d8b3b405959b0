/*
 * Checks two ways of reading a 32-bit integer from text, both of which give an empty optional on
 * failure. ValToInt skips leading blanks and knows hexadecimal; StrToIntDecimal takes an optional
 * sign and decimal digits only.
 */
#include "rtl/strtoint.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

struct Case {
    const char *text;
    std::optional<int32_t> value;
};
constexpr std::nullopt_t kFails = std::nullopt;

// Hexadecimal digits fill the 32 bits as a pattern, so $80000000 is INT32_MIN and $FFFFFFFF is -1,
// while decimal 2147483648 is out of range. Leading zeros do not count towards the size.
TEST(ValToInt, BlanksSignDecimalAndHexadecimal) {
    const Case cases[] = {
        {"123", 123},
        {"00123", 123},
        {"0", 0},
        {"  42", 42},
        {"-7", -7},
        {"+7", 7},
        {"  -0000", 0},
        {"-0000", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"0000000000002147483647", INT32_MAX},
        {"$FF", 255},
        {"$ff", 255},
        {"x1A", 26},
        {"X1a", 26},
        {"0x10", 16},
        {"0X10", 16},
        {"  $10", 16},
        {"-$10", -16},
        {"$7FFFFFFF", INT32_MAX},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$00000000FF", 255},
    };
    for (const auto &c : cases) EXPECT_EQ(rtl::ValToInt(c.text), c.value) << "'" << c.text << "'";
}

// Only spaces are skipped, and only at the start: a tab, the byte A0 or a trailing blank fails.
// $100000000 needs 33 bits. The valid beginning of 12a45 is not returned as 12.
TEST(ValToInt, EverythingElseFails) {
    const char *cases[] = {
        "",       "   ",        "-",          "+",          "12a45",      "123 ",
        " 12 3",  "1.5",        "\t5",        "- 5",        "--5",        "+-5",
        "$",      "x",          "0x",         "$G",         "0x1G",       "$-1",
        "2147483648",           "-2147483649", "99999999999999999999",    "$100000000",
        "0b101",  "5-",         "1e3",        "\xA0" "5",
    };
    for (const char *text : cases) EXPECT_EQ(rtl::ValToInt(text), kFails) << "'" << text << "'";
}

TEST(ValToInt, FiveCharacterFieldsOfTheHandOverFiles) {
    EXPECT_EQ(rtl::ValToInt("00123"), 123);
    EXPECT_EQ(rtl::ValToInt("99999"), 99999);
    EXPECT_EQ(rtl::ValToInt("12345"), 12345);  // the first five of 123456
    EXPECT_EQ(rtl::ValToInt("-0000"), 0);      // the first five of -00005
    EXPECT_EQ(rtl::ValToInt("12a45"), kFails);
}

// Stricter than ValToInt: a leading blank or a hexadecimal prefix fails here.
TEST(StrToIntDecimal, SignAndDigitsOnly) {
    const Case cases[] = {
        {"123", 123},         {"-5", -5},           {"+5", 5},
        {"007", 7},           {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"", kFails},         {" 5", kFails},       {"5 ", kFails},
        {"-", kFails},        {"$10", kFails},      {"0x10", kFails},
        {"x10", kFails},      {"2147483648", kFails}, {"-2147483649", kFails},
        {"1,5", kFails},      {"--1", kFails},
    };
    for (const auto &c : cases) EXPECT_EQ(rtl::StrToIntDecimal(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
