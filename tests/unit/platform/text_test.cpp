// Lenient number reading, trimming, and the UTF-8/UTF-16 conversions at the W functions.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

namespace {

TEST(ToInteger, ReadsTheLeadingDecimalNumberAndTruncatesTowardZero) {
  const struct {
    const char* text;
    long long value;
  } cases[] = {{"12", 12}, {"  7", 7},    {"3.9", 3},  {"-3.9", -3}, {"+5", 5},  {"12abc", 12},
               {"", 0},    {"abc", 0},    {"-", 0},    {"0x10", 0},  {"inf", 0}, {"nan", 0},
               {".5", 0},  {"1e3", 1000}, {"0001", 1}, {"1e-400", 0}};
  for (const auto& c : cases) EXPECT_EQ(platform::ToInteger(c.text), c.value) << c.text;
}

// A number beyond what the type holds stops at the end of the range on its side, so that a
// caller's own limit sees it as the large number it is, not as 0.
TEST(ToInteger, ANumberBeyondTheRangeIsHeldAtItsEnd) {
  const std::string longest = std::string(400, '9');
  const struct {
    std::string text;
    long long value;
  } cases[] = {{"9223372036854775807", LLONG_MAX},  {"9223372036854775808", LLONG_MAX},
               {"99999999999999999999", LLONG_MAX}, {"+99999999999999999999abc", LLONG_MAX},
               {" " + longest, LLONG_MAX},          {"1e400", LLONG_MAX},
               {"-9223372036854775808", LLONG_MIN}, {"-99999999999999999999", LLONG_MIN},
               {"-" + longest, LLONG_MIN},          {"4294967296", 4294967296LL},
               {"-2147483649", -2147483649LL}};
  for (const auto& c : cases) EXPECT_EQ(platform::ToInteger(c.text), c.value) << c.text;
}

TEST(ToReal, ANumberBeyondTheRangeIsHeldAtTheLargestReal) {
  const struct {
    std::string text;
    double value;
  } cases[] = {{"2.5", 2.5},
               {"-0.25x", -0.25},
               {"1e308", 1e308},
               {"1e400", DBL_MAX},
               {std::string(400, '9'), DBL_MAX},
               {"-1e400", -DBL_MAX},
               {"1e-400", 0},
               {"inf", 0},
               {"-nan", 0}};
  for (const auto& c : cases) EXPECT_EQ(platform::ToReal(c.text), c.value) << c.text;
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
