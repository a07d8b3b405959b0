// The tool command line and the time left of the wait after a tool start.

#include "toolrun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct CommandCase {
    std::string file;
    std::string expected;
};

class ToolCommandLine : public testing::TestWithParam<CommandCase> {};

TEST_P(ToolCommandLine, IsToolBlankAndTheWholeFileName) {
    EXPECT_EQ(handover::ToolCommandLine("PALMIRO.EXE", GetParam().file), GetParam().expected);
}

const std::string kLong = "C:\\" + std::string(120, 'd') + "\\KARTICE.DAT";

// A blank or a tab in the file name brings quotes. The third path holds a real tab, because the
// literal has \t right after the word tab. kLong has 135 characters and neither blank nor tab, so
// length alone must bring no quotes and no cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolCommandLine,
    testing::Values(CommandCase{"KARTICE.DAT", "PALMIRO.EXE KARTICE.DAT"},
                    CommandCase{"C:\\Moja mapa\\KARTICE.DAT", "PALMIRO.EXE \"C:\\Moja mapa\\KARTICE.DAT\""},
                    CommandCase{"C:\\tab\there\\K.DAT", "PALMIRO.EXE \"C:\\tab\there\\K.DAT\""},
                    CommandCase{kLong, "PALMIRO.EXE " + kLong}));

struct WaitCase {
    uint32_t start;
    uint32_t now;
    // Signed, unlike the ticks: a wait of -5 has to leave 0, where a plain conversion to unsigned
    // would make it 4294967291.
    int32_t wait;
    uint32_t left;
};

class WaitLeft : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitLeft, CountsTicksModulo2To32) {
    const WaitCase &c = GetParam();
    EXPECT_EQ(handover::WaitLeft(c.start, c.now, c.wait), c.left);
}

constexpr uint32_t kNearWrap = 0xFFFFFFFFu - 999;  // 1000 ms before the count starts again

// The time gone is now minus start in unsigned arithmetic. From kNearWrap to 1999 it is 2999,
// though now is the smaller number, which leaves 1 of 3000. Once it reaches the wait the result
// stays 0, as with 90000, and must not wrap to a huge number.
INSTANTIATE_TEST_SUITE_P(Cases, WaitLeft,
                         testing::Values(WaitCase{1000, 1000, 3000, 3000}, WaitCase{1000, 3999, 3000, 1},
                                         WaitCase{1000, 4000, 3000, 0}, WaitCase{1000, 90000, 3000, 0},
                                         WaitCase{kNearWrap, 0xFFFFFFFFu, 3000, 2001},
                                         WaitCase{kNearWrap, 0, 3000, 2000}, WaitCase{kNearWrap, 1999, 3000, 1},
                                         WaitCase{kNearWrap, 2000, 3000, 0},
                                         WaitCase{5, 4, 3000, 0},  // the count went round once: long over
                                         WaitCase{0, 0, 0, 0}, WaitCase{0, 0, -5, 0},
                                         WaitCase{0, 100, INT32_MAX, INT32_MAX - 100u}));

}  // namespace
