// Workbooks written by a real spreadsheet program (LibreOffice, from the flat ODS sources beside
// them in tests/fixtures/xls) read as the import reads them: the first worksheet's header row
// and the rows of the sheet named sheet1 below its header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manage/excel/workbook.h"
#include "platform/files.h"
#include "unit/manage/excel_test_support.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The check is EXPECT, since ASSERT can only leave functions that return void; after a refusal the
// test goes on with the workbook as it came. The move is spelled out because returning a member of
// a local would copy it.
excel::Workbook Open(const std::string& name) {
  excel::OpenedWorkbook opened = excel::OpenWorkbookFile(excel_test::FixturePath(name));
  EXPECT_EQ(opened.refusal, excel::Refusal::kNone) << name;
  return std::move(opened.workbook);
}

// The header is the first used row, which need not be row 0 of the sheet.
std::vector<std::string> HeaderRow(const excel::Worksheet& sheet) {
  return sheet.cells.RowTexts(sheet.cells.Used().firstRow);
}

// Takes the rows from the one after the header up to EndRow(), which is excluded. A used range of
// three rows from row 0 gives rows 1 and 2; a sheet with only a header gives none.
Rows RowsBelowHeader(const excel::Worksheet& sheet) {
  Rows rows;
  const excel::UsedRange used = sheet.cells.Used();
  for (int row = used.firstRow + 1; row < used.EndRow(); ++row) {
    rows.push_back(sheet.cells.RowTexts(row));
  }
  return rows;
}

// Header and rows may come from different sheets: in two_sheets.xls the header is that of 名单, the
// rows those of Sheet1. A column without a header keeps its place as an empty text, and formula
// results read as their values, booleans as 1 or 0 and errors as empty texts.
TEST(SpreadsheetFilesTest, ReadsHeadersAndRowsAsTheImportTakesThem) {
  const struct {
    const char* file;
    std::vector<std::string> sheetNames;
    std::vector<std::string> header;  // of the first worksheet
    Rows sheet1Rows;                  // below the header of sheet1
  } cases[] = {
      {"basic.xls",
       {"sheet1"},
       {"幸运号", "工号", "部门", "姓名"},
       {{"0001", "1001", "财务部", "张三"},
        {"0002", "1002", "技术部", "李四"},
        {"3.5", "-5", "销售部", "王五"},
        {"1000000", "E-77", "行政部", "赵六"}}},
      {"columns.xls",
       {"sheet1"},
       {"姓名", "备注", "", "幸运号", "部门", "工号"},
       {{"张三", "优秀员工", "无表头", "0001", "财务部", "1001"},
        {"李四", "", "x", "0002", "技术部", "1002"}}},
      {"two_sheets.xls",
       {"名单", "Sheet1"},
       {"幸运号", "姓名", "部门"},
       {{"0101", "孙七", "质检部"}, {"0102", "周八", "仓储部"}}},
      {"column_b.xls",
       {"sheet1"},
       {"幸运号", "工号", "部门", "姓名"},
       {{"0001", "1001", "财务部", "张三"}, {"0002", "1002", "技术部", "李四"}}},
      {"formulas.xls",
       {"sheet1"},
       {"幸运号", "数值", "文本", "逻辑", "错误", "空文本"},
       {{"0001", "2000", "No.0001", "1", "", ""}, {"0002", "250", "0002号", "0", "", ""}}},
      {"rare_chars.xls",
       {"sheet1"},
       {"幸运号", "工号", "部门", "姓名"},
       {{"0001", "1001", "研发部", "𠀀𪚥"},
        {"0002", "1002", "市场部", "龘㐀"},
        {"0003", "1003", "Café 😀", "José Zoë"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const excel::Workbook book = Open(c.file);
    EXPECT_EQ(book.SheetNames(), c.sheetNames);
    ASSERT_NE(book.FirstWorksheet(), nullptr);
    EXPECT_EQ(HeaderRow(*book.FirstWorksheet()), c.header);
    // Asked for in lower case, though two_sheets.xls spells it Sheet1, so the match has to ignore
    // case.
    const excel::Worksheet* sheet1 = book.FindWorksheet("sheet1");
    ASSERT_NE(sheet1, nullptr);
    EXPECT_EQ(RowsBelowHeader(*sheet1), c.sheet1Rows);
  }
}

TEST(SpreadsheetFilesTest, DataFromColumnBHasAnEmptyColumnA) {
  const excel::Workbook book = Open("column_b.xls");
  const excel::CellStore& cells = book.FirstWorksheet()->cells;
  // First row 0, first column 1, then three rows and four columns: the range starts at column B
  // and doesn't count the blank A.
  EXPECT_EQ(cells.Used(), (excel::UsedRange{0, 1, 3, 4}));
  // Text() takes positions in the sheet, not in the used range, so the first header is at column
  // 1, and a cell outside the range reads as empty.
  EXPECT_EQ(cells.Text(0, 0), "");
  EXPECT_EQ(cells.Text(0, 1), "幸运号");
}

// Sheet2 must not pass for sheet1. The header of the first worksheet can still be read, as it
// doesn't depend on that name.
TEST(SpreadsheetFilesTest, WorkbookWithoutSheet1HasNoSheetForTheQuery) {
  const excel::Workbook book = Open("no_sheet1.xls");
  EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"数据", "Sheet2"}));
  EXPECT_EQ(book.FindWorksheet("sheet1"), nullptr);
  EXPECT_EQ(HeaderRow(*book.FirstWorksheet()),
            (std::vector<std::string>{"幸运号", "工号", "部门", "姓名"}));
}

// The 600 row texts have at least 16 characters each, 9600 bytes in all, which is more than the
// 8224 data bytes one BIFF8 record holds.
TEST(SpreadsheetFilesTest, LargeSharedStringTableOverContinueRecords) {
  const excel::Workbook book = Open("big_sst.xls");
  const excel::Worksheet* sheet1 = book.FindWorksheet("sheet1");
  ASSERT_NE(sheet1, nullptr);
  const Rows rows = RowsBelowHeader(*sheet1);
  // Checked before the loop, which indexes rows up to 599.
  ASSERT_EQ(rows.size(), 600u);
  for (int i = 1; i <= 600; ++i) {
    ASSERT_EQ(rows[i - 1], (std::vector<std::string>{"row-" + std::to_string(i) + "-abcdefghij",
                                                     "名" + std::to_string(i) + "号𠀀"}))
        << i;
  }
}

// The content decides, not the extension: an xlsx file is a ZIP package.
TEST(SpreadsheetFilesTest, XlsxWorkbookUnderAnXlsNameIsRefused) {
  EXPECT_EQ(excel::OpenWorkbookFile(excel_test::FixturePath("basic_xlsx.xls")).refusal,
            excel::Refusal::kNotCompoundFile);
}

// Every sheet's name and row texts, to compare two reads of a workbook.
Rows Everything(const excel::Workbook& book) {
  Rows all;
  for (const excel::Worksheet& sheet : book.Worksheets()) {
    // The name goes in as a row of one text, so a renamed or missing sheet makes two reads differ
    // even where the cells agree.
    all.push_back({sheet.name});
    const excel::UsedRange used = sheet.cells.Used();
    for (int row = used.firstRow; row < used.EndRow(); ++row) {
      all.push_back(sheet.cells.RowTexts(row));
    }
  }
  return all;
}

TEST(SpreadsheetFilesTest, EveryCutOfAFileIsRefusedOrReadWhole) {
  for (const char* name : {"two_sheets.xls", "formulas.xls"}) {
    SCOPED_TRACE(name);
    const std::optional<std::string> file = platform::ReadWholeFile(excel_test::FixturePath(name));
    ASSERT_TRUE(file.has_value());
    const Rows whole = Everything(excel::ReadWorkbook(*file).workbook);
    // Tries each length from the empty file to one byte short of the whole.
    for (std::size_t size = 0; size < file->size(); ++size) {
      const excel::OpenedWorkbook opened = excel::ReadWorkbook(file->substr(0, size));
      // A cut that leaves the workbook's sectors whole (other streams or free sectors go)
      // reads all of it; any other is refused, never read in part.
      if (opened.Ok()) {
        ASSERT_EQ(Everything(opened.workbook), whole) << size;
      }
    }
  }
}

}  // namespace
