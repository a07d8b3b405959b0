// The demo host's scripted round, played by PelvantoHost.exe in a folder of
// its own beside Pelvanto.dll, the card tools and a virtual card, against
// the test database; checked by what it reports, its exit code, the card it
// leaves and the committed row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host_folder.h"
#include "rtl/codepage.h"
#include "test_db.h"
#include "virtual_card.h"

namespace {

using hosttest::fs::path;

size_t Count(const std::string &text, const std::string &part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The part of the report about step `number`, up to the next step.
std::string StepReport(const std::string &report, int number) {
    const size_t start = report.find("-- " + std::to_string(number) + ". ");
    if (start == std::string::npos) return {};
    return report.substr(start, report.find("\n-- ", start + 1) - start);
}

struct Played {
    DWORD exitCode = 0;
    std::string report;  // UTF-8
};

class HostRoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char *card = std::getenv("PELVANTO_ROUND_CARD");
        card_ = card != nullptr ? std::atoi(card) : 4001;
        folder_ = hosttest::PrepareHostFolder(card_);
    }

    void TearDown() override { SetEnvironmentVariableW(L"PELVANTO_TOOL_FAULT", nullptr); }

    Played Play() {
        Played played;
        hosttest::HostProcess host(folder_, L"--script \"" + (folder_ / "pictures").wstring() + L"\"");
        EXPECT_TRUE(host.Wait(300000, played.exitCode)) << "the round did not end within 300 s";
        played.report = hosttest::ReadAll(folder_ / "pictures" / "round.txt");
        return played;
    }

    tools::VirtualCard CardLeft() {
        return tools::ParseVirtualCard(hosttest::ReadAll(folder_ / "VIRTUALNA_KARTICA.TXT"));
    }

    int32_t card_ = 0;
    path folder_;
};

TEST_F(HostRoundTest, PlaysEveryStepAndLeavesTheCardAndTheCommittedRow) {
    const Played played = Play();
    EXPECT_EQ(played.exitCode, 0u) << played.report;
    EXPECT_EQ(Count(played.report, "\n   ok\n"), 5u) << played.report;
    EXPECT_EQ(Count(played.report, "FAILED"), 0u) << played.report;

    // What came back and what each step left, as the report tells it.
    const std::string number = std::to_string(card_);
    EXPECT_NE(StepReport(played.report, 1).find("window: \"STANJE NA KARTICI " + number + "\""), std::string::npos);
    EXPECT_NE(StepReport(played.report, 1).find("| Marko Kovač"), std::string::npos);
    EXPECT_NE(StepReport(played.report, 2).find("result: true"), std::string::npos);
    EXPECT_NE(StepReport(played.report, 2).find("after: card " + number + ", valid 01.02.2024 - 31.01.2025, 17 tokens"),
              std::string::npos)
        << StepReport(played.report, 2);
    EXPECT_NE(StepReport(played.report, 3).find("window: \"PODALJŠANJE KARTICE\""), std::string::npos);
    EXPECT_NE(StepReport(played.report, 3).find("after: card " + number + ", valid 01.02.2024 - 31.01.2026, 17 tokens"),
              std::string::npos)
        << StepReport(played.report, 3);
    EXPECT_EQ(StepReport(played.report, 4).find("window:"), std::string::npos);  // a card write shows nothing

    const tools::VirtualCard card = CardLeft();
    EXPECT_EQ(card.number, card_);
    EXPECT_EQ(card.from, "01.02.2024");
    EXPECT_EQ(card.to, "31.01.2026");
    EXPECT_EQ(card.tokens, 30);

    // Read through a connection of its own: the round's commit holds.
    testdb::HostConnection db;
    const testdb::NcardRow expected{card_, "2024-02-01", "2026-01-31", 30, 3105, 5522, rtl::Utf8ToCp1250("Ana Žagar")};
    EXPECT_EQ(db.Read(card_), std::vector<testdb::NcardRow>{expected});

    // A picture of each of the library's four windows, each showing the
    // windows' navy.
    int pictures = 0;
    for (const auto &entry : hosttest::fs::directory_iterator(folder_ / "pictures")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".bmp" || name == "host.bmp") continue;
        ++pictures;
        const std::string bytes = hosttest::ReadAll(entry.path());
        ASSERT_GT(bytes.size(), 54u) << name;
        EXPECT_EQ(bytes.substr(0, 2), "BM") << name;
        EXPECT_NE(bytes.find(std::string("\x80\x00\x00\x80\x00\x00", 6), 54), std::string::npos)
            << name << " shows no navy";
    }
    EXPECT_EQ(pictures, 4);
}

TEST_F(HostRoundTest, EndsNonZeroWhenTheCardDoesNotTakeTheTokens) {
    // The token writer tool runs but stores nothing on the card.
    SetEnvironmentVariableW(L"PELVANTO_TOOL_FAULT", L"SOLVINE:nothing");
    const Played played = Play();
    EXPECT_EQ(played.exitCode, 1u) << played.report;
    const std::string registration = StepReport(played.report, 2);
    EXPECT_NE(registration.find("FAILED: the card should be: card " + std::to_string(card_) +
                                ", valid 01.02.2024 - 31.01.2025, 17 tokens; it is: card " + std::to_string(card_) +
                                ", valid 01.02.2024 - 31.01.2025, 12 tokens"),
              std::string::npos)
        << registration;
    EXPECT_NE(StepReport(played.report, 3).find("\n   ok"), std::string::npos);  // the extension writes no tokens
    EXPECT_NE(StepReport(played.report, 4).find("FAILED"), std::string::npos);
    EXPECT_NE(played.report.find("2 step(s) did not do what they should."), std::string::npos);
    EXPECT_EQ(CardLeft().tokens, 12);
}

}  // namespace
