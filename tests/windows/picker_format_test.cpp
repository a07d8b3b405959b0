// The date-time picker's format string for the settings' short date.
#include "dx/picker_format.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char *picture;
    char separator;
    std::u16string expected;
};

class PickerFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(PickerFormatTest, FieldsAsTheFormatterReadsThemTheRestQuoted) {
    rtl::FormatSettings settings;
    settings.ShortDateFormat = GetParam().picture;
    settings.DateSeparator = GetParam().separator;
    EXPECT_EQ(dx::PickerFormat(settings), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PickerFormatTest,
    testing::Values(FormatCase{"d/m/yyyy", '.', u"d'.'M'.'yyyy"},               // sl_SI without blanks
                    FormatCase{"d/ m/ yyyy", '.', u"d'. 'M'. 'yyyy"},           // sl_SI "d. M. yyyy"
                    FormatCase{"dd/mm/yyyy", '.', u"dd'.'MM'.'yyyy"},           // de_DE
                    FormatCase{"m/d/yyyy", '/', u"M'/'d'/'yyyy"},               // en_US
                    FormatCase{"", '/', u"M'/'d'/'yy"},                         // none: the formatter's default
                    FormatCase{"yyyy-MM-dd", '-', u"yyyy'-'MM'-'dd"},           // letters in either case
                    FormatCase{"d mmmm y", '.', u"d' 'MMMM' 'yy"},              // month name, short year
                    FormatCase{"ddd d/m", '.', u"ddd' 'd'.'M"},                 // day name
                    FormatCase{"d'x'/m\"y'z\"", '.', u"d'x.'M'y''z'"}));        // quoted text, a quote in it

}  // namespace
