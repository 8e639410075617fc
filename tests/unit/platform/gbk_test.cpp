// The GBK codec: known characters both ways, every byte pair through UTF-8 and back, and what
// becomes of bytes and characters that GBK lacks.
#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the conversions between GBK and UTF-8 with fixed tables and a sweep over the byte values.
// Bytes that form no GBK character decode to private-use characters, U+F700 plus the byte, and
// encode back to the same bytes, so decoding loses nothing. The other direction can lose: a
// character without a GBK form becomes a question mark. IsGbk tells real GBK text from text that
// merely survives the round trip.
struct KnownCharacter {
  const char* what;
  std::string utf8;
  std::string gbk;
};

class GbkKnownTest : public ::testing::TestWithParam<KnownCharacter> {};

// Both directions are held against fixed bytes, since a round trip alone would miss an error that
// the two conversions share.
TEST_P(GbkKnownTest, ConvertsBothWays) {
  EXPECT_EQ(platform::Utf8ToGbk(GetParam().utf8), GetParam().gbk);
  EXPECT_EQ(platform::GbkToUtf8(GetParam().gbk), GetParam().utf8);
  EXPECT_TRUE(platform::IsGbk(GetParam().gbk));
}

// The dashes and the bar are easily confused between GBK tables: A1 AA has to be U+2014, while
// U+2015 is A8 44. The euro sign is the single byte 80, although 80 is also a valid trail byte, as
// in 81 80.
INSTANTIATE_TEST_SUITE_P(
    Characters, GbkKnownTest,
    ::testing::Values(KnownCharacter{"ascii", "ztsz.qvd [a]=1\r\n", "ztsz.qvd [a]=1\r\n"},
                      KnownCharacter{"hanzi", "中奖", "\xD6\xD0\xBD\xB1"},
                      KnownCharacter{"true and false", "真假", "\xD5\xE6\xBC\xD9"},
                      KnownCharacter{"em dash", "\u2014", "\xA1\xAA"},
                      KnownCharacter{"en dash", "\u2013", "\xA8\x43"},
                      KnownCharacter{"horizontal bar", "\u2015", "\xA8\x44"},
                      KnownCharacter{"middle dot", "\u00B7", "\xA1\xA4"},
                      KnownCharacter{"euro sign", "\u20AC", "\x80"},
                      KnownCharacter{"first pair", "\u4E02", "\x81\x40"},
                      KnownCharacter{"trail 0x80", "\u4E90", "\x81\x80"},
                      KnownCharacter{"fullwidth yen", "\uFFE5", "\xA3\xA4"},
                      KnownCharacter{
                          "key with em dash", "标签文本—颜色值",
                          "\xB1\xEA\xC7\xA9\xCE\xC4\xB1\xBE\xA1\xAA\xD1\xD5\xC9\xAB\xD6\xB5"}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest allows only letters, digits and underscores in these names: "trail 0x80"
      // becomes "trail_0x80".
      for (char& c : name) c = (c == ' ') ? '_' : c;
      return name;
    });

TEST(GbkTest, EveryByteAndBytePairComesBackUnchanged) {
  for (unsigned single = 0; single <= 0xFF; ++single) {
    const std::string bytes(1, static_cast<char>(single));
    ASSERT_EQ(platform::Utf8ToGbk(platform::GbkToUtf8(bytes)), bytes) << single;
  }
  // The round trip also passes for a pair that decodes to two stray bytes, so a character missing
  // from the table shows only in this count.
  int characters = 0;
  // Lower lead bytes are ASCII and stand alone, so they start no pair.
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      // The braces build the string from two chars, so a zero trail byte is kept.
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string utf8 = platform::GbkToUtf8(bytes);
      ASSERT_EQ(platform::Utf8ToGbk(utf8), bytes) << lead << " " << trail;
      // A pair that is a character decodes to one three-byte (or two-byte) UTF-8 sequence
      // outside the range kept for stray bytes.
      const bool stray = utf8.rfind("\xEF\x9E", 0) == 0 || utf8.rfind("\xEF\x9F", 0) == 0;
      // Two separate characters take at least four bytes here: 81 30 gives EF 9E 81 30, and 80 30
      // the euro sign's three bytes and a digit. The cast matters where char is signed, as the
      // byte would then be negative and never reach 0xC0.
      if (utf8.size() <= 3 && static_cast<unsigned char>(utf8[0]) >= 0xC0 && !stray) {
        ++characters;
      }
    }
  }
  // The two-byte characters of code page 936 outside its private-use area, the euro sign's
  // lone byte not included.
  EXPECT_EQ(characters, 21791);
}

struct StrayCase {
  const char* what;
  std::string gbk;
  std::string utf8;
};

class GbkStrayTest : public ::testing::TestWithParam<StrayCase> {};

// IsGbk is false even though the bytes come back unchanged.
TEST_P(GbkStrayTest, KeepsBytesThatStartNoCharacter) {
  EXPECT_EQ(platform::GbkToUtf8(GetParam().gbk), GetParam().utf8);
  EXPECT_EQ(platform::Utf8ToGbk(GetParam().utf8), GetParam().gbk);
  EXPECT_FALSE(platform::IsGbk(GetParam().gbk));
}

// Only the lead byte becomes stray, and reading goes on at the very next byte: in FE FF D6 D0 both
// FE and FF are stray, and D6 D0 is still read as a pair.
INSTANTIATE_TEST_SUITE_P(
    Bytes, GbkStrayTest,
    ::testing::Values(StrayCase{"lead_at_end", "a\x81", "a\uF781"},
                      StrayCase{"lead_before_digit", "\x81\x30",
                                "\uF781"
                                "0"},
                      StrayCase{"lead_before_delete", "\x81\x7F", "\uF781\x7F"},
                      StrayCase{"byte_ff", "\xFF\xFF", "\uF7FF\uF7FF"},
                      StrayCase{"user_defined_area", "\xAA\xA1", "\uF7AA\uF7A1"},
                      StrayCase{"stray_then_character", "\xFE\xFF\xD6\xD0", "\uF7FE\uF7FF中"}),
    [](const auto& info) { return std::string(info.param.what); });

struct UnencodableCase {
  const char* what;
  std::string utf8;
  std::string gbk;
};

class GbkUnencodableTest : public ::testing::TestWithParam<UnencodableCase> {};

// Checked one way only, since a question mark cannot be turned back into what it replaced.
TEST_P(GbkUnencodableTest, BecomesQuestionMark) {
  EXPECT_EQ(platform::Utf8ToGbk(GetParam().utf8), GetParam().gbk);
}

// One mark stands for a whole character or cut sequence, not for each byte: the four bytes of
// U+1F600 give one, and so do E4 B8. U+E000 lies outside the range kept for stray bytes. The byte
// 80 is the euro sign in GBK but no character in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Characters, GbkUnencodableTest,
    ::testing::Values(UnencodableCase{"hangul", "a한b", "a?b"},
                      UnencodableCase{"beyond_the_bmp", "\U0001F600中", "?\xD6\xD0"},
                      UnencodableCase{"private_use_of_the_user_area", "\uE000", "?"},
                      UnencodableCase{"truncated_sequence", "x\xE4\xB8", "x?"},
                      UnencodableCase{"lone_continuation", "\x80y", "?y"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
