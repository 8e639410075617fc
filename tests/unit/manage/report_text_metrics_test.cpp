// Text measurement and line breaking of the report layout.
#include <gtest/gtest.h>

#include "manage/report/text_metrics.h"

namespace report {
namespace {

constexpr Length kSize = 1000;  // a 10 mm font: ASCII 500 units wide, everything else 1000

TEST(ReportTextMetrics, WidthsFollowTheTableWhateverTheBuild) {
  EXPECT_EQ(MeasureText("", kSize), 0);
  EXPECT_EQ(MeasureText("A1 ~", kSize), 2000);
  EXPECT_EQ(MeasureText("中奖人员", kSize), 4000);
  EXPECT_EQ(MeasureText("奖品/奖金", kSize), 4500);
  EXPECT_EQ(MeasureText("（是）", kSize), 3000);  // full-width punctuation
  EXPECT_EQ(MeasureText("é", kSize), 1000);       // shown full width in a Chinese font
  // Rounded once for the whole text, not per character: 3 x 500 x 318 / 1000 = 477.
  EXPECT_EQ(MeasureText("abc", 318), 477);
}

TEST(ReportTextMetrics, CleaningKeepsWhatTheFontCanShow) {
  const struct {
    std::string raw;
    std::string clean;
  } cases[] = {
      {"张三\t李四", "张三 李四"},
      {"一\r\n二", "一\n二"},
      {std::string("a\0b\x7F", 4), "ab"},
      {"\xFF"
       "x",
       "〓x"},                     // a stray byte
      {"\xE4\xB8", "〓"},          // a cut sequence: one mark for what it had
      {"\xC0\xAF", "〓〓"},        // an overlong "/"
      {"李𠮷", "李𠮷"},            // beyond the Basic Multilingual Plane: kept
      {"\xED\xA0\x80", "〓〓〓"},  // a surrogate written as UTF-8
      {"\xEF\xBB\xBF"
       "名单",
       "名单"},  // a byte order mark
  };
  for (const auto& c : cases) EXPECT_EQ(CleanText(c.raw), c.clean) << c.raw;
}

TEST(ReportTextMetrics, WrapsAtTheWidth) {
  const struct {
    std::string text;
    Length width;
    int maxLines;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 3000, 0, {""}},
      {"一二三", 3000, 0, {"一二三"}},
      {"一二三四五六七", 3000, 0, {"一二三", "四五六", "七"}},
      {"ab一二", 3000, 0, {"ab一二"}},
      {"abc一二", 3000, 0, {"abc一", "二"}},
      // A Latin word moves to the next line whole; the spaces it broke at are dropped.
      {"Notebook PC 15", 5000, 0, {"Notebook", "PC 15"}},
      {"ab   cd", 1500, 0, {"ab", "cd"}},
      // A word longer than the line is cut where it overflows.
      {"abcdefghij", 2000, 0, {"abcd", "efgh", "ij"}},
      // Line feeds break lines, also into empty ones.
      {"一\n\n二", 3000, 0, {"一", "", "二"}},
      // Too narrow for one character: one character a line, never an endless loop.
      {"一二", 500, 0, {"一", "二"}},
      // With a cap, the last line kept ends in an ellipsis that fits.
      {"一二三四五六七", 3000, 2, {"一二三", "四五…"}},
      {"一二三四五六", 3000, 2, {"一二三", "四五六"}},
      {"ab cd ef gh", 2500, 1, {"ab…"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapText(c.text, kSize, c.width, c.maxLines), c.lines) << c.text;
  }
}

// Chinese typesetting: no line starts with a closing mark, none ends with an opening bracket,
// and a word of ASCII letters or digits breaks only at its ends. Each text fills a 3000-wide
// line exactly where a plain break would put the mark at the wrong end of a line.
TEST(ReportTextMetrics, PunctuationStaysWithItsWord) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      // Each closing mark after a full line takes the character before it along.
      {"一二三，四", {"一二", "三，四"}},
      {"一二三。四", {"一二", "三。四"}},
      {"一二三；四", {"一二", "三；四"}},
      {"一二三：四", {"一二", "三：四"}},
      {"一二三！四", {"一二", "三！四"}},
      {"一二三？四", {"一二", "三？四"}},
      {"一二三、四", {"一二", "三、四"}},
      {"一二三）四", {"一二", "三）四"}},
      {"一二三」四", {"一二", "三」四"}},
      {"一二三』四", {"一二", "三』四"}},
      {"一二三》四", {"一二", "三》四"}},
      // The ASCII forms, half as wide: they overflow a line of three ideographs too.
      {"一二三,四", {"一二", "三,四"}},
      {"一二三.四", {"一二", "三.四"}},
      {"一二三;四", {"一二", "三;四"}},
      {"一二三:四", {"一二", "三:四"}},
      {"一二三!四", {"一二", "三!四"}},
      {"一二三?四", {"一二", "三?四"}},
      {"一二三)四", {"一二", "三)四"}},
      // Two closing marks in a row go along together.
      {"一二三。」四", {"一二", "三。」", "四"}},
      // A closing mark after a space does not start the line either.
      {"一二 ；三四", {"一", "二 ；", "三四"}},
      // Each opening bracket that would end a line goes to the next one.
      {"一二（三四", {"一二", "（三四"}},
      {"一二「三四", {"一二", "「三四"}},
      {"一二『三四", {"一二", "『三四"}},
      {"一二《三四", {"一二", "《三四"}},
      {"一二三(四", {"一二三", "(四"}},
      {"一二(三四", {"一二", "(三四"}},
      // A word of Latin letters or digits moves to the next line whole.
      {"一二abc", {"一二", "abc"}},
      {"一二345", {"一二", "345"}},
      {"一二30%。", {"一二", "30%。"}},
      // With no place to break, the line is cut where it overflows.
      {"一。。。", {"一。。", "。"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, kSize, 3000, 0), c.lines) << c.text;
}

TEST(ReportTextMetrics, WrappedLinesNeverExceedTheWidth) {
  const std::string text =
      "本次抽奖活动所有参与抽奖的总人数为：1200人。  其中，已中奖人数：35人； Samsung Galaxy "
      "Tab S9 Ultra 一台 and some more words";
  for (const Length width : {1200, 3000, 7300, 20000}) {
    for (const std::string& line : WrapText(text, kSize, width, 0)) {
      if (MeasureText(line, kSize) > width) {
        // Only a line of one character may be wider than a very narrow width.
        EXPECT_LE(MeasureText(line, kSize), kSize) << line;
      }
      EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
    }
  }
}

TEST(ReportTextMetrics, LineBoxesHoldTheFont) {
  EXPECT_EQ(LineHeight(1000), 1250);
  EXPECT_EQ(BaselineOffset(1000), 125 + 880);
}

}  // namespace
}  // namespace report
