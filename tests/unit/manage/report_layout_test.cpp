// Laying out the winners report into pages: page breaks, the repeated grid header, the page
// numbers, and operations that stay inside the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "manage/report/page_geometry.h"
#include "manage/report/report_layout.h"
#include "manage/report/statistics_sentence.h"
#include "manage/report/text_metrics.h"
#include "report_test_support.h"

namespace report {
namespace {

using report_testing::PageTexts;

// With the shipped template, the first page holds 38 single-line rows below the title and a
// two-line sentence, and every later page 42: the body runs from 17.98 mm to 279.02 mm, a row
// is 5.98 mm high, the header row as well.
constexpr int kRowsOnFirstPage = 38;
// The body is 261.04 mm high, which holds 43 rows of 5.98 mm; the repeated header takes one of
// them and leaves 42. The figure changes with the template's margins, text size or padding.
constexpr int kRowsOnLaterPages = 42;

// Counts down, so the highest lucky number comes first: Rows(2) gives L00002, then L00001, and
// Rows(0) gives no row. The cells stand in the template's column order.
DetailRows Rows(int count) {
  DetailRows rows;
  for (int i = count; i >= 1; --i) {
    char lucky[16];
    // Padding to five digits keeps each number at six bytes up to 99999, the length LuckyNumbers()
    // looks for.
    std::snprintf(lucky, sizeof lucky, "L%05d", i);
    rows.push_back({lucky, "G" + std::to_string(i), "生产部", "员工" + std::to_string(i), "一等奖",
                    "奖品", "笔记本电脑", "2026-12-21 20:15:00", "董事长", "否"});
  }
  return rows;
}

class WinnersLayout : public ::testing::Test {
 protected:
  ReportDocument LayOut(int rows) { return LayOutReport(layout_, parameters_, Rows(rows)); }

  // The lucky numbers on a page, in drawing order.
  static std::vector<std::string> LuckyNumbers(const Page& page) {
    std::vector<std::string> numbers;
    for (const std::string& text : PageTexts(page)) {
      // The size is in bytes, so a text of two Chinese characters also measures six; the leading L
      // tells the lucky numbers apart from those.
      if (text.size() == 6 && text[0] == 'L') numbers.push_back(text);
    }
    return numbers;
  }

  // Counts bold texts equal to the whole header, so the same words in an ordinary cell are not
  // taken for a header cell.
  static int BoldHeaderCells(const Page& page, const std::string& header) {
    int count = 0;
    for (const DrawOp& op : page.ops) {
      const auto* text = std::get_if<TextOp>(&op);
      if (text != nullptr && text->bold && text->text == header) ++count;
    }
    return count;
  }

  const ReportTemplate layout_ = report_testing::ShippedTemplate();
  // These values make a sentence of two lines, which kRowsOnFirstPage depends on. A sentence of
  // another height would move the first page break.
  const ParameterValues parameters_ = {
      {kStatisticsParameter, StatisticsSentence({"2000", "35", "1965", "2", "1.8"})}};
};

TEST_F(WinnersLayout, PageCountsFollowTheRows) {
  // The cases sit on both sides of a page break: 38 rows still fit on one page, the 39th opens the
  // second, and the 81st opens the third. No rows at all still make one page.
  const struct {
    int rows;
    std::size_t pages;
  } cases[] = {
      {0, 1},
      {1, 1},
      {kRowsOnFirstPage, 1},
      {kRowsOnFirstPage + 1, 2},
      {kRowsOnFirstPage + kRowsOnLaterPages, 2},
      {kRowsOnFirstPage + kRowsOnLaterPages + 1, 3},
      {2000, 48},  // 38 + 46 x 42 = 1970, and 30 rows on page 48
  };
  for (const auto& c : cases) {
    const ReportDocument document = LayOut(c.rows);
    EXPECT_EQ(document.pages.size(), c.pages) << c.rows << " rows";
    // The page count alone would not reveal a row lost or drawn twice at a break, so the rows
    // shown are added up over the pages.
    std::size_t shown = 0;
    for (const Page& page : document.pages) shown += LuckyNumbers(page).size();
    EXPECT_EQ(shown, static_cast<std::size_t>(c.rows));
  }
}

TEST_F(WinnersLayout, TwoThousandWinnersInOrderWithTheHeaderOnEveryPage) {
  const ReportDocument document = LayOut(2000);
  ASSERT_EQ(document.pages.size(), 48u);
  // Runs on across the pages without a reset: page 1 ends at L01963, so page 2 has to begin with
  // L01962.
  int expected = 2000;
  for (std::size_t p = 0; p < document.pages.size(); ++p) {
    const Page& page = document.pages[p];
    const std::vector<std::string> numbers = LuckyNumbers(page);
    const std::size_t full = p == 0 ? kRowsOnFirstPage : kRowsOnLaterPages;
    EXPECT_EQ(numbers.size(), p + 1 == document.pages.size() ? 30u : full) << "page " << p + 1;
    for (const std::string& number : numbers) {
      char lucky[16];
      std::snprintf(lucky, sizeof lucky, "L%05d", expected--);
      EXPECT_EQ(number, lucky);
    }
    for (const Column& column : layout_.columns) {
      EXPECT_EQ(BoldHeaderCells(page, column.header), 1) << column.header << " page " << p + 1;
    }
    const std::vector<std::string> texts = PageTexts(page);
    const std::string footer = "第 " + std::to_string(p + 1) + " 页，共 48 页";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), footer), 1) << footer;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "抽奖结果"), 1);
    // The title and the sentence open the first page only.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "中奖人员名单"), p == 0 ? 1 : 0);
  }
}

TEST_F(WinnersLayout, EveryOperationStaysInItsPlace) {
  // 85 rows make three pages: the first with its title, a full one, and a last one with five rows.
  const ReportDocument document = LayOut(kRowsOnFirstPage + kRowsOnLaterPages + 5);
  const PageGeometry g = GeometryOf(layout_);
  for (const Page& page : document.pages) {
    for (const DrawOp& op : page.ops) {
      if (const auto* text = std::get_if<TextOp>(&op)) {
        // The stored width has to equal a fresh measurement, because the check of the right edge
        // below relies on it.
        EXPECT_EQ(text->width, MeasureText(text->text, text->size));
        EXPECT_GE(text->x, g.contentLeft) << text->text;
        EXPECT_LE(text->x + text->width, g.contentRight) << text->text;
        EXPECT_GT(text->baseline, layout_.marginTop) << text->text;
        EXPECT_LT(text->baseline, layout_.pageHeight - layout_.marginBottom) << text->text;
        // Texts of the page header and footer are known only by their baselines. They stand
        // outside the body, so the body limits apply to the other texts alone.
        const bool band = text->baseline == g.headerBaseline || text->baseline == g.footerBaseline;
        if (!band) {
          // The baseline less its offset is the top of the text's line, which must not rise above
          // the body.
          EXPECT_GE(text->baseline - BaselineOffset(text->size), g.bodyTop) << text->text;
          EXPECT_LE(text->baseline, g.bodyBottom) << text->text;
        }
      } else if (const auto* line = std::get_if<LineOp>(&op)) {
        for (const Length y : {line->y1, line->y2}) {
          EXPECT_GE(y, layout_.marginTop);
          EXPECT_LE(y, layout_.pageHeight - layout_.marginBottom);
        }
      } else if (const auto* fill = std::get_if<FillOp>(&op)) {
        EXPECT_GE(fill->y, g.bodyTop);
        EXPECT_LE(fill->y + fill->height, g.bodyBottom);
      }
    }
  }
}

TEST_F(WinnersLayout, TheSentenceWrapsUnderTheTitle) {
  const ReportDocument document = LayOut(0);
  ASSERT_EQ(document.pages.size(), 1u);
  const std::vector<std::string> texts = PageTexts(document.pages[0]);
  // The sentence's lines, put back together, give the sentence less the blanks at the break.
  std::string joined;
  // Collecting starts at the text that opens the sentence and ends at the first column's header.
  // The header is tested before appending, so it never joins the sentence.
  bool inSentence = false;
  for (const std::string& text : texts) {
    if (text.rfind("本次抽奖活动", 0) == 0) inSentence = true;
    if (text == "幸运号") break;
    if (inSentence) joined += text;
  }
  std::string sentence = parameters_.at(kStatisticsParameter);
  // Blanks are dropped from both sides, so the comparison holds wherever the line breaks. Going
  // byte by byte is fine, as no byte of a multi-byte UTF-8 character equals a blank.
  std::string compact;
  std::string joinedCompact;
  for (const char c : sentence)
    if (c != ' ') compact += c;
  for (const char c : joined)
    if (c != ' ') joinedCompact += c;
  EXPECT_EQ(joinedCompact, compact);
  EXPECT_EQ(document.title, "中奖人员名单");
  // No winner: the header row and the template's note instead of rows.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "（暂无中奖人员）"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "第 1 页，共 1 页"), 1);
}

// The statistics of a party of ten fill the first line up to a full-width semicolon, which
// takes the character before it to the second line rather than start that line.
TEST_F(WinnersLayout, NoLineOfTheSentenceStartsWithClosingPunctuation) {
  const ParameterValues party = {
      {kStatisticsParameter, StatisticsSentence({"10", "3", "7", "0", "30"})}};
  const ReportDocument document = LayOutReport(layout_, party, Rows(3));
  // Above the grid header, the page header and the title are left out, so what remains are the
  // sentence's lines in drawing order.
  std::vector<std::string> lines;
  for (const std::string& text : PageTexts(document.pages[0])) {
    if (text == "幸运号") break;
    if (text != "抽奖结果" && text != "中奖人员名单") lines.push_back(text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "本次抽奖活动所有参与抽奖的总人数为：10人。  其中，已中奖人数：3人； "
                       "未中奖人数：7人； 已弃权人数：0",
                       "人； 中奖百分比：30%。"}));
}

TEST_F(WinnersLayout, LongCellsWrapAndRowsGrow) {
  constexpr std::size_t kPrizeColumn = 6;
  DetailRows rows = Rows(2);
  // Rows() counts down, so this is the row of L00002, drawn first; L00001 below it keeps its
  // one-line prize.
  rows[0][kPrizeColumn] = "华为 MateBook X Pro 笔记本电脑 一台（含包）再加一个很长很长的说明文字";
  const ReportDocument document = LayOutReport(layout_, parameters_, rows);
  // Cells have no column mark in the drawing, so the prize texts are found by their exact left
  // edge: the table's left, the padding, and the widths of the six columns before.
  Length prizeLeft = GeometryOf(layout_).tableLeft + layout_.detail.padding;
  for (std::size_t c = 0; c < kPrizeColumn; ++c) prizeLeft += layout_.columns[c].width;
  Length firstRow = 0;
  Length secondRow = 0;
  std::vector<std::string> prizeLines;
  for (const DrawOp& op : document.pages.at(0).ops) {
    const auto* text = std::get_if<TextOp>(&op);
    if (text == nullptr) continue;
    if (text->text == "L00002") firstRow = text->baseline;
    if (text->text == "L00001") secondRow = text->baseline;
    if (text->x == prizeLeft && !text->bold) prizeLines.push_back(text->text);
  }
  // Three lines at most, the last one cut with an ellipsis; then the next row's prize.
  ASSERT_EQ(prizeLines.size(), 4u);
  EXPECT_EQ(prizeLines[0], "华为 MateBook X");
  // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes.
  EXPECT_EQ(prizeLines[2].substr(prizeLines[2].size() - 3), "…");
  EXPECT_EQ(prizeLines[3], "笔记本电脑");
  // Both lucky numbers stand on the first line of their rows, so the distance between their
  // baselines is the first row's full height: three lines plus the padding above and below.
  EXPECT_EQ(secondRow - firstRow, 3 * LineHeight(layout_.detail.size) + 2 * layout_.detail.padding);
}

TEST_F(WinnersLayout, RowsShorterThanTheColumnsShowEmptyCells) {
  // The first row has one cell and the second none, so the layout must not read a cell for each
  // column without checking the row's size.
  const ReportDocument document = LayOutReport(layout_, parameters_, {{"L00001"}, {}});
  const std::vector<std::string> texts = PageTexts(document.pages.at(0));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "L00001"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "第 1 页，共 1 页"), 1);
}

TEST_F(WinnersLayout, AParameterWithoutValueLeavesItsPlaceEmpty) {
  // The parameter map is empty, unlike one that holds an empty text. The report must still be laid
  // out, on a single page.
  const ReportDocument document = LayOutReport(layout_, {}, Rows(1));
  for (const std::string& text : PageTexts(document.pages.at(0))) {
    EXPECT_EQ(text.find("本次抽奖活动"), std::string::npos);
  }
  EXPECT_EQ(document.pages.size(), 1u);
}

}  // namespace
}  // namespace report
