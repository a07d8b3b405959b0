// The readers on arbitrary bytes: no crash (the sanitizers watch), the texts
// never longer than their fields, and the same values whatever the pieces
// the file's bytes arrive in.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "handover.h"

namespace {

// Bytes with a bias towards what the readers look at.
std::string RandomBytes(std::mt19937 &random) {
    static const std::string_view kPieces[] = {"CC:", "LD:", "ZET:", "ZET: ", "\r", "\n", "\r\n", "\x1a", "0",
                                               "9",   "-",   "+",    "$",     "0x", " ",  ".",    "12345"};
    std::string bytes;
    const int count = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < count; ++i) {
        if (random() % 2 == 0) {
            bytes += kPieces[random() % std::size(kPieces)];
        } else {
            bytes += static_cast<char>(random() % 256);
        }
    }
    return bytes;
}

void ExpectSame(const handover::ReadValues &a, const handover::ReadValues &b) {
    EXPECT_EQ(a.card, b.card);
    EXPECT_EQ(a.tokens, b.tokens);
    EXPECT_EQ(a.from, b.from);
    EXPECT_EQ(a.to, b.to);
}

TEST(ReaderFuzz, ArbitraryBytesReadSafelyInAnyPieces) {
    std::mt19937 random(20010203);
    for (int round = 0; round < 20000; ++round) {
        const std::string bytes = RandomBytes(random);
        for (const handover::FileKind kind : {handover::FileKind::Card, handover::FileKind::Tokens}) {
            handover::ReadValues whole;
            handover::ReadBytes(kind, bytes, whole);
            EXPECT_LE(whole.from.size(), 10u);
            EXPECT_LE(whole.to.size(), 10u);

            handover::ReadValues pieces;
            handover::FileRead read(kind, pieces);
            for (std::size_t at = 0; at < bytes.size();) {
                const std::size_t size = 1 + random() % 7;
                read.Feed(std::string_view(bytes).substr(at, size));
                at += size;
            }
            read.Finish();
            ExpectSame(whole, pieces);
            if (HasFailure()) {
                ADD_FAILURE() << "round " << round << ", " << bytes.size() << " bytes";
                return;
            }
        }
    }
}

}  // namespace
