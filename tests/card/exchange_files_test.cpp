// The hand-over files on disk: writers, readers and the paths of unit kartice.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "card_test_support.h"
#include "kartice.h"
#include "vcl/handle.h"
#include "rtl/datetime.h"

namespace {

using cardtest::ReadAll;
using cardtest::TempFolder;
using cardtest::WriteAll;

// Fixture for the tests that work through the global read values of the unit. Each test gets a
// fixture and a folder of its own, and the blanks in the folder's name make every path passed to
// the unit one with blanks.
class HandoverFiles : public testing::Test {
protected:
    // The read values are globals and outlast a test, so each test starts from the same marks. 7,
    // 8, "A" and "B" differ from zero and the empty text, which lets a test tell a value left
    // alone from one that was reset.
    void SetUp() override {
        kartice::PrebranaStevilka = 7;
        kartice::PrebraniZetoni = 8;
        kartice::PrebranoOd = "A";
        kartice::PrebranoDo = "B";
    }

    // All four values are compared even after reading just one of the files, so a reader that
    // touches a value of the other file fails too.
    static void ExpectReadValues(int32_t card, int32_t tokens, const std::string &from, const std::string &to) {
        EXPECT_EQ(kartice::PrebranaStevilka, card);
        EXPECT_EQ(kartice::PrebraniZetoni, tokens);
        EXPECT_EQ(kartice::PrebranoOd, from);
        EXPECT_EQ(kartice::PrebranoDo, to);
    }

    TempFolder folder_{"Mapa s presledki"};
};

rtl::TDateTime Day(int year, int month, int day) {
    return rtl::EncodeDate(year, month, day);
}

TEST_F(HandoverFiles, CardFileIsWrittenReplacingAnOlderOneAndReadBack) {
    const std::string file = folder_ / "KARTICE.DAT";
    // 500 bytes are more than the new file holds, so a writer that did not cut the old content
    // would leave x's behind the new lines and miss the size below.
    WriteAll(file, std::string(500, 'x'));
    // The 0.75 is 18:00 on the last day. The time must neither show in the validity nor push it on
    // to the next day.
    ASSERT_TRUE(kartice::ZapisiDatotekoKartice(file, 123, Day(2001, 1, 1), Day(2002, 12, 31) + 0.75));
    const std::string text = ReadAll(file).value();
    // The eight lines with their CR LF: 22 + 10 + 10 + 26 + 17 + 17 + 6 + 9 = 117 bytes.
    ASSERT_EQ(text.size(), 117u);
    EXPECT_EQ(text.substr(0, 4), "TDP:");
    // Characters 4 to 19 hold the time and date of writing, which the call is not given, so the
    // comparison goes on from the line end at 20.
    EXPECT_EQ(text.substr(20),
              "\r\nCC:00123\r\nCTRL1:01\r\nLD:01.01.2001-31.12.2002\r\nLT1:00:00-00:00\r\nLT2:00:00-00:00\r\n"
              "D:FF\r\nLP:0000\r\n");
    kartice::PreberiDatotekoKartice(file);
    // The token count stays at the 8 from SetUp, because the card file has no say in it.
    ExpectReadValues(123, 8, "01.01.2001", "31.12.2002");
}

TEST_F(HandoverFiles, TokenFileIsWrittenAndReadBack) {
    const std::string file = folder_ / "ZETONI.DAT";
    WriteAll(file, std::string(500, 'x'));
    ASSERT_TRUE(kartice::ZapisiDatotekoZetonov(file, 12));
    EXPECT_EQ(ReadAll(file), "ZET: 00012\r\n");
    kartice::PreberiDatotekoZetonov(file);
    // Reading the token file moves the count alone; the card values keep their marks.
    ExpectReadValues(7, 12, "A", "B");
}

TEST_F(HandoverFiles, ReadersChangeNothingWhenTheFileDoesNotOpen) {
    kartice::PreberiDatotekoKartice(folder_ / "KARTICE.DAT");
    kartice::PreberiDatotekoZetonov(folder_ / "ZETONI.DAT");
    ExpectReadValues(7, 8, "A", "B");

    // Held open for writing by another program: not read either.
    const std::string file = folder_ / "KARTICE.DAT";
    WriteAll(file, "CC:00123\r\n");
    // This handle shares both reading and writing, so it does not itself keep a reader out. The
    // reader's open fails because it does not share writing with a handle that already has write
    // access.
    vcl::UniqueFile writer(CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    kartice::PreberiDatotekoKartice(file);
    writer.reset();
    ExpectReadValues(7, 8, "A", "B");
    // The same file reads once the handle is closed, which shows that the handle and not the
    // content stopped the first attempt. With no LD line in it, the validity keeps its marks.
    kartice::PreberiDatotekoKartice(file);
    ExpectReadValues(123, 8, "A", "B");
}

TEST_F(HandoverFiles, ReadersTellWhetherTheFileOpenedAndHeldItsNumberLine) {
    const std::string card = folder_ / "KARTICE.DAT", tokens = folder_ / "ZETONI.DAT";
    EXPECT_EQ(kartice::PreberiDatotekoKartice(card), kartice::ReadResult::NotOpened);
    WriteAll(card, "LD:01.01.2001-31.12.2002\r\n");
    // The result speaks of the number line alone: the validity in this file is still taken over,
    // as the comparison further down shows.
    EXPECT_EQ(kartice::PreberiDatotekoKartice(card), kartice::ReadResult::WithoutNumberLine);
    WriteAll(card, "CC:00123\r\n");
    EXPECT_EQ(kartice::PreberiDatotekoKartice(card), kartice::ReadResult::WithNumberLine);
    WriteAll(tokens, "");
    // An empty file opens, so it counts as one without a number line and not as one that did not
    // open.
    EXPECT_EQ(kartice::PreberiDatotekoZetonov(tokens), kartice::ReadResult::WithoutNumberLine);
    // The values add up over the reads: the dates come from the second card file, 123 from the
    // third read, and 8 is still the mark from SetUp.
    ExpectReadValues(123, 8, "01.01.2001", "31.12.2002");
    kartice::PozabiPrebrano();
    ExpectReadValues(0, 0, "", "");
}

// The old file goes unless another program holds it without sharing its
// removal, or a folder stands in its place.
TEST_F(HandoverFiles, AnOldFileIsRemovedWhereItCanBe) {
    const std::string file = folder_ / "KARTICE.DAT";
    // INVALID_HANDLE_VALUE stands for a case in which nobody holds the file.
    const auto none = [] { return INVALID_HANDLE_VALUE; };
    const struct {
        const char *what;
        std::function<HANDLE()> put;  // a holder to close afterwards, or none
        bool removed;
        std::string name = "";        // the name removed, when not `file`
    } cases[] = {
        {"no file", none, true},
        {"no folder either", none, true, folder_ / "missing\\KARTICE.DAT"},
        {"a file", [&] { WriteAll(file, "old"); return INVALID_HANDLE_VALUE; }, true},
        {"held, sharing its removal",
         [&] {
             WriteAll(file, "old");
             // Sharing deletion lets others remove the file although this handle is still open.
             return CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         },
         true},
        {"held for reading only",
         [&] {
             WriteAll(file, "old");
             // Without FILE_SHARE_DELETE Windows refuses the removal for as long as this handle is
             // open.
             return CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
         },
         false},
        {"a folder", [&] { CreateDirectoryA(file.c_str(), nullptr); return INVALID_HANDLE_VALUE; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The holder has to live through the removal, since its share mode is what the case tests.
        vcl::UniqueFile holder(c.put());
        EXPECT_EQ(kartice::PobrisiDatoteko(c.name.empty() ? file : c.name), c.removed);
        // A file deleted while a handle is open can keep its name until that handle closes, so the
        // holder goes before the look at the disk.
        holder.reset();
        // Attributes can be had for files and folders alike, so this one check covers the held
        // file and the folder that must both still be there.
        EXPECT_EQ(GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES, !c.removed);
        // Whichever of the two calls does not fit what stands there fails without effect, and the
        // next case starts with the name free.
        RemoveDirectoryA(file.c_str());
        DeleteFileA(file.c_str());
    }
}

TEST_F(HandoverFiles, ReadsAFileLongerThanOneBufferToItsCtrlZ) {
    const std::string file = folder_ / "KARTICE.DAT";
    // The last CC line before the Ctrl-Z counts, so 42 gives way to 43 and 44 is not reached. The
    // literal is split after \x1a because a hex escape takes in every hex digit that follows, and
    // C is one.
    WriteAll(file, std::string(10000, 'x') + "\r\nCC:00042\r\nLD:01.01.2001-31.12.2002\r\n" +
                       std::string(9000, 'y') +
                       "\r\nCC:00043\r\n\x1a"
                       "CC:00044\r\n");
    kartice::PreberiDatotekoKartice(file);
    ExpectReadValues(43, 8, "01.01.2001", "31.12.2002");
}

// A writer whose file is held open by another program that denies writing
// reports it, and where the old file can be removed it leaves none.
struct HeldCase {
    const char *name;
    bool card;
    // What the holder allows others. No case shares writing, so the writer cannot open the file in
    // any of them.
    DWORD share;
    // True where the share mode also lacks FILE_SHARE_DELETE, so that the old file cannot be
    // removed either.
    bool oldFileRemains;
};

class HeldOpen : public HandoverFiles, public testing::WithParamInterface<HeldCase> {};

TEST_P(HeldOpen, WriterReportsTheFailureAndLeavesNoOlderFileItCanRemove) {
    const HeldCase &c = GetParam();
    const std::string file = folder_ / (c.card ? "KARTICE.DAT" : "ZETONI.DAT");
    WriteAll(file, "old");
    vcl::UniqueFile holder(
        CreateFileA(file.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    const bool written = c.card ? kartice::ZapisiDatotekoKartice(file, 123, Day(2001, 1, 1), Day(2002, 1, 1))
                                : kartice::ZapisiDatotekoZetonov(file, 12);
    // The holder is closed before the file is read back, so that a removal still waiting for the
    // last handle is complete.
    holder.reset();
    EXPECT_FALSE(written);
    // An empty optional means there is no file, which is not the same as an empty file.
    EXPECT_EQ(ReadAll(file), c.oldFileRemains ? std::optional<std::string>("old") : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldOpen,
    testing::Values(HeldCase{"CardLocked", true, FILE_SHARE_READ, true},
                    HeldCase{"TokensLocked", false, FILE_SHARE_READ, true},
                    HeldCase{"CardRemovable", true, FILE_SHARE_READ | FILE_SHARE_DELETE, false},
                    HeldCase{"TokensRemovable", false, FILE_SHARE_READ | FILE_SHARE_DELETE, false}),
    [](const testing::TestParamInfo<HeldCase> &info) { return info.param.name; });

TEST_F(HandoverFiles, WriterReportsAFolderThatDoesNotExist) {
    EXPECT_FALSE(kartice::ZapisiDatotekoZetonov(folder_ / "missing\\ZETONI.DAT", 5));
    EXPECT_FALSE(kartice::ZapisiDatotekoKartice(folder_ / "missing\\KARTICE.DAT", 1, 0, 0));
}

TEST(NastaviPoti, BuildsThePathsFromTheHostExecutable) {
    char executable[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, executable, sizeof executable);
    std::string folder = executable;
    // Keeps the last backslash. With none in the name, npos + 1 wraps to 0 and the folder becomes
    // empty.
    folder.resize(folder.find_last_of('\\') + 1);
    kartice::NastaviPoti();
    EXPECT_EQ(kartice::PotPrograma, folder);
    EXPECT_EQ(kartice::PotKartice, folder + "KARTICE.DAT");
    EXPECT_EQ(kartice::PotZetoni, folder + "ZETONI.DAT");
}

}  // namespace
