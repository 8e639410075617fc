// Reading report templates: the shipped winners template and the faults a template can have.
#include <gtest/gtest.h>

#include "manage/report/report_template.h"
#include "platform/files.h"
#include "report_test_support.h"

namespace report {
namespace {

using report_testing::ShippedTemplate;

// A change to the shipped template's columns, their order or the parameter's name has to be
// matched here.
TEST(ReportTemplate, ShippedWinnersTemplateDescribesTheReport) {
  const ReportTemplate t = ShippedTemplate();
  // Lengths are held in hundredths of a millimetre, so 21000 is 210 mm.
  EXPECT_EQ(t.pageWidth, 21000);
  EXPECT_EQ(t.pageHeight, 29700);
  ASSERT_EQ(t.paragraphs.size(), 2u);
  EXPECT_FALSE(t.paragraphs[0].isParameter);
  EXPECT_TRUE(t.paragraphs[1].isParameter);
  // For a parameter paragraph the text holds the parameter's name, not what will be printed; the
  // value is supplied when the report is laid out.
  EXPECT_EQ(t.paragraphs[1].text, "抽奖信息统计");
  EXPECT_TRUE(t.header.present);
  // The placeholders stay unreplaced in the template, because the numbers are known only when the
  // pages are laid out.
  EXPECT_NE(t.footer.center.find("{page}"), std::string::npos);
  EXPECT_NE(t.footer.center.find("{pages}"), std::string::npos);

  const struct {
    std::string header;
    ValueKind kind;
    std::string field;
  } expected[] = {
      {"幸运号", ValueKind::kField, "幸运号"},     {"工号", ValueKind::kField, "工号"},
      {"部门", ValueKind::kField, "部门"},         {"姓名", ValueKind::kField, "姓名"},
      {"中奖等级", ValueKind::kField, "中奖等级"}, {"类别", ValueKind::kField, "中奖类别"},
      {"奖品/奖金", ValueKind::kWhen, "所中奖品"}, {"中奖时间", ValueKind::kField, "中奖时间"},
      {"抽奖嘉宾", ValueKind::kField, "抽奖嘉宾"}, {"弃权", ValueKind::kYesNo, "是否弃权"},
  };
  // Has to hold before the loop, which uses the same index for both lists.
  ASSERT_EQ(t.columns.size(), std::size(expected));
  for (std::size_t c = 0; c < t.columns.size(); ++c) {
    EXPECT_EQ(t.columns[c].header, expected[c].header);
    EXPECT_EQ(t.columns[c].value.kind, expected[c].kind) << expected[c].header;
    EXPECT_EQ(t.columns[c].value.field, expected[c].field);
  }
  // This column depends on another field: where 中奖类别 equals 奖品 the row shows 所中奖品, otherwise 所中奖金.
  EXPECT_EQ(t.columns[6].value.testField, "中奖类别");
  EXPECT_EQ(t.columns[6].value.testText, "奖品");
  EXPECT_EQ(t.columns[6].value.elseField, "所中奖金");
}

TEST(ReportTemplate, ReadsSizesQuotesAndDefaults) {
  // The text mixes what a hand-edited file may contain: a byte order mark, comments on their own
  // line and after a statement, a Windows line end, and escaped quotes. The # inside the quotes
  // belongs to the title and starts no comment.
  const auto parsed = ParseTemplate(
      "\xEF\xBB\xBF# a comment line\n"
      "report-template 1   # the version\n"
      "page 100 150.5\r\n"
      "margins 5 6 7 8.25\n"
      "title \"A \\\"quoted\\\" #title\" size 12 align right\n"
      "detail size 10.5 max-lines 2\n"
      "column \"No.\" field 幸运号 width 20.5 align right\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  const ReportTemplate& t = parsed.value();
  EXPECT_EQ(t.pageHeight, 15050);
  // The fourth margin is the left one, so 8.25 mm becomes 825.
  EXPECT_EQ(t.marginLeft, 825);
  ASSERT_EQ(t.paragraphs.size(), 1u);
  EXPECT_EQ(t.paragraphs[0].text, "A \"quoted\" #title");
  EXPECT_EQ(t.paragraphs[0].style.size, 423);  // 12 pt = 4.233 mm
  EXPECT_TRUE(t.paragraphs[0].style.bold);     // titles are bold unless said otherwise
  EXPECT_EQ(t.paragraphs[0].style.align, Align::kRight);
  // 10.5 x 25.4 / 72 = 3.704 mm, which is stored as 370.
  EXPECT_EQ(t.detail.size, 370);  // 10.5 pt
  EXPECT_EQ(t.detail.maxLines, 2);
  // Without a header statement the page header is left out instead of being filled with a default.
  EXPECT_FALSE(t.header.present);
  EXPECT_EQ(t.columns.at(0).width, 2050);
  EXPECT_EQ(t.columns.at(0).align, Align::kRight);
}

TEST(ReportTemplate, MalformedTemplatesSayWhereAndWhat) {
  const std::string head = "report-template 1\n";
  const std::string column = "column 幸运号 field 幸运号 width 20\n";
  // Besides faults of syntax and range, the cases cover what cannot fit. Padding of 10 mm on both
  // sides uses up a 20 mm column. Margins of 20 mm above and below leave 10 mm of a 50 mm page,
  // too little for the header and a full row. With 24 mm only 2 mm are left; the title is about 7
  // mm high and has to be reported before the rows.
  const struct {
    std::string text;
    std::string says;  // part of the one message
  } cases[] = {
      {"", "应当以“report-template 1”开头"},
      {"page 210 297\n" + column, "（第 1 行）：文件应当以“report-template 1”开头"},
      {"report-template 2\n" + column, "第 1 版"},
      {head, "没有定义任何明细列"},
      {head + "pages 1 2\n" + column, "（第 2 行）：不认识的语句“pages”"},
      {head + "page 210\n" + column, "“page”缺少页面高度"},
      {head + "page 210 29x\n" + column, "页面高度应当是 50 到 2000 毫米"},
      {head + "page 210 -297\n" + column, "页面高度"},
      {head + "page 210 297.123\n" + column, "最多两位小数"},
      {head + "page 210 297 300\n" + column, "“page”后面有多余的内容"},
      {head + "page 210 297\npage 210 297\n" + column, "（第 3 行）：“page”只能出现一次"},
      {head + column + "report-template 1\n", "只能出现一次"},
      {head + "title \"未闭合\n" + column, "（第 2 行）：引号没有闭合"},
      {head + "title 名单 size 2\n" + column, "4 到 96 磅"},
      {head + "title 名单 size 12 size 14\n" + column, "设置项“size”重复出现"},
      {head + "title 名单 colour red\n" + column, "“title”没有设置项“colour”"},
      {head + "parameter \"\"\n" + column, "参数名不能为空"},
      {head + "column 幸运号 field 幸运号\n", "缺少 width"},
      {head + "column 幸运号 sum 幸运号 width 20\n", "field、yesno 或 when"},
      {head + "column 幸运号 when 中奖类别 奖品 所中奖品\n", "缺少不等时显示的字段名"},
      {head + "column 幸运号 field 幸运号 width 20 align middle\n", "left、center 或 right"},
      {head + "detail max-lines 0\n" + column, "1 到 20 之间的整数"},
      {head + "detail header-shade 256\n" + column, "0 到 255"},
      // What the page cannot hold.
      {head + "column a field a width 100\ncolumn b field b width 100\n", "各列宽度之和超过"},
      {head + "detail padding 10\ncolumn a field a width 20\n", "内边距还窄"},
      {head + "page 100 50\nmargins 20 10 20 10\n" + column, "放不下表头和一行完整的明细"},
      {head + "page 100 50\nmargins 24 10 24 10\ntitle 名单 size 20\n" + column, "放不下标题"},
      {std::string(1 << 21, '#'), "文件太大"},
      {head + "title \"\xFF\"\n" + column, "不是 UTF-8"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseTemplate(c.text);
    // The error may be read only after a failure, so a template that parses ends the test here.
    ASSERT_FALSE(parsed.ok()) << c.text.substr(0, 200);
    EXPECT_EQ(parsed.error().kind, ReportErrorKind::kTemplateMalformed);
    // Searching backwards from position zero tests for a prefix: each message has to begin with
    // the same words, whatever the fault.
    EXPECT_EQ(parsed.error().message.rfind("报表模板格式有误", 0), 0u) << parsed.error().message;
    EXPECT_NE(parsed.error().message.find(c.says), std::string::npos)
        << c.text.substr(0, 200) << "\n"
        << parsed.error().message;
  }
}

TEST(ReportTemplate, AMissingFileIsNotAMalformedOne) {
  report_testing::TempFolder folder;
  // The first path names no file yet and the second has an empty file name. Both have to be
  // reported as missing, with the path in the message.
  for (const std::string& path : {folder.File("bb.vx"), folder.File("")}) {
    const auto loaded = LoadTemplateFile(path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().kind, ReportErrorKind::kTemplateMissing);
    EXPECT_EQ(loaded.error().message, "找不到报表模板文件：" + path);
  }
  // The same path now holds a file with a valid first line but no columns, so the kind of error
  // has to change from missing to malformed.
  ASSERT_TRUE(platform::ReplaceFileContents(folder.File("bb.vx"), "report-template 1\n"));
  EXPECT_EQ(LoadTemplateFile(folder.File("bb.vx")).error().kind,
            ReportErrorKind::kTemplateMalformed);
}

}  // namespace
}  // namespace report
