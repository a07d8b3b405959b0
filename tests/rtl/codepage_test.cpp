#include "rtl/codepage.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

// The system's own conversion of one Windows-1250 byte, as reference:
// MultiByteToWideChar on Windows, iconv elsewhere (which knows no character
// for the five undefined bytes: 0 then).
char16_t SystemCp1250ToUtf16(unsigned char byte) {
#ifdef _WIN32
    const char in = static_cast<char>(byte);
    wchar_t out = 0;
    return MultiByteToWideChar(1250, 0, &in, 1, &out, 1) == 1 ? out : 0;
#else
    iconv_t cd = iconv_open("UTF-16LE", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char *inp = &in, *outp = reinterpret_cast<char *>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || outLeft != 2) return 0;
    return static_cast<char16_t>(out[0] | out[1] << 8);
#endif
}

bool Undefined(unsigned char byte) {
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

TEST(Cp1250, EveryByteAsTheSystemConvertsIt) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const std::u16string wide = rtl::Cp1250ToUtf16(std::string(1, static_cast<char>(byte)));
        ASSERT_EQ(wide.size(), 1u);
        if (Undefined(byte)) {
            // Kept as the code point of the same value, so the byte survives.
            EXPECT_EQ(wide[0], byte);
        }
        const char16_t reference = SystemCp1250ToUtf16(byte);
        if (reference != 0 || byte == 0) {
            EXPECT_EQ(static_cast<int>(wide[0]), static_cast<int>(reference)) << std::hex << b;
        }
    }
}

TEST(Cp1250, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(rtl::Utf16ToCp1250(rtl::Cp1250ToUtf16(all)), all);
    EXPECT_EQ(rtl::Utf8ToCp1250(rtl::Cp1250ToUtf8(all)), all);
}

TEST(Cp1250, SlovenianLetters) {
    const std::string cp = "\xC8\xE8\x8A\x9A\x8E\x9E";  // Č č Š š Ž ž
    EXPECT_EQ(rtl::Cp1250ToUtf16(cp), u"\u010C\u010D\u0160\u0161\u017D\u017E");
    EXPECT_EQ(rtl::Cp1250ToUtf8(cp), "ČčŠšŽž");
    EXPECT_EQ(rtl::Utf8ToCp1250("PODALJŠANJE KARTICE"), "PODALJ\x8A" "ANJE KARTICE");
    EXPECT_EQ(rtl::Utf8ToCp1250("Izračun datuma..."), "Izra\xE8un datuma...");
    EXPECT_EQ(rtl::Utf8ToCp1250("€"), "\x80");
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(rtl::Utf16ToCp1250(u"a\u00E0b"), "a?b");         // à is not in Windows-1250
    EXPECT_EQ(rtl::Utf16ToCp1250(u"\u4E2D\u0080"), "??");      // nor is U+0080
    EXPECT_EQ(rtl::Utf16ToCp1250(u"x\U0001F600y"), "x?y");     // a surrogate pair is one character
    EXPECT_EQ(rtl::Utf16ToCp1250(std::u16string(1, u'\xD800')), "?");
    EXPECT_EQ(rtl::Utf8ToCp1250("x\xF0\x9F\x98\x80y"), "x?y");
}

TEST(Cp1250, MalformedUtf8BecomesQuestionMarks) {
    EXPECT_EQ(rtl::Utf8ToCp1250("a\xC3"), "a?");              // cut short
    EXPECT_EQ(rtl::Utf8ToCp1250("\xC0\xAF"), "??");           // overlong
    EXPECT_EQ(rtl::Utf8ToCp1250("\xE0\x80\xAF"), "???");      // overlong
    EXPECT_EQ(rtl::Utf8ToCp1250("\xED\xA0\x80"), "???");      // a surrogate
    EXPECT_EQ(rtl::Utf8ToCp1250("\x80x"), "?x");              // a lone continuation byte
    EXPECT_EQ(rtl::Utf8ToCp1250("\xC5" "a"), "?a");           // a lead without its continuation
}

#ifdef _WIN32
// Every UTF-16 character converts as WideCharToMultiByte converts it when
// asked for no best-fit replacements.
TEST(Cp1250, EveryUtf16CharacterAsWindowsConvertsIt) {
    for (int c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const wchar_t wide = static_cast<wchar_t>(c);
        char reference = 0;
        ASSERT_EQ(WideCharToMultiByte(1250, WC_NO_BEST_FIT_CHARS, &wide, 1, &reference, 1, nullptr,
                                      nullptr),
                  1);
        ASSERT_EQ(rtl::Utf16ToCp1250(std::u16string(1, static_cast<char16_t>(c))),
                  std::string(1, reference))
            << std::hex << c;
    }
}
#endif

}  // namespace
