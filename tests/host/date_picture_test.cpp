#include "date_picture.h"

#include <gtest/gtest.h>

namespace {

struct PictureCase {
    const char *windows;
    const char *database;
};

class DatabaseDatePictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(DatabaseDatePictureTest, TranslatesTheRegionalShortDate) {
    EXPECT_EQ(host::DatabaseDatePicture(GetParam().windows), GetParam().database) << GetParam().windows;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DatabaseDatePictureTest,
    ::testing::Values(PictureCase{"d.M.yyyy", "DD.MM.YYYY"},        // Slovenian before Windows 10
                      PictureCase{"d. M. yyyy", "DD. MM. YYYY"},    // Slovenian under Wine
                      PictureCase{"dd.MM.yyyy", "DD.MM.YYYY"},      // German
                      PictureCase{"M/d/yyyy", "MM/DD/YYYY"},        // US English
                      PictureCase{"dd/MM/yy", "DD/MM/YY"},          // two-digit years
                      PictureCase{"y/M/d", "YY/MM/DD"},             // one-letter year
                      PictureCase{"yyyy-MM-dd", "YYYY-MM-DD"},      // year first
                      PictureCase{"", "MM/DD/YY"},                  // none set: Windows' fallback
                      PictureCase{"ddd d MMM yyyy", "Dy DD Mon YYYY"},
                      PictureCase{"gg yyyy.MM.dd", "\"gg\" YYYY.MM.DD"},  // other letters are text
                      // Quoted text stays text; letters are quoted for the database.
                      PictureCase{"d.M.yyyy' r.'", "DD.MM.YYYY \"r\"."},
                      PictureCase{"'Den' d", "\"Den\" DD"},
                      PictureCase{"d''M", "DD'MM"},                  // two quotes: one quote
                      PictureCase{"d'x''y'M", "DD\"x\"'\"y\"MM"},
                      PictureCase{"yyyy'\"'MM", "YYYY\"\\\"\"MM"}));  // a double quote escaped

}  // namespace
