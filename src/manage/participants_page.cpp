// The participants page's handlers over 抽奖人员信息表. Every value from an edit box travels
// to the database as a bound value.
#include "manage/participants_page.h"

#include <array>
#include <string>

#include "data/schema.h"
#include "draw/draw_screen.h"
#include "draw/statistics.h"
#include "draw/winner_lists.h"
#include "frame/program_state.h"
#include "manage/data_window.h"
#include "platform/text.h"
#include "toolkit/basic_controls.h"
#include "toolkit/data_grid.h"
#include "toolkit/progress_bar.h"
#include "toolkit/ui.h"

namespace manage {

namespace {

constexpr char kAllParticipants[] = "select * from 抽奖人员信息表";
constexpr char kGridColumns[] =
    "select 记录顺序, 幸运号, 工号, 部门, 姓名 from 抽奖人员信息表 order by 记录顺序";

constexpr char kHintTitle[] = "提示：";
constexpr char kErrorTitle[] = "错误提示：";
constexpr char kNoticeTitle[] = "温馨提示：";
constexpr char kLuckyMissing[] = "幸运号内容为空，请输入幸运号信息！！";
constexpr char kDepartmentMissing[] = "部门内容不能为空，请输入部门信息！";
constexpr char kNameMissing[] = "姓名不能为空，请输入抽奖人员姓名！";
constexpr char kLuckyTaken[] = "幸运号重复！请重新输入！";
constexpr char kInsertFailed[] = "新增记录失败！请重新尝试！";
constexpr char kNothingToSave[] =
    "第一、如果新增记录，请先按新增记录，填写必填资料后，点击保存；第二、如果修改记录，请先选择你要"
    "保"
    "存的记录，更改内容后，点击保存。";
constexpr char kChangeFailed[] = "修改数据失败！请重新尝试！";
constexpr char kNothingToDelete[] = "请选择你要删除的记录！";
constexpr char kConfirmDeleteAll[] = "你确定要删除数据库所有抽奖人员记录吗？";
constexpr char kDeleted[] = "删除完毕！";
constexpr char kTableFailed[] = "数据表打开失败，请检查设置！";

constexpr int kColumns = 6;
constexpr std::array<const char*, kColumns> kHeaders = {"",     "记录顺序", "幸运号",
                                                        "工号", "部门",     "姓名"};
constexpr std::array<int, kColumns> kWidths = {15, 0, 55, 100, 100, 65};
// The edit boxes that show columns 2 to 5 of the selected row.
constexpr std::array<const char*, 4> kEdits = {"编辑框_幸运号", "编辑框_工号", "编辑框_部门",
                                               "编辑框_姓名"};

ParticipantPageState& Page(DataWindow& w) { return w.Pages().participants; }
tk::Control& Edit(DataWindow& w, const char* name) { return w.Control(name); }
std::string Typed(DataWindow& w, const char* name) { return Edit(w, name).Text(); }

void ShowRowInEdits(DataWindow& w, int row) {
  tk::DataGrid& grid = ParticipantsGrid(w);
  for (int i = 0; i < 4; ++i)
    Edit(w, kEdits[static_cast<std::size_t>(i)]).SetText(grid.Cell(row, i + 2));
}

void EmptyEdits(DataWindow& w) {
  for (const char* name : kEdits) Edit(w, name).SetText("");
}

std::int64_t RecordOrderOfRow(DataWindow& w, int row) {
  return platform::ToInteger(ParticipantsGrid(w).Cell(row, 1));
}

int GridSizeValue(DataWindow& w) { return draw::GridSizeValue(w.Screen()); }

void RefillGrid(DataWindow& w) {
  ParticipantsGrid(w).SetRowCount(1);
  LoadParticipantsGrid(w);
}

void InsertParticipant(DataWindow& w) {
  frame::ProgramState& state = w.State();
  data::SharedDataAccess& db = state.database;
  ParticipantPageState& page = Page(w);
  const bool stored = db.Execute(
      "insert into 抽奖人员信息表 (幸运号, 工号, 部门, 姓名) values (?, ?, ?, ?)",
      {Typed(w, "编辑框_幸运号"), platform::Trim(Typed(w, "编辑框_工号")),
       platform::Trim(Typed(w, "编辑框_部门")), platform::Trim(Typed(w, "编辑框_姓名"))});
  if (!stored) {
    state.ui.Message(kInsertFailed, "错误提示", tk::kMbIconStop);
    return;
  }
  tk::DataGrid& grid = ParticipantsGrid(w);
  RefillGrid(w);
  db.OpenTable(data::kParticipantTable);
  const int count = db.RecordCount();
  db.CloseRecordset();
  grid.SetCursor(count, 1);
  page.row = grid.CursorRow();
  page.recordOrder = RecordOrderOfRow(w, page.row);
  page.newMode = 0;
  draw::RefreshStatistics(w.Screen());
}

void ChangeParticipant(DataWindow& w) {
  frame::ProgramState& state = w.State();
  ParticipantPageState& page = Page(w);
  if (page.recordOrder == 0) {
    state.ui.Message(kNothingToSave, kErrorTitle, tk::kMbIconStop | tk::kMbOkCancel);
    return;
  }
  // The lucky number chooses the row together with the record order and is never written:
  // an altered lucky number matches no row, and the change then changes nothing.
  const bool changed = state.database.Execute(
      "update 抽奖人员信息表 set 工号=?, 部门=?, 姓名=? where 记录顺序=? and 幸运号=?",
      {platform::Trim(Typed(w, "编辑框_工号")), platform::Trim(Typed(w, "编辑框_部门")),
       platform::Trim(Typed(w, "编辑框_姓名")), page.recordOrder, Typed(w, "编辑框_幸运号")});
  if (!changed) {
    state.ui.Message(kChangeFailed, kHintTitle, tk::kMbIconInformation);
    return;
  }
  tk::DataGrid& grid = ParticipantsGrid(w);
  RefillGrid(w);
  // The selected row may be gone, when a deletion emptied the list before this save: then
  // nothing is selected and the edit boxes keep what was typed.
  if (page.row < grid.RowCount()) {
    grid.SetCursor(page.row, 1);
    page.recordOrder = RecordOrderOfRow(w, page.row);
    ShowRowInEdits(w, page.row);
  }
  page.newMode = 0;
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

void ClearDrawScreen(DataWindow& w) {
  draw::DrawScreen& screen = w.Screen();
  ParticipantsGrid(w).SetRowCount(1);
  screen.RoundGrid().SetRowCount(1);
  screen.WinnersGrid().SetRowCount(1);
  screen.Control("透明标签_部门姓名").SetText("部门");
  screen.Control("透明标签_跑马标签").SetText("****");
  screen.Control("透明标签_本次抽奖累计人数").SetText("0000");
}

}  // namespace

tk::DataGrid& ParticipantsGrid(DataWindow& window) {
  return window.Get<tk::DataGrid>("高级表格_基础设置_所有人员信息表");
}

void InitParticipantsGrid(DataWindow& w) {
  tk::DataGrid& grid = ParticipantsGrid(w);
  grid.SetRowCount(1);
  grid.SetColumnCount(kColumns);
  for (int c = 1; c < kColumns; ++c) grid.SetCell(0, c, kHeaders[static_cast<std::size_t>(c)]);
  for (int c = 0; c < kColumns; ++c) grid.SetColumnWidth(c, kWidths[static_cast<std::size_t>(c)]);
  grid.SetBlockAlignment({0, 0, 0, kColumns - 1}, tk::Alignment::Centre);
  grid.SetBlockFontSize({0, 0, 0, kColumns - 1}, GridSizeValue(w));
}

void LoadParticipantsGrid(DataWindow& w) {
  frame::ProgramState& state = w.State();
  data::SharedDataAccess& db = state.database;
  // The table in table order, with only the columns the grid shows: the results' columns are
  // not read for each of tens of thousands of rows.
  if (!db.OpenQuery(kGridColumns)) {
    state.ui.Message(kTableFailed, kNoticeTitle, tk::kMbIconStop);
    return;
  }
  tk::DataGrid& grid = ParticipantsGrid(w);
  db.MoveFirst();
  while (!db.AtEnd()) {
    std::string cells[5] = {std::to_string(db.ReadInteger("记录顺序")), db.ReadText("幸运号"),
                            db.ReadText("工号"), db.ReadText("部门"), db.ReadText("姓名")};
    grid.AppendRow();
    const int row = grid.RowCount() - 1;
    for (int c = 0; c < 5; ++c) grid.SetCell(row, c + 1, std::move(cells[c]));
    db.MoveNext();
  }
  db.CloseRecordset();
  // Every row, the header row included, has the size value once the list is full.
  if (grid.RowCount() > 1) {
    grid.SetBlockFontSize({0, 0, grid.RowCount() - 1, kColumns - 1}, GridSizeValue(w));
  }
}

void OnParticipantRowChanged(DataWindow& w) {
  // The header row, or no row at all, selects nobody.
  const int row = ParticipantsGrid(w).CursorRow();
  if (row <= 0) return;
  ParticipantPageState& page = Page(w);
  page.row = row;
  page.recordOrder = RecordOrderOfRow(w, row);
  ShowRowInEdits(w, row);
  page.newMode = 0;
}

void OnParticipantNewClicked(DataWindow& w) {
  EmptyEdits(w);
  Page(w).newMode = 1;
}

void OnParticipantSaveClicked(DataWindow& w) {
  tk::Ui& ui = w.State().ui;
  if (Typed(w, "编辑框_幸运号").empty()) {
    ui.Message(kLuckyMissing, kHintTitle, tk::kMbIconStop);
    return;
  }
  if (Typed(w, "编辑框_部门").empty()) {
    ui.Message(kDepartmentMissing, kHintTitle, tk::kMbIconStop);
    Edit(w, "编辑框_部门").SetFocus();
    return;
  }
  if (Typed(w, "编辑框_姓名").empty()) {
    ui.Message(kNameMissing, kHintTitle, tk::kMbIconStop);
    Edit(w, "编辑框_姓名").SetFocus();
    return;
  }
  if (IsLuckyNumberTaken(w)) {
    ui.Message(kLuckyTaken, kErrorTitle, tk::kMbIconStop);
    Edit(w, "编辑框_幸运号").SetFocus();
    return;
  }
  if (Page(w).newMode == 1) {
    InsertParticipant(w);
  } else {
    ChangeParticipant(w);
  }
}

bool IsLuckyNumberTaken(DataWindow& w) {
  data::SharedDataAccess& db = w.State().database;
  const ParticipantPageState& page = Page(w);
  const std::string lucky = platform::Trim(Typed(w, "编辑框_幸运号"));
  // Only rows with that lucky number, compared byte for byte, can match; the index on the
  // column finds them without reading the whole table.
  db.OpenQuery("select * from 抽奖人员信息表 where 幸运号=?", {lucky});
  bool taken = false;
  for (; !db.AtEnd() && !taken; db.MoveNext()) {
    taken = page.newMode == 1 || db.ReadInteger("记录顺序") != page.recordOrder;
  }
  db.CloseRecordset();
  return taken;
}

void OnParticipantDeleteClicked(DataWindow& w) {
  frame::ProgramState& state = w.State();
  data::SharedDataAccess& db = state.database;
  ParticipantPageState& page = Page(w);
  page.newMode = 0;
  if (page.row == 0) {
    state.ui.Message(kNothingToDelete, kNoticeTitle, tk::kMbIconStop);
    return;
  }
  db.Execute("delete from 抽奖人员信息表 where 记录顺序=" + std::to_string(page.recordOrder));
  ParticipantsGrid(w).SetRowCount(1);
  db.OpenQuery(kAllParticipants);
  const int count = db.RecordCount();
  db.CloseRecordset();
  if (count > 0) {
    LoadParticipantsGrid(w);
    ReselectParticipantAfterDelete(w);
    draw::RefreshStatistics(w.Screen());
  } else {
    draw::RefreshStatistics(w.Screen());
    EmptyEdits(w);
  }
}

void ReselectParticipantAfterDelete(DataWindow& w) {
  data::SharedDataAccess& db = w.State().database;
  ParticipantPageState& page = Page(w);
  tk::DataGrid& grid = ParticipantsGrid(w);
  db.OpenQuery(kAllParticipants);
  const int count = db.RecordCount();
  if (page.row < count) {
    grid.SetCursor(page.row, 1);
  } else {
    grid.SetCursor(count, 1);
    page.row = count;
  }
  page.recordOrder = RecordOrderOfRow(w, page.row);
  ShowRowInEdits(w, page.row);
  db.CloseRecordset();
}

void OnParticipantDeleteAllClicked(DataWindow& w) {
  frame::ProgramState& state = w.State();
  if (state.ui.Message(kConfirmDeleteAll, "询问：", tk::kMbIconQuestion | tk::kMbOkCancel) !=
      tk::kIdOk) {
    return;
  }
  // One statement: either every participant is gone or none is.
  if (state.database.Execute("delete from 抽奖人员信息表")) {
    ClearDrawScreen(w);
    tk::Control& progressGroup = w.Control("分组框21");
    progressGroup.SetText("正在删除数据，请稍等……");
    RunProgressBar(w);
    state.ui.Message(kDeleted, "", tk::kMbOk);
    progressGroup.SetText("数据删除完毕");
    draw::RefreshStatistics(w.Screen());
  }
  EmptyEdits(w);
  w.Get<tk::ProgressBar>("进度条1").SetPosition(0);
}

}  // namespace manage
