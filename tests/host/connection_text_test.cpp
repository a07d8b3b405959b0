/*
 * Pins down how host::ConnectionValue picks one key's value out of a semicolon-separated
 * connection text: letter case of keys, braces, blanks, repeated keys, and an empty value as
 * against none.
 */
#include "connection_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionValueTest, FindsKeysWithoutRegardToCase) {
    const char *text = "DRIVER={Pelvanto PostgreSQL};SERVER=/tmp/pg;uid=pelvanto;Pwd=Gesl0";
    EXPECT_EQ(host::ConnectionValue(text, "DRIVER"), "Pelvanto PostgreSQL");
    EXPECT_EQ(host::ConnectionValue(text, "server"), "/tmp/pg");
    EXPECT_EQ(host::ConnectionValue(text, "UID"), "pelvanto");
    EXPECT_EQ(host::ConnectionValue(text, "PWD"), "Gesl0");
    EXPECT_EQ(host::ConnectionValue(text, "DSN"), std::nullopt);
}

TEST(ConnectionValueTest, BracedValuesKeepSemicolonsAndEscapedBraces) {
    const char *text = "DSN=Pelvanto; PWD = {a;b}}c} ;UID=x";
    // Within braces a semicolon does not end the value and }} stands for one }, so {a;b}}c} gives
    // a;b}c; the blanks around the key and outside the braces drop out.
    EXPECT_EQ(host::ConnectionValue(text, "PWD"), "a;b}c");
    EXPECT_EQ(host::ConnectionValue(text, "UID"), "x");
    EXPECT_EQ(host::ConnectionValue(text, "DSN"), "Pelvanto");
}

TEST(ConnectionValueTest, EdgesOfTheText) {
    EXPECT_EQ(host::ConnectionValue("", "PWD"), std::nullopt);
    EXPECT_EQ(host::ConnectionValue("PWD=", "PWD"), "");
    EXPECT_EQ(host::ConnectionValue("PWD=1;PWD=2;", "PWD"), "2");    // the last one counts
    EXPECT_EQ(host::ConnectionValue("PWD={unclosed", "PWD"), "unclosed");
    EXPECT_EQ(host::ConnectionValue("DSN", "DSN"), std::nullopt);    // no value at all
}

}  // namespace
