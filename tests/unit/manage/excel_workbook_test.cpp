// Workbooks written by our writer and read back as the import reads them: sheet names, the
// sheet a query on [sheet1$] finds, used ranges and row texts, the format's limits, and the
// import template.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "manage/excel/import_template.h"
#include "manage/excel/workbook.h"
#include "manage/excel/xls_writer.h"
#include "platform/files.h"

namespace {

using excel::CellValue;
using excel::SheetToWrite;

// A refused write is reported and then read as empty bytes, so the optional is never dereferenced
// while empty. As this returns a value, failures are only recorded and the calling test goes on.
excel::Workbook WriteAndRead(const std::vector<SheetToWrite>& sheets) {
  const std::optional<std::string> bytes = excel::WriteWorkbook(sheets);
  EXPECT_TRUE(bytes.has_value());
  excel::OpenedWorkbook opened = excel::ReadWorkbook(bytes.value_or(""));
  EXPECT_TRUE(opened.Ok());
  return std::move(opened.workbook);
}

// Goes through std::string so that the cell holds a text, not a value converted from a pointer.
CellValue T(const char* text) { return std::string(text); }

// Of several matches the first in workbook order wins, so SHEET1 is found before sheet1. Only case
// is ignored: a trailing space or one more digit makes another name.
TEST(WorkbookTest, FindsTheSheetAQueryOnSheet1NamesIgnoringCase) {
  const struct {
    std::vector<std::string> names;
    int found;  // index of the sheet found, -1 for none
  } cases[] = {
      {{"sheet1"}, 0},
      {{"名单", "Sheet1"}, 1},
      {{"SHEET1", "sheet1"}, 0},
      {{"Sheet2", "sheet1 ", "sheet11", "数据"}, -1},
  };
  for (const auto& c : cases) {
    std::vector<SheetToWrite> sheets;
    for (const std::string& name : c.names) sheets.push_back({name, {{T("x")}}, false});
    const excel::Workbook book = WriteAndRead(sheets);
    EXPECT_EQ(book.SheetNames(), c.names);
    const excel::Worksheet* found = book.FindWorksheet("sheet1");
    if (c.found < 0) {
      EXPECT_EQ(found, nullptr) << c.names[0];
    } else {
      // Compares addresses, not contents: the result points into the workbook's own list and is
      // valid only while the book lives.
      EXPECT_EQ(found, &book.Worksheets()[c.found]) << c.names[0];
    }
    EXPECT_EQ(book.FirstWorksheet(), &book.Worksheets()[0]);
  }
}

TEST(WorkbookTest, RowsComeWithTheColumnsOfTheUsedRange) {
  // Data from column B, a gap in a row, an empty row inside the data, numbers, texts and
  // booleans, which read as 1 and 0.
  const excel::Workbook book = WriteAndRead({{"sheet1",
                                              {{{}, T("幸运号"), T("姓名"), T("部门")},
                                               {{}, T("0001"), T("张三"), 1001.0},
                                               {{}, 3.5, {}, T("𠀀𪚥")},
                                               {},
                                               {{}, -5.0, T("王五"), T("财务部")},
                                               {{}, true, false, {}}},
                                              false}});
  const excel::CellStore& cells = book.FindWorksheet("sheet1")->cells;
  // Rows 0 to 5 and columns 1 to 3. The blank first cell of each row doesn't widen the range,
  // while the empty row between filled ones counts.
  ASSERT_EQ(cells.Used(), (excel::UsedRange{0, 1, 6, 3}));
  const std::vector<std::vector<std::string>> expected = {
      {"幸运号", "姓名", "部门"}, {"0001", "张三", "1001"},
      {"3.5", "", "𠀀𪚥"},        {"", "", ""},
      {"-5", "王五", "财务部"},   {"1", "0", ""}};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(cells.RowTexts(row), expected[row]) << row;
  EXPECT_EQ(cells.Text(0, 0), "");
  // Text() counts columns from the sheet's edge and RowTexts() from the range's, so this cell is
  // the first text of row 1.
  EXPECT_EQ(cells.Text(1, 1), "0001");
}

// The empty sheet still counts as the first worksheet. Its row 0 gives no texts at all, not one
// empty text.
TEST(WorkbookTest, AnEmptySheetHasNoUsedRange) {
  const excel::Workbook book = WriteAndRead({{"sheet1", {}, true}, {"Sheet2", {{T("a")}}, false}});
  const excel::CellStore& cells = book.FirstWorksheet()->cells;
  EXPECT_EQ(cells.Used(), excel::UsedRange{});
  EXPECT_TRUE(cells.RowTexts(0).empty());
}

TEST(WorkbookTest, ManyDistinctTextsGoOnOverContinueRecords) {
  // About 80 KB of shared strings, mixing one-byte and two-byte texts.
  std::vector<std::vector<CellValue>> rows;
  for (int i = 0; i < 3000; ++i) {
    // The index makes each text distinct; a repeated one would be stored just once and the table
    // would stay small.
    rows.push_back({"row-" + std::to_string(i) + "-abcdefghij", "名" + std::to_string(i) + "号𠀀"});
  }
  const excel::Workbook book = WriteAndRead({{"sheet1", rows, true}});
  const excel::CellStore& cells = book.FirstWorksheet()->cells;
  ASSERT_EQ(cells.Used().rowCount, 3000);
  for (int i = 0; i < 3000; ++i) {
    // ASSERT stops at the first wrong row, since one slip in the string table could shift
    // thousands of later texts.
    ASSERT_EQ(cells.RowTexts(i), (std::vector<std::string>{std::get<std::string>(rows[i][0]),
                                                           std::get<std::string>(rows[i][1])}))
        << i;
  }
}

TEST(WorkbookTest, HoldsAllRowsTheFormatAllows) {
  std::vector<std::vector<CellValue>> rows = {{T("幸运号"), T("姓名")}};
  // Each row holds its own index as a text and as a number, so a shifted or wrapped row shows in
  // either column. With the header the sheet has exactly kMaxRows rows.
  for (int i = 1; i < excel::kMaxRows; ++i) rows.push_back({std::to_string(i), double(i)});
  const excel::Workbook book = WriteAndRead({{"sheet1", rows, false}});
  const excel::CellStore& cells = book.FirstWorksheet()->cells;
  ASSERT_EQ(cells.Used(), (excel::UsedRange{0, 0, excel::kMaxRows, 2}));
  // 65535 is the last row index and the largest that 16 bits hold; 40000 lies past 32767, where a
  // signed 16-bit index would turn negative.
  EXPECT_EQ(cells.RowTexts(65535), (std::vector<std::string>{"65535", "65535"}));
  EXPECT_EQ(cells.RowTexts(40000), (std::vector<std::string>{"40000", "40000"}));
}

// Each case but the two empty ones goes one past a single limit. The surplus rows have no cells,
// so rows count towards the limit even when empty.
TEST(WorkbookTest, WriterRefusesWhatTheFormatCannotHold) {
  const std::vector<CellValue> wideRow(excel::kMaxColumns + 1, T("x"));
  const struct {
    const char* what;
    std::vector<SheetToWrite> sheets;
  } cases[] = {
      {"no sheet", {}},
      {"unnamed sheet", {{"", {}, false}}},
      {"name of 32 characters", {{std::string(32, 'n'), {}, false}}},
      {"too many rows", {{"a", std::vector<std::vector<CellValue>>(excel::kMaxRows + 1), false}}},
      {"too many columns", {{"a", {wideRow}, false}}},
      {"text too long", {{"a", {{std::string(32768, 't')}}, false}}},
  };
  for (const auto& c : cases) EXPECT_FALSE(excel::WriteWorkbook(c.sheets).has_value()) << c.what;
  // The longest name and text that still fit, 31 and 32767 characters, pin the limits from the
  // other side.
  EXPECT_TRUE(excel::WriteWorkbook({{std::string(31, 'n'), {{std::string(32767, 't')}}, false}}));
}

TEST(WorkbookTest, TemplateHasSheet1WithTheFourFieldNames) {
  const std::optional<std::string> bytes = excel::ImportTemplateWorkbook();
  ASSERT_TRUE(bytes.has_value());
  const excel::OpenedWorkbook opened = excel::ReadWorkbook(*bytes);
  ASSERT_TRUE(opened.Ok());
  ASSERT_EQ(opened.workbook.SheetNames(), std::vector<std::string>{"sheet1"});
  const excel::CellStore& cells = opened.workbook.FirstWorksheet()->cells;
  // One row of four columns from A1: the template holds the header and no sample data.
  EXPECT_EQ(cells.Used(), (excel::UsedRange{0, 0, 1, 4}));
  EXPECT_EQ(cells.RowTexts(0), (std::vector<std::string>{"幸运号", "工号", "部门", "姓名"}));
}

TEST(WorkbookTest, OpensFilesByPathAndRefusesMissingOnes) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("excel_workbook_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // A name outside ASCII, so writing and opening both have to handle such paths.
  const std::string path = (folder / "名单.xls").string();
  ASSERT_TRUE(platform::ReplaceFileContents(path, *excel::WriteWorkbook({{"sheet1", {{T("a")}}}})));
  EXPECT_TRUE(excel::OpenWorkbookFile(path).Ok());
  // A missing file has its own refusal, apart from the one for a file that can be read but isn't a
  // compound file.
  EXPECT_EQ(excel::OpenWorkbookFile((folder / "无.xls").string()).refusal,
            excel::Refusal::kUnreadableFile);
  std::filesystem::remove_all(folder);
}

}  // namespace
