// The date edit's portable text rules: renderings and blank patterns, the
// validity test under several settings, and the repair by position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/dedit_repair.h"
#include "rtl/datetime.h"
#include "rtl/settings.h"

namespace {

using Dedit::ytFourDigit;
using Dedit::ytTwoDigit;

// Copies the default settings and changes only the date format and the separator, so two cases
// differ in nothing else.
rtl::FormatSettings Settings(const std::string &shortDateFormat, char separator) {
    rtl::FormatSettings s = rtl::DefaultSettings();
    s.ShortDateFormat = shortDateFormat;
    s.DateSeparator = separator;
    return s;
}

const rtl::FormatSettings kSlovenian = Settings("d/ m/ yyyy", '.');

TEST(DateEditText, RendersInTheFormOfTheYearTypeWithTheSettingsSeparator) {
    const rtl::TDateTime fifthMarch = rtl::EncodeDate(2024, 3, 5);
    EXPECT_EQ(Dedit::RenderDate(fifthMarch, ytFourDigit, kSlovenian), "05.03.2024");
    // The 0.75 is a time of day, 18:00; the rendering drops it.
    EXPECT_EQ(Dedit::RenderDate(fifthMarch + 0.75, ytTwoDigit, kSlovenian), "05.03.24");
    // The order of the format plays no part in the rendering: under month first, 5 March still
    // comes out with the day in front, and only the separator changes.
    EXPECT_EQ(Dedit::RenderDate(fifthMarch, ytFourDigit, Settings("m/d/yyyy", '/')), "05/03/2024");
    // Year 7 is filled up with zeros, so the text keeps its ten characters and the fields their
    // positions.
    EXPECT_EQ(Dedit::RenderDate(rtl::EncodeDate(7, 1, 2), ytFourDigit, kSlovenian), "02.01.0007");
    EXPECT_EQ(Dedit::BlankPattern(ytTwoDigit, '.'), "  .  .  ");
    EXPECT_EQ(Dedit::BlankPattern(ytFourDigit, '/'), "  /  /    ");
}

TEST(DateEditText, TheValidityTestReadsFullStopsUnderTheSettingsOrder) {
    // Both patterns keep their full stops in every case, under the "/" settings too; they are
    // passed in, not derived from the settings.
    const std::string blankShort = "  .  .  ", blankLong = "  .  .    ";
    const rtl::FormatSettings monthFirst = Settings("m/d/yyyy", '/');
    const rtl::FormatSettings yearFirst = Settings("yyyy/mm/dd", '.');
    const struct {
        const char *text;
        // A reference, so the settings named in the table must outlive the loop below.
        const rtl::FormatSettings &settings;
        bool valid;
    } cases[] = {
        {"", kSlovenian, true},
        {"  .  .  ", kSlovenian, true},
        {"  .  .    ", kSlovenian, true},
        {"  /  /    ", kSlovenian, false},  // no blank pattern of this control
        {"15.03.2024", kSlovenian, true},
        {" 5.03.2024", kSlovenian, true},
        {"15.03.20  ", kSlovenian, true},
        {"15.03.    ", kSlovenian, true},  // two numbers: the current year
        {"31.02.2024", kSlovenian, false},
        {"15.03.0000", kSlovenian, false},
        {"15/03/2024", kSlovenian, false},
        {"05/03/2024", monthFirst, false},  // the control's own rendering under "/"
        {"05.03.2024", monthFirst, true},   // 3 May, read month first
        {"15.03.2024", monthFirst, false},
        {"05.03.2024", yearFirst, false},   // year 5, month 3, day 2024
    };
    for (const auto &c : cases)
        EXPECT_EQ(Dedit::IsValidDateText(c.text, blankShort, blankLong, c.settings), c.valid) << '"' << c.text << '"';
}

TEST(DateEditText, TheRepairWritesByPositionAndSearchesTheDayDownwards) {
    const struct {
        const char *text;
        const char *repaired;
        bool accepted;
    } cases[] = {
        {"31.02.2023", "28.02.2023", true},
        {"31.02.2024", "29.02.2024", true},
        {"15.13.2024", "15.12.2024", true},
        {"00.00.2024", "01.01.2024", true},
        {"99.99.2024", "31.12.2024", true},
        {"ab.c .2024", "01.01.2024", true},  // fields that do not read as integers
        {"15.03.x   ", "15.03.2024", true},  // the current year
        {"15.03.x ", "15.03.24", true},      // eight characters: its last two digits
        {"31x04x2024", "01x04x2024", false},  // positions 3 and 6 stay what they are
        {"15.03.0000", "01.03.0000", false},  // a year with no valid day
        {"31.0", "01.0", false},              // nothing written past the end
    };
    for (const auto &c : cases) {
        std::vector<std::string> offered;
        // The year 2024 stands for the current one, so the results do not depend on the clock. For
        // 31.02.2023 the callback is offered days 31, 30 and 29, refuses them, and accepts 28,
        // which ends the search.
        const std::string repaired = Dedit::RepairDateText(c.text, 2024, [&](const std::string &candidate) {
            offered.push_back(candidate);
            return Dedit::IsValidDateText(candidate, "  .  .  ", "  .  .    ", kSlovenian);
        });
        EXPECT_EQ(repaired, c.repaired) << '"' << c.text << '"';
        // Stops here on an empty list, because back() below needs at least one candidate.
        ASSERT_FALSE(offered.empty()) << '"' << c.text << '"';
        // The text returned is the last one offered, whether it was accepted or the search ran out
        // at day 1.
        EXPECT_EQ(offered.back(), repaired);
        EXPECT_EQ(Dedit::IsValidDateText(repaired, "  .  .  ", "  .  .    ", kSlovenian), c.accepted) << c.text;
        // No candidate may grow or shrink: "31.0" stays at four characters although month and year
        // are missing.
        for (const std::string &candidate : offered) EXPECT_EQ(candidate.size(), std::string(c.text).size());
    }
}

TEST(DateEditText, TheDaySearchOffersEveryDayFromTheClampedOneDownToOne) {
    std::vector<std::string> offered;
    // Day 45 is clamped to 31. The year 0000 reads as a number, so the current year does not
    // replace it.
    Dedit::RepairDateText("45.03.0000", 2024, [&](const std::string &candidate) {
        offered.push_back(candidate);
        // A refusal keeps the search going; refusing every candidate makes it run through the
        // whole month.
        return false;
    });
    // 31 down to 1 gives 31 candidates; a wrong count ends the test before front() and back() are
    // read.
    ASSERT_EQ(offered.size(), 31u);
    EXPECT_EQ(offered.front(), "31.03.0000");
    EXPECT_EQ(offered.back(), "01.03.0000");
}

}  // namespace
