// Numbers of cells as texts: whole numbers without a point, fractions to 15 significant
// digits as a spreadsheet shows them, exponents only for extreme magnitudes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "manage/excel/number_text.h"

namespace {

TEST(NumberTextTest, GivesTheShortestDecimalText) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1001, "1001"},
      {3.5, "3.5"},
      {-5, "-5"},
      {1000000, "1000000"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {0.0001, "0.0001"},
      {0.000015, "1.5E-05"},
      {-1e-300, "-1E-300"},
      {std::numeric_limits<double>::quiet_NaN(), ""},
      {std::numeric_limits<double>::infinity(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(excel::NumberText(c.value), c.text) << c.value;
}

}  // namespace
