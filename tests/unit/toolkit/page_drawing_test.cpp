// Page text as a device that counts UTF-16 units lays it out.
#include <gtest/gtest.h>

#include "toolkit/page_drawing.h"

namespace tk {
namespace {

TEST(PageDrawing, EachUtf16UnitHasItsShareOfTheAdvances) {
  const struct {
    const char* text;
    std::vector<int> advances;  // one a character
    std::vector<int> units;     // one a UTF-16 unit
  } cases[] = {
      {"", {}, {}},
      {"李a", {1000, 500}, {1000, 500}},
      // A surrogate pair: the first unit carries the character's advance, the second none.
      {"李𠮷a", {1000, 1000, 500}, {1000, 1000, 0, 500}},
      {"𠮷𠮷", {1000, 1000}, {1000, 0, 1000, 0}},
      // Characters beyond the advances given are as wide as the size.
      {"a𠮷", {500}, {500, 1000, 0}},
  };
  for (const auto& c : cases) {
    const PageText text{0, 0, 100, false, c.text, c.advances};
    EXPECT_EQ(Utf16Advances(text), c.units) << c.text;
  }
}

}  // namespace
}  // namespace tk
