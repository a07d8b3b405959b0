// The hand-over paths from the host executable's file name.

#include "paths.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char *executable;
    const char *folder;
};

class Paths : public testing::TestWithParam<PathCase> {};

TEST_P(Paths, AreTheFolderWithOneBackslashAndTheFileNames) {
    const PathCase &c = GetParam();
    const handover::Paths paths = handover::PathsFor(c.executable);
    EXPECT_EQ(paths.program, c.folder);
    EXPECT_EQ(paths.card, std::string(c.folder) + "KARTICE.DAT");
    EXPECT_EQ(paths.tokens, std::string(c.folder) + "ZETONI.DAT");
}

// The folder ends at the last backslash or, without one, at the drive's colon, which then gets a
// backslash: "C:kasa.exe" gives "C:\". In "D:\a:b\c" the backslash after b decides, not the second
// colon. A bare name gives an empty folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, Paths,
    testing::Values(PathCase{"C:\\KASA.EXE", "C:\\"},
                    PathCase{"C:\\Program Files\\Kasa\\kasa.exe", "C:\\Program Files\\Kasa\\"},
                    PathCase{"\\\\server\\share\\kasa.exe", "\\\\server\\share\\"}, PathCase{"C:kasa.exe", "C:\\"},
                    PathCase{"D:\\a:b\\c", "D:\\a:b\\"}, PathCase{"kasa.exe", ""}, PathCase{"", ""}));

}  // namespace
