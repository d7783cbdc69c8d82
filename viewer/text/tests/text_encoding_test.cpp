// How the text window turns bytes into text: the code page 437 table, the
// choice between UTF-8 and code page 437, and the three decodings.
#include <gtest/gtest.h>

#include <string>

#include "cp437.h"
#include "text_encoding.h"

namespace {

using tolvane::DecodeBytes;
using tolvane::DetectEncoding;
using tolvane::TextEncoding;

// Builds the bytes first to last inclusive, one char each; all_bytes(0x80, 0xFF) gives 128 bytes.
std::string all_bytes(int first, int last) {
    std::string bytes;
    for (int b = first; b <= last; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// Bytes 0x80-0xFF as Python's codecs module decodes them with 'cp437'.
const char* const kCp437HighHalf =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

TEST(Cp437, TheUpperHalfIsTheDosCodePage) {
    const QString expected = QString::fromUtf8(kCp437HighHalf);
    // One character per high byte; the last one is written as an escape because a no-break space
    // is invisible in the source.
    ASSERT_EQ(expected.size(), 128);
    for (int b = 0x80; b <= 0xFF; ++b)
        EXPECT_EQ(tolvane::Cp437Character(static_cast<unsigned char>(b)), expected[b - 0x80])
            << std::hex << b;
    EXPECT_EQ(tolvane::FromCp437(all_bytes(0x80, 0xFF)), expected);
}

TEST(Cp437, PrintableAsciiIsItself) {
    const std::string ascii = all_bytes(0x20, 0x7E);
    // Bytes 0x20 to 0x7E, 95 in all, keep their own code points, which is exactly what Latin-1
    // decoding gives.
    EXPECT_EQ(tolvane::FromCp437(ascii), QString::fromLatin1(ascii));
}

TEST(Cp437, ControlBytesShowAsTheirDosGlyphsButTabAndLineEndsStay) {
    // 0x00-0x1F and 0x7F as a DOS screen draws them, except NUL, TAB, LF
    // and CR.
    const QString glyphs = QString::fromUtf8("☺☻♥♦♣♠•◘") + QChar(u'\t') + QChar(u'\n') +
                           QString::fromUtf8("♂♀") + QChar(u'\r') +
                           QString::fromUtf8("♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
    // 31 characters, one for each byte 0x01 to 0x1F.
    ASSERT_EQ(glyphs.size(), 31);
    EXPECT_EQ(tolvane::FromCp437(all_bytes(0x01, 0x1F)), glyphs);
    EXPECT_EQ(tolvane::Cp437Character(0x00), u'\0');
    EXPECT_EQ(tolvane::Cp437Character(0x7F), u'⌂');
    // The length 3 keeps the NUL inside the string, where a plain C string would end at it; NUL
    // comes back as U+0000 in the middle of the text.
    EXPECT_EQ(tolvane::FromCp437(std::string("a\0b", 3)),
              QString(QStringLiteral("a") + QChar(0) + "b"));
}

// Which encoding a text shows in unless the user picks one. `bytes` holds
// the bytes taken (`shown`) and up to three that follow.
struct Detect {
    const char* what;
    std::string bytes;
    std::size_t shown;
    TextEncoding expected;
};

class DetectEncodingOf : public ::testing::TestWithParam<Detect> {};

TEST_P(DetectEncodingOf, TheBytes) {
    const Detect& c = GetParam();
    // DetectEncoding sees all the bytes but is told how many are shown; bytes past that count only
    // matter when they finish a character that the limit cut.
    EXPECT_EQ(DetectEncoding(c.bytes, c.shown), c.expected);
}

// Traces: in TheLastCharacterOfALongTextCut only the first byte of a four-byte character lies
// inside the 3 shown bytes, and the three that follow complete it, so UTF-8 is kept; in
// ATextEndingInsideACharacterIsNotUtf8 the cut character has no bytes after it, so it counts as
// invalid and code page 437 is chosen; in ABadContinuationAfterTheLimitIsNotUtf8 the "b" cannot
// finish the cut character.
INSTANTIATE_TEST_SUITE_P(
    Texts, DetectEncodingOf,
    ::testing::Values(
        Detect{"Empty", "", 0, TextEncoding::Utf8},
        Detect{"Ascii", "plain text\r\n", 12, TextEncoding::Utf8},
        Detect{"Utf8", "gr\xC3\xBC\xC3\x9F \xE2\x94\x8C", 10, TextEncoding::Utf8},
        Detect{"DosText", "gr\x81\xE1 \xDA\xC4\xBF", 7, TextEncoding::Cp437},
        Detect{"ALimitInsideAUtf8CharacterKeepsUtf8", "a\xE2\x82\xAC", 2, TextEncoding::Utf8},
        Detect{"TheLastCharacterOfALongTextCut", "ab\xF0\x9F\x98\x80", 3, TextEncoding::Utf8},
        Detect{"ATextEndingInsideACharacterIsNotUtf8", "caf\xC3", 4, TextEncoding::Cp437},
        Detect{"ADosLetterBeforeTheLimitIsNotUtf8", "caf\x82 au lait", 4, TextEncoding::Cp437},
        Detect{"ABadByteAfterTheLimitIsNotLookedAt", "abc\xFF", 3, TextEncoding::Utf8},
        Detect{"ABadContinuationAfterTheLimitIsNotUtf8",
               "a\xE2\x82"
               "b",
               2, TextEncoding::Cp437}),
    [](const auto& info) { return std::string(info.param.what); });

// The text each decoding gives.
struct Decode {
    const char* what;
    std::string bytes;
    std::size_t shown;
    TextEncoding encoding;
    QString expected;
};

class DecodeBytesAs : public ::testing::TestWithParam<Decode> {};

TEST_P(DecodeBytesAs, TheChosenEncoding) {
    const Decode& c = GetParam();
    // DecodeBytes takes the bytes, the shown count and an encoding picked by the caller, not by
    // detection.
    EXPECT_EQ(DecodeBytes(c.bytes, c.shown, c.encoding), c.expected);
}

// Six bytes that the first two cases below decode in two ways: as code page 437 and as Latin-1.
const std::string kDos = "\x81\x84\x94\xB3\xC4\xDA";

// Traces: in AUtf8CharacterCutByTheLimitIsLeftOut a limit of 3 keeps "ab" plus the first byte of a
// three-byte character, and that partial character is dropped rather than shown as U+FFFD; in
// StrayContinuationBytesAtTheLimitAreKept the 0x80 at offset 2 begins no character and shows as
// one U+FFFD, while the 0x80 at offset 3 lies past the limit and is not shown.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeBytesAs,
    ::testing::Values(
        Decode{"DosTextAsCp437", kDos, 6, TextEncoding::Cp437, QString::fromUtf8("üäö│─┌")},
        Decode{"DosTextAsLatin1", kDos, 6, TextEncoding::Latin1, QString::fromLatin1(kDos)},
        Decode{"DosTextAsUtf8ShowsReplacementCharacters", "a\x81z", 3, TextEncoding::Utf8,
               QString::fromUtf8("a\xEF\xBF\xBDz")},
        Decode{"Utf8AsUtf8", "gr\xC3\xBC\xC3\x9F", 6, TextEncoding::Utf8,
               QString::fromUtf8("grüß")},
        Decode{"Utf8AsCp437OneCharacterPerByte", "\xC3\xBC", 2, TextEncoding::Cp437,
               QString::fromUtf8("├╝")},
        Decode{"AUtf8CharacterCutByTheLimitIsLeftOut", "ab\xE2\x82\xAC", 3, TextEncoding::Utf8,
               "ab"},
        Decode{"StrayContinuationBytesAtTheLimitAreKept", "ab\x80\x80", 3, TextEncoding::Utf8,
               QString::fromUtf8("ab\xEF\xBF\xBD")},
        Decode{"BytesAfterTheLimitAreNeverShownAsCp437", "ab\xC4\xC4", 2, TextEncoding::Cp437,
               "ab"},
        Decode{"BytesAfterTheLimitAreNeverShownAsLatin1", "ab\xE9", 2, TextEncoding::Latin1, "ab"},
        Decode{"ZeroBytesStay", std::string("a\0b", 3), 3, TextEncoding::Cp437,
               QString(QStringLiteral("a") + QChar(0) + "b")}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
