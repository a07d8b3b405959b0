#pragma once
// The regional settings a date edit test runs under: the control's own ones
// ("." and day first) or others. A run for a named locale
// (PELVANTO_EXPECT_LOCALE) first checks that the settings are that locale's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "rtl/settings.h"

namespace dedit_tests {

inline bool DayFirstWithFullStop() {
    const rtl::FormatSettings &s = rtl::SystemSettings();
    const size_t day = s.ShortDateFormat.find_first_of("dD");
    return s.DateSeparator == '.' && day == s.ShortDateFormat.find_first_of("dDmMyY");
}

// Skips the test under the other kind of settings.
inline void RequireSettings(bool dayFirstWithFullStop) {
    if (const char *locale = std::getenv("PELVANTO_EXPECT_LOCALE")) {
        const bool expected = std::string(locale) != "en_US";
        ASSERT_EQ(DayFirstWithFullStop(), expected) << "the regional settings are not " << locale << "'s";
    }
    if (DayFirstWithFullStop() != dayFirstWithFullStop) GTEST_SKIP() << "for other regional settings";
}

}  // namespace dedit_tests
