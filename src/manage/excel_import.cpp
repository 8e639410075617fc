// The import of participants from a workbook: the header texts of its first worksheet name the
// fields, the rows of its worksheet sheet1 become participants, all stored in one go.
#include "manage/excel_import.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "data/schema.h"
#include "draw/statistics.h"
#include "frame/program_state.h"
#include "manage/data_window.h"
#include "manage/excel/import_template.h"
#include "manage/excel/workbook.h"
#include "manage/participants_page.h"
#include "platform/files.h"
#include "toolkit/data_grid.h"
#include "toolkit/progress_bar.h"
#include "toolkit/ui.h"

namespace manage {

namespace {

constexpr char kConnectFailed[] = "连接Excel文件失败";
constexpr char kImported[] = "导入成功！";
constexpr char kNoDataSheet[] = "Excel文件中没有名为sheet1的工作表，没有导入任何数据！";
constexpr char kNothingStored[] = "导入失败！没有导入任何数据，请检查Excel文件中的数据后重新尝试！";
constexpr char kNoField[] = "Excel文件第一行的列名都不是抽奖人员信息表的字段名，没有导入任何数据！";
constexpr char kTemplateReminder[] =
    "请设置本模板所有数据的单元格格式，为文本格式。如果是数字，如【幸运号】，必须设置成为【以文本"
    "形式存储的数字】，否则无法正常导入！请知悉！！！";
constexpr char kDataSheet[] = "sheet1";
constexpr int kLetteredColumns = 60;

// The fields of a participant that a column can fill: all but 记录顺序, which the table numbers
// itself.
constexpr std::array<std::string_view, 12> kImportableFields = {
    "幸运号",   "工号",     "部门",     "姓名",     "是否中奖", "中奖时间",
    "中奖等级", "中奖类别", "所中奖品", "所中奖金", "抽奖嘉宾", "是否弃权"};

bool NamesImportableField(const std::string& header) {
  return std::find(kImportableFields.begin(), kImportableFields.end(), header) !=
         kImportableFields.end();
}

// The header text of a column of the used range: its cell in the range's first row, for the
// columns that have letters.
std::string HeaderText(const excel::CellStore& cells, const excel::UsedRange& used, int position) {
  const int column = used.firstColumn + position;
  if (FormatColumnLetters(column + 1).empty()) return std::string();
  return cells.Text(used.firstRow, column);
}

// The columns whose header text names a field, in column order.
std::vector<const ImportColumn*> FillingColumns(const std::vector<ImportColumn>& columns) {
  std::vector<const ImportColumn*> filling;
  for (const ImportColumn& column : columns) {
    if (NamesImportableField(column.headerText)) filling.push_back(&column);
  }
  return filling;
}

// One participant per row below the header row, each filling column written into the field
// its header names. An empty cell leaves its field at the table's default, and a row with
// nothing to write is no participant. True when every row was stored; otherwise none was.
bool AddParticipantRows(data::SharedDataAccess& db, const excel::CellStore& cells,
                        const std::vector<const ImportColumn*>& filling) {
  const excel::UsedRange used = cells.Used();
  for (int row = used.firstRow + 1; row < used.EndRow(); ++row) {
    const std::vector<std::string> texts = cells.RowTexts(row);
    const auto valueOf = [&texts](const ImportColumn* column) -> std::string_view {
      const auto index = static_cast<std::size_t>(column->columnNumber - 1);
      return index < texts.size() ? std::string_view(texts[index]) : std::string_view();
    };
    if (std::all_of(filling.begin(), filling.end(),
                    [&](const ImportColumn* column) { return valueOf(column).empty(); })) {
      continue;
    }
    db.AddNew();
    for (const ImportColumn* column : filling) {
      const std::string_view value = valueOf(column);
      if (!value.empty()) db.WriteText(column->headerText, value);
    }
  }
  return db.Update();
}

// Runs the bar from 10 up by ten steps of 10, sleeping 100 ms after each; no message is
// handled meanwhile.
void RunProgressBar(DataWindow& w) {
  auto& bar = w.Get<tk::ProgressBar>("进度条1");
  bar.SetPosition(10);
  for (int step = 0; step < 10; ++step) {
    bar.SetPosition(bar.Position() + 10);
    w.State().system.SleepMilliseconds(100);
  }
}

}  // namespace

void OnImportClicked(DataWindow& w) {
  frame::ProgramState& state = w.State();
  const excel::OpenedWorkbook workbook = ReadExcelHeaderRow(w);
  if (state.importFileChosen == 0) return;
  OpenParticipantsTable(w);
  ImportExcelRows(w, workbook);
  ParticipantsGrid(w).SetRowCount(1);
  LoadParticipantsGrid(w);
  draw::RefreshStatistics(w.Screen());
  state.database.CloseRecordset();
}

excel::OpenedWorkbook ReadExcelHeaderRow(DataWindow& w) {
  frame::ProgramState& state = w.State();
  // One filter and nothing else: no title, folder or file name of its own.
  tk::FileDialogRequest dialog;
  dialog.filter = {{"(Excel文件.xls)", "*.xls"}};
  const std::optional<std::string> chosen = state.ui.FileDialog(dialog, &w.GetWindow());
  if (!chosen) {
    state.importFileChosen = 0;
    return {};
  }
  state.importFilePath = *chosen;
  state.importFileChosen = 1;
  // The workbook is read by the program itself, so there is always a reader to ask. A file it
  // refuses has no worksheet, and so no header texts: the rows' import then reports it.
  excel::OpenedWorkbook opened = excel::OpenWorkbookFile(state.importFilePath);
  const excel::Worksheet* sheet = opened.workbook.FirstWorksheet();
  state.importHeaderCells.clear();
  // The headers stand in the first row of the used range, over its columns, wherever the range
  // starts: a sheet whose data begins in column B has its headers there too.
  const excel::UsedRange used = sheet != nullptr ? sheet->cells.Used() : excel::UsedRange{};
  state.importColumnCount = used.columnCount;
  for (int n = 1; n <= state.importColumnCount; ++n) {
    state.importHeaderCells.push_back({HeaderText(sheet->cells, used, n - 1), n});
  }
  return opened;
}

std::string FormatColumnLetters(int column) {
  if (column < 1 || column > kLetteredColumns) return std::string();
  std::string letters;
  if (column > 26) letters += static_cast<char>('a' + (column - 1) / 26 - 1);
  letters += static_cast<char>('a' + (column - 1) % 26);
  return letters;
}

void OpenParticipantsTable(DataWindow& w) { w.State().database.OpenTable(data::kParticipantTable); }

void ImportExcelRows(DataWindow& w, const excel::OpenedWorkbook& opened) {
  frame::ProgramState& state = w.State();
  data::SharedDataAccess& db = state.database;
  if (!opened.Ok()) {
    state.ui.Message(kConnectFailed, "提示：", tk::kMbOk);
    db.CloseRecordset();
    return;
  }
  // Without a worksheet named sheet1 there are no rows, and saying the import succeeded would
  // mislead the operator: it says what is missing instead.
  const excel::Worksheet* rows = opened.workbook.FindWorksheet(kDataSheet);
  if (rows == nullptr) {
    db.CloseRecordset();
    state.ui.Message(kNoDataSheet, "错误提示：", tk::kMbIconStop);
    return;
  }
  // A workbook none of whose headers names a field has nothing to import either.
  const std::vector<const ImportColumn*> filling = FillingColumns(state.importHeaderCells);
  if (filling.empty()) {
    db.CloseRecordset();
    state.ui.Message(kNoField, "错误提示：", tk::kMbIconStop);
    return;
  }
  const bool stored = AddParticipantRows(db, rows->cells, filling);
  db.CloseRecordset();
  if (!stored) {
    state.ui.Message(kNothingStored, "错误提示：", tk::kMbIconStop);
    return;
  }
  tk::Control& progressGroup = w.Control("分组框21");
  progressGroup.SetText("正在导入数据，请稍等……");
  RunProgressBar(w);
  state.ui.Message(kImported, "", tk::kMbOk);
  progressGroup.SetText("数据导入成功");
  w.Get<tk::ProgressBar>("进度条1").SetPosition(0);
}

void OnOpenImportTemplateClicked(DataWindow& w) {
  frame::ProgramState& state = w.State();
  state.system.OpenWithShell(
      platform::JoinPath(state.system.ProgramDirectory(), excel::kImportTemplateFileName));
  state.ui.Message(kTemplateReminder, "特别提醒：", tk::kMbOk);
}

}  // namespace manage
