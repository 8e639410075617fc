// Lenient number reading, trimming, and the UTF-8/UTF-16 conversions at the W functions.
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

// Feeds literal strings to the text helpers and compares what comes back: a table for number
// reading, direct calls for trimming, and a widen-then-narrow round trip.
TEST(ToInteger, ReadsTheLeadingDecimalNumberAndTruncatesTowardZero) {
  // Text without a leading number gives 0, and so does the twenty-digit number, which long long
  // cannot hold: it is not clamped. "0x10" stops at the x, while "1e3" takes its exponent.
  const struct {
    const char* text;
    long long value;
  } cases[] = {{"12", 12}, {"  7", 7},    {"3.9", 3},  {"-3.9", -3},
               {"+5", 5},  {"12abc", 12}, {"", 0},     {"abc", 0},
               {"-", 0},   {"0x10", 0},   {"inf", 0},  {"nan", 0},
               {".5", 0},  {"1e3", 1000}, {"0001", 1}, {"99999999999999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(platform::ToInteger(c.text), c.value) << c.text;
}

TEST(Trim, RemovesLeadingAndTrailingBlanksOnly) {
  EXPECT_EQ(platform::Trim("  张 三  "), "张 三");
  EXPECT_EQ(platform::Trim("   "), "");
  // A tab is not a blank here, so it also shields the space behind it.
  EXPECT_EQ(platform::Trim("\t a"), "\t a");
}

TEST(WidenNarrow, RoundTripChineseAndCharactersOutsideTheBasicPlane) {
  for (const char* text : {"", "抽奖数据.mdb", "— —", "𠮷野家 😀", "O'Brien \"%\" ;--"}) {
    EXPECT_EQ(platform::Narrow(platform::Widen(text)), text);
  }
  // Neither byte can occur in UTF-8, so each becomes one U+FFFD, written EF BF BD.
  EXPECT_EQ(platform::Narrow(platform::Widen("\xff\xfe")), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
