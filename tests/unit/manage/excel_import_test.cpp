// The import of participants from a workbook as the operator runs it from the participants
// page, on workbooks written by a spreadsheet program and by our own writer; and the template
// button.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/schema.h"
#include "frame/program_state.h"
#include "manage/excel/xls_writer.h"
#include "manage/excel_import.h"
#include "platform/files.h"
#include "support/data_window_fixture.h"
#include "toolkit/progress_bar.h"
#include "toolkit/ui.h"
#include "unit/manage/excel_test_support.h"

namespace {

using excel::CellValue;
using testing_support::Table;

constexpr char kImport[] = "按钮_抽奖人员数据_导入外部数据";
constexpr char kTemplate[] = "按钮_打开Excel导入模板";
constexpr char kImported[] = "导入成功！";
constexpr char kConnectFailed[] = "连接Excel文件失败";
constexpr char kNothingStored[] = "导入失败！没有导入任何数据，请检查Excel文件中的数据后重新尝试！";
constexpr char kNoField[] = "Excel文件第一行的列名都不是抽奖人员信息表的字段名，没有导入任何数据！";

// A row of texts; the empty text leaves its cell out.
std::vector<CellValue> Row(const std::vector<std::string>& texts) {
  std::vector<CellValue> row;
  for (const std::string& text : texts) {
    row.push_back(text.empty() ? CellValue() : CellValue(text));
  }
  return row;
}

// A row of cells that hold the empty text, as cells formatted but never filled in are found.
std::vector<CellValue> BlankRow(int cells) {
  return std::vector<CellValue>(static_cast<std::size_t>(cells), CellValue(std::string()));
}

class ExcelImportTest : public testing_support::DataWindowFixture {
 protected:
  // Opens the data window on the participants page and runs `work` there.
  void OnPage(const std::function<void()>& work) {
    InDataWindow([&] {
      ShowPage(5);
      work();
    });
  }
  // The operator clicks "导入外部数据" and chooses the file; the boxes the import shows must be
  // scripted first.
  void ImportFile(const std::string& path) {
    backend_.ExpectFileDialog(path);
    ClickOn(kImport);
  }
  // A workbook of one worksheet, written into the program directory.
  std::string Workbook(const std::string& name, std::vector<std::vector<CellValue>> rows,
                       const std::string& sheet = "sheet1") {
    return WorkbookOf(name, {{sheet, std::move(rows), true}});
  }
  std::string WorkbookOf(const std::string& name, const std::vector<excel::SheetToWrite>& sheets) {
    const std::string path = (directory_ / name).string();
    const std::optional<std::string> bytes = excel::WriteWorkbook(sheets);
    EXPECT_TRUE(bytes.has_value());
    EXPECT_TRUE(platform::ReplaceFileContents(path, bytes.value_or("")));
    return path;
  }
  std::string FileOf(const std::string& name, const std::string& bytes) {
    const std::string path = (directory_ / name).string();
    EXPECT_TRUE(platform::ReplaceFileContents(path, bytes));
    return path;
  }
  Table Stored() {
    return Query("select 幸运号, 工号, 部门, 姓名 from 抽奖人员信息表 order by 记录顺序");
  }
  // Columns 2 to 5 of every data row of the page's grid.
  Table GridRows() {
    Table rows;
    for (int r = 1; r < ParticipantsGrid().RowCount(); ++r) {
      std::vector<std::string> cells;
      for (int c = 2; c <= 5; ++c) cells.push_back(ParticipantsGrid().Cell(r, c));
      rows.push_back(cells);
    }
    return rows;
  }
  std::string Total() { return At("标签_抽奖总人数").Text(); }
  std::string Caption() { return D("分组框21").Text(); }
  int BarPosition() { return DGet<tk::ProgressBar>("进度条1").Position(); }
  frame::ProgramState& State() { return program_->State(); }
  // Starts the program on a database whose tables another tool made, without STRICT: such a
  // table stores a text that is no number in a yes/no column as it comes.
  void StartWithTablesWithoutStrict() {
    std::string schema = data::SchemaStatements();
    for (std::size_t at; (at = schema.find(") STRICT;")) != std::string::npos;) {
      schema.replace(at, 9, ");");
    }
    Sql(schema);
    Sql("insert into 公司信息表 (公司名称, 活动名称) values ('星光电子', '2026年会');"
        "insert into 登陆用户信息表 (姓名, 密码) values ('管理员', '')");
    ScriptLogin("");
    StartProgram();
  }
};

TEST_F(ExcelImportTest, EveryRowBelowTheHeadersBecomesAParticipantAndThePageFollows) {
  StartWith(Numbered(2));
  const std::string path = Workbook(
      "名单.xls", {Row({"幸运号", "工号", "部门", "姓名"}), Row({"0001", "E1", "财务部", "张三"}),
                   Row({"0102", "E2", "技术部", "李四"})});
  OnPage([&] {
    backend_.ExpectMessageBox(kImported, "", tk::kMbOk);
    ImportFile(path);
    // The lucky number 0001 was already there: the import stores it all the same.
    const Table expected = {{"0001", "G1", "部门1", "员工1"},
                            {"0002", "G2", "部门2", "员工2"},
                            {"0001", "E1", "财务部", "张三"},
                            {"0102", "E2", "技术部", "李四"}};
    EXPECT_EQ(GridRows(), expected);
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(Caption(), "数据导入成功");
    EXPECT_EQ(BarPosition(), 0);
    EXPECT_EQ(Pages().participants.row, 0) << "the page's selection is not touched";
  });
  ASSERT_EQ(backend_.FileDialogs().size(), 1u);
  const tk::FileDialogRequest& dialog = backend_.FileDialogs()[0];
  EXPECT_EQ(dialog.title, "");
  EXPECT_EQ(dialog.initialName, "");
  EXPECT_FALSE(dialog.save);
  EXPECT_EQ(dialog.filter,
            (std::vector<std::pair<std::string, std::string>>{{"(Excel文件.xls)", "*.xls"}}));
  EXPECT_EQ(system_.sleptMilliseconds, 1000);
  EXPECT_EQ(Total(), "4");
  EXPECT_EQ(State().importFileChosen, 1);
  EXPECT_EQ(State().importFilePath, path);
  EXPECT_EQ(State().importColumnCount, 4);
  ASSERT_EQ(State().importHeaderCells.size(), 4u);
  EXPECT_EQ(State().importHeaderCells[2].headerText, "部门");
  EXPECT_EQ(State().importHeaderCells[2].columnNumber, 3);
}

struct FixtureCase {
  const char* file;
  Table stored;  // 幸运号, 工号, 部门, 姓名 of the rows added
};

// Workbooks made by LibreOffice: numbers arrive as their shortest decimal text, each column lands
// in the field its header names, other columns are left out, headers and data that start in
// column B stay together, the first worksheet's headers apply by position to the rows of a
// sheet1 that is not first.
TEST_F(ExcelImportTest, WorkbooksOfASpreadsheetProgram) {
  const FixtureCase cases[] = {
      {"basic.xls",
       {{"0001", "1001", "财务部", "张三"},
        {"0002", "1002", "技术部", "李四"},
        {"3.5", "-5", "销售部", "王五"},
        {"1000000", "E-77", "行政部", "赵六"}}},
      {"columns.xls", {{"0001", "1001", "财务部", "张三"}, {"0002", "1002", "技术部", "李四"}}},
      {"column_b.xls", {{"0001", "1001", "财务部", "张三"}, {"0002", "1002", "技术部", "李四"}}},
      {"two_sheets.xls", {{"0101", "", "质检部", "孙七"}, {"0102", "", "仓储部", "周八"}}},
      {"rare_chars.xls",
       {{"0001", "1001", "研发部", "𠀀𪚥"},
        {"0002", "1002", "市场部", "龘㐀"},
        {"0003", "1003", "Café 😀", "José Zoë"}}},
  };
  StartWith({});
  OnPage([&] {
    for (const FixtureCase& c : cases) {
      SCOPED_TRACE(c.file);
      Sql("delete from 抽奖人员信息表");
      backend_.ExpectMessageBox(kImported, "", tk::kMbOk);
      ImportFile(excel_test::FixturePath(c.file));
      EXPECT_EQ(Stored(), c.stored);
      EXPECT_EQ(GridRows(), c.stored);
      EXPECT_EQ(Caption(), "数据导入成功");
    }
  });
  EXPECT_EQ(system_.sleptMilliseconds, 1000 * static_cast<int>(std::size(cases)));
}

// A workbook without a worksheet named sheet1 has nothing to import: the operator is told so,
// not that the import succeeded, and no progress run follows.
TEST_F(ExcelImportTest, AWorkbookWithoutSheet1SaysSoAndAddsNothing) {
  StartWith({});
  OnPage([&] {
    backend_.ExpectMessageBox("Excel文件中没有名为sheet1的工作表，没有导入任何数据！", "错误提示：",
                              tk::kMbIconStop);
    ImportFile(excel_test::FixturePath("no_sheet1.xls"));
    EXPECT_TRUE(Stored().empty());
    EXPECT_NE(Caption(), "数据导入成功");
  });
  EXPECT_EQ(system_.sleptMilliseconds, 0);
}

TEST_F(ExcelImportTest, ALargeSharedStringTableImportsEveryRow) {
  StartWith({});
  OnPage([&] {
    backend_.ExpectMessageBox(kImported, "", tk::kMbOk);
    ImportFile(excel_test::FixturePath("big_sst.xls"));
  });
  const Table stored = Query("select 幸运号, 姓名 from 抽奖人员信息表 order by 记录顺序");
  ASSERT_EQ(stored.size(), 600u);
  EXPECT_EQ(stored[0], (std::vector<std::string>{"row-1-abcdefghij", "名1号𠀀"}));
  EXPECT_EQ(stored[599], (std::vector<std::string>{"row-600-abcdefghij", "名600号𠀀"}));
  EXPECT_EQ(Total(), "600");
}

// A file the reader refuses cannot be connected to: the import says so and adds nothing, with
// no progress run and no success message; the list is reloaded all the same.
TEST_F(ExcelImportTest, AFileThatIsNoWorkbookIsReportedAndNothingIsAdded) {
  struct Refused {
    const char* what;
    std::string path;
  };
  StartWith(Numbered(2));
  const Refused files[] = {
      {"zero bytes", FileOf("空.xls", "")},
      {"random bytes",
       FileOf("乱码.xls", std::string("\x13\x8f\xd0\x11\xe0\xa1\xb1\x1a\xff\x00\x42", 11) +
                              std::string(3000, '\x5a'))},
      {"a CSV", FileOf("名单.csv.xls", "幸运号,工号,部门,姓名\r\n0003,E3,财务部,王五\r\n")},
      {"an .xlsx workbook", excel_test::FixturePath("basic_xlsx.xls")},
      {"a missing file", (directory_ / "不存在.xls").string()},
      {"an Excel 5.0 workbook in a code page the system lacks",
       FileOf("未知代码页.xls", excel_test::Excel5Workbook(12345, {{"幸运号"}, {"0003"}}))},
  };
  OnPage([&] {
    for (const Refused& file : files) {
      SCOPED_TRACE(file.what);
      backend_.ExpectMessageBox(kConnectFailed, "提示：", tk::kMbOk);
      ImportFile(file.path);
      EXPECT_EQ(ParticipantsGrid().RowCount(), 3);
      EXPECT_EQ(Caption(), "");
      EXPECT_TRUE(State().importHeaderCells.empty());
    }
  });
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_EQ(system_.sleptMilliseconds, 0);
}

TEST_F(ExcelImportTest, ACancelledDialogChangesNothing) {
  StartWith(Numbered(2));
  const std::string path = Workbook("名单.xls", {Row({"幸运号"}), Row({"0009"})});
  OnPage([&] {
    backend_.ExpectMessageBox(kImported, "", tk::kMbOk);
    ImportFile(path);
    ParticipantsGrid().UserSetCursor(1, 3);
    backend_.ExpectFileDialog(std::nullopt);
    ClickOn(kImport);
    EXPECT_EQ(ParticipantsGrid().RowCount(), 4);
    EXPECT_EQ(ParticipantsGrid().CursorRow(), 1);
  });
  EXPECT_EQ(State().importFileChosen, 0);
  EXPECT_EQ(State().importFilePath, path) << "a cancelled dialog keeps the last path";
  EXPECT_EQ(Stored().size(), 3u);
  EXPECT_EQ(system_.sleptMilliseconds, 1000);
  EXPECT_EQ(backend_.MessageBoxes().size(), 1u);
}

// Cells formatted as text stretch the used range with rows that hold nothing; those, and rows
// with values only in columns that fill no field, are no participants. A row with any field
// is one, and its empty cells leave the table's defaults (a yes/no column included).
TEST_F(ExcelImportTest, RowsWithNothingToStoreAreSkipped) {
  StartWith({});
  const std::string path = Workbook(
      "名单.xls", {Row({"幸运号", "备注", "姓名", "是否中奖"}), Row({"0001", "", "张三", ""}),
                   Row({}), BlankRow(4), Row({"", "只有备注", "", ""}), Row({"", "", "无号者", ""}),
                   Row({"0003", "", "", "1"}), BlankRow(4), BlankRow(4)});
  OnPage([&] {
    backend_.ExpectMessageBox(kImported, "", tk::kMbOk);
    ImportFile(path);
  });
  EXPECT_EQ(Query("select 幸运号, 姓名, 是否中奖 from 抽奖人员信息表 order by 记录顺序"),
            (Table{{"0001", "张三", "0"}, {"", "无号者", "0"}, {"0003", "", "1"}}));
  EXPECT_EQ(Total(), "3");
}

// Every field of a participant can come from a column, except the record order that the table
// numbers itself; a header that names no field is left out.
TEST_F(ExcelImportTest, EveryFieldButTheRecordOrderIsFilled) {
  StartWith(Numbered(1));
  const std::vector<std::string> fields = {"幸运号",   "工号",     "部门",     "姓名",
                                           "是否中奖", "中奖时间", "中奖等级", "中奖类别",
                                           "所中奖品", "所中奖金", "抽奖嘉宾", "是否弃权"};
  std::vector<std::string> header = fields;
  header.insert(header.begin(), "记录顺序");
  header.push_back("Remark");
  const std::vector<std::string> values = {
      "1",      "0007", "E7",         "销售部", "钱七",     "1", "2026-12-31 20:00:00",
      "一等奖", "奖品", "笔记本电脑", "0",      "张董事长", "1", "x"};
  const std::string path = Workbook("全部字段.xls", {Row(header), Row(values)});
  OnPage([&] {
    backend_.ExpectMessageBox(kImported, "", tk::kMbOk);
    ImportFile(path);
  });
  std::string columns = "记录顺序";
  for (const std::string& field : fields) columns += ", " + field;
  const Table stored = Query("select " + columns + " from 抽奖人员信息表 where 幸运号='0007'");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][0], "2") << "the table numbers the new row";
  EXPECT_EQ(std::vector<std::string>(stored[0].begin() + 1, stored[0].end()),
            std::vector<std::string>(values.begin() + 1, values.end() - 1));
}

// A row that the table refuses (a yes/no field that is no number) ends the import with none of
// its rows stored, whether it comes first, in the middle or last; no success is claimed.
TEST_F(ExcelImportTest, ARowThatCannotBeStoredLeavesTheWholeWorkbookOut) {
  StartWith(Numbered(2));
  OnPage([&] {
    for (int refused = 1; refused <= 3; ++refused) {
      SCOPED_TRACE(refused);
      std::vector<std::vector<CellValue>> rows = {Row({"幸运号", "是否中奖"})};
      for (int r = 1; r <= 3; ++r)
        rows.push_back(Row({"010" + std::to_string(r), r == refused ? "是" : "0"}));
      const std::string path = Workbook("坏行" + std::to_string(refused) + ".xls", rows);
      backend_.ExpectMessageBox(kNothingStored, "错误提示：", tk::kMbIconStop);
      ImportFile(path);
      EXPECT_EQ(ParticipantsGrid().RowCount(), 3);
      EXPECT_EQ(Caption(), "");
    }
  });
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_EQ(Total(), "2");
  EXPECT_EQ(system_.sleptMilliseconds, 0);
}

// Boolean cells go into the yes/no fields as 1 and 0, which the draw's conditions (=true,
// <>true) match: in the tables of the database maker, which refuse a text that is no number
// there, and in tables another tool made without STRICT, which would keep such a text.
class ExcelImportBooleanTest : public ExcelImportTest, public testing::WithParamInterface<bool> {};

TEST_P(ExcelImportBooleanTest, BooleanCellsGoIntoTheYesNoFieldsAsOneAndZero) {
  if (GetParam()) {
    StartWith({});
  } else {
    StartWithTablesWithoutStrict();
  }
  const std::string path =
      WorkbookOf("布尔.xls", {{"sheet1",
                               {Row({"幸运号", "是否中奖", "是否弃权", "姓名"}),
                                {std::string("0001"), true, false, std::string("张三")},
                                {std::string("0002"), false, true, std::string("李四")},
                                {std::string("0003"), true, true, std::string("王五")}},
                               false}});
  OnPage([&] {
    backend_.ExpectMessageBox(kImported, "", tk::kMbOk);
    ImportFile(path);
  });
  EXPECT_EQ(Query("select 幸运号, 是否中奖, typeof(是否中奖), 是否弃权, typeof(是否弃权) from "
                  "抽奖人员信息表 order by 记录顺序"),
            (Table{{"0001", "1", "integer", "0", "integer"},
                   {"0002", "0", "integer", "1", "integer"},
                   {"0003", "1", "integer", "1", "integer"}}));
  EXPECT_EQ(Query("select 幸运号 from 抽奖人员信息表 where 是否中奖=true order by 记录顺序"),
            (Table{{"0001"}, {"0003"}}));
  EXPECT_EQ(Query("select 幸运号 from 抽奖人员信息表 where 是否弃权<>true"), (Table{{"0001"}}));
}

INSTANTIATE_TEST_SUITE_P(Tables, ExcelImportBooleanTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "MadeByTheDatabaseMaker" : "MadeWithoutStrict";
                         });

// A workbook none of whose headers names a field has nothing to import: the operator is told
// so, as for a workbook without sheet1, and no progress run follows.
TEST_F(ExcelImportTest, AWorkbookWhoseHeadersNameNoFieldSaysSoAndAddsNothing) {
  StartWith(Numbered(2));
  const std::string path =
      Workbook("无字段.xls", {Row({"Name", "", "备注", "记录顺序"}), Row({"张三", "x", "y", "9"}),
                              Row({"李四", "", "z", "10"})});
  OnPage([&] {
    backend_.ExpectMessageBox(kNoField, "错误提示：", tk::kMbIconStop);
    ImportFile(path);
    EXPECT_EQ(ParticipantsGrid().RowCount(), 3);
    EXPECT_NE(Caption(), "数据导入成功");
  });
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_EQ(system_.sleptMilliseconds, 0);
}

// Excel 5.0/95 workbooks of Traditional Chinese and Japanese versions keep their texts in Big5
// and Shift-JIS: the headers name their fields and the names arrive as they were typed.
TEST_F(ExcelImportTest, Excel5WorkbooksInBig5AndShiftJisImportTheirParticipants) {
  const struct {
    const char* what;
    std::uint16_t codePage;
    std::vector<std::vector<std::string>> rows;
    Table stored;
  } cases[] = {
      {"Big5",
       950,
       {{"\xA9\x6D\xA6\x57", "\xB3\xA1\xAA\xF9"},                  // 姓名, 部門
        {"\xB3\xAF\xB0\xEA\xB5\xD8", "\xB7\x7E\xB0\xC8\xB3\xA1"},  // 陳國華, 業務部
        {"\xB1\x69\xA4\x54\xC2\xD7", "\xBB\x4F\xA5\x5F"}},         // 張三豐, 臺北
       {{"", "", "", "陳國華"}, {"", "", "", "張三豐"}}},
      {"Shift-JIS",
       932,
       {{"\x8D\x48\x8D\x86", "\x90\xA9\x96\xBC", "\x95\x94\x96\xE5"},  // 工号, 姓名, 部門
        {"E1", "\x8E\x52\x93\x63\x91\xBE\x98\x59", "\x89\x63\x8B\xC6\x95\x94"},  // 山田太郎, 営業部
        {"E2", "\x93\x8C\x8B\x9E", ""}},                                         // 東京
       {{"", "E1", "", "山田太郎"}, {"", "E2", "", "東京"}}},
  };
  StartWith({});
  OnPage([&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      Sql("delete from 抽奖人员信息表");
      const std::string path =
          FileOf(std::string(c.what) + ".xls", excel_test::Excel5Workbook(c.codePage, c.rows));
      backend_.ExpectMessageBox(kImported, "", tk::kMbOk);
      ImportFile(path);
      EXPECT_EQ(Stored(), c.stored);
      EXPECT_EQ(GridRows(), c.stored);
    }
  });
}

// Header cells are found by their column letters, which run from a to bh: a column further
// right has no header, and so fills nothing.
TEST_F(ExcelImportTest, ColumnsPastTheSixtiethFillNothing) {
  StartWith({});
  std::vector<std::string> header(61, "");
  std::vector<std::string> values(61, "");
  header[0] = "幸运号";
  values[0] = "0001";
  header[59] = "部门";
  values[59] = "第60列";
  header[60] = "姓名";
  values[60] = "第61列";
  const std::string path = Workbook("宽表.xls", {Row(header), Row(values)});
  OnPage([&] {
    backend_.ExpectMessageBox(kImported, "", tk::kMbOk);
    ImportFile(path);
  });
  EXPECT_EQ(Stored(), (Table{{"0001", "", "第60列", ""}}));
  EXPECT_EQ(State().importColumnCount, 61);
}

TEST(FormatColumnLetters, GivesTheLettersOfTheFirstSixtyColumns) {
  const std::pair<int, const char*> cases[] = {{1, "a"},   {2, "b"},   {26, "z"},  {27, "aa"},
                                               {52, "az"}, {53, "ba"}, {60, "bh"}, {61, ""},
                                               {0, ""},    {-1, ""},   {256, ""}};
  for (const auto& [column, letters] : cases) {
    EXPECT_EQ(manage::FormatColumnLetters(column), letters) << column;
  }
}

// The template opens through the shell from the program directory, and the reminder follows at
// once, also when the shell could not open it.
TEST_F(ExcelImportTest, TheTemplateButtonOpensTheTemplateAndReminds) {
  constexpr char kReminder[] =
      "请设置本模板所有数据的单元格格式，为文本格式。如果是数字，如【幸运号】，必须设置成为【以文本"
      "形式存储的数字】，否则无法正常导入！请知悉！！！";
  StartWith({});
  OnPage([&] {
    for (const bool opens : {true, false}) {
      system_.openSucceeds = opens;
      backend_.ExpectMessageBox(kReminder, "特别提醒：", tk::kMbOk);
      ClickOn(kTemplate);
    }
  });
  const std::string expected = platform::JoinPath(directory_.string(), "导入模板.xls");
  EXPECT_EQ(system_.opened, (std::vector<std::string>{expected, expected}));
  EXPECT_TRUE(Stored().empty());
}

}  // namespace
