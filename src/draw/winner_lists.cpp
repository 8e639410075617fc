#include "draw/winner_lists.h"

#include <array>
#include <span>

#include "draw/draw_screen.h"
#include "frame/program_state.h"
#include "toolkit/choice_controls.h"
#include "toolkit/data_grid.h"
#include "toolkit/ui.h"

namespace draw {

namespace {

// A column of width 0 takes no room on the screen but keeps its index, so its cells can still be
// written and read by number.
struct Column {
  const char* header;
  int width;
};

constexpr std::array<Column, 5> kRoundColumns = {
    {{"", 0}, {"记录顺序", 0}, {"幸运号", 70}, {"部门", 95}, {"姓名", 70}}};

// The order must match the cells array in LoadWinnersGrid, shifted by one: cells[0], the 记录顺序,
// goes to column 1 and cells[12], the 是否弃权, to column 13. A column inserted here needs its value
// at the same place there, and a higher count in that array and its loop.
constexpr std::array<Column, 14> kWinnersColumns = {{{"", 0},
                                                     {"记录顺序", 0},
                                                     {"幸运号", 70},
                                                     {"工号", 95},
                                                     {"部门", 95},
                                                     {"姓名", 70},
                                                     {"是否中奖", 0},
                                                     {"中奖等级", 75},
                                                     {"中奖类别", 75},
                                                     {"所中奖品", 140},
                                                     {"所中奖金", 90},
                                                     {"中奖时间", 226},
                                                     {"抽奖嘉宾", 150},
                                                     {"是否弃权", 70}}};

void InitGrid(DrawScreen& screen, tk::DataGrid& grid, std::span<const Column> columns) {
  const int count = static_cast<int>(columns.size());
  grid.SetRowCount(1);
  grid.SetColumnCount(count);
  // Column 0 gets no header text, only its width in the loop below.
  for (int c = 1; c < count; ++c) grid.SetCell(0, c, columns[static_cast<std::size_t>(c)].header);
  for (int c = 0; c < count; ++c)
    grid.SetColumnWidth(c, columns[static_cast<std::size_t>(c)].width);
  // A block is first row, first column, last row, last column; for the five round columns this is
  // {0, 0, 0, 4}, the header row alone.
  grid.SetBlockAlignment({0, 0, 0, count - 1}, tk::Alignment::Centre);
  grid.SetBlockFontSize({0, 0, 0, count - 1}, GridSizeValue(screen));
}

}  // namespace

const char* YesNo(bool value) { return value ? "是" : "否"; }

int GridSizeValue(DrawScreen& screen) {
  const frame::ProgramState& state = screen.State();
  return state.isXpOr2003 ? 16 : state.gridSizeValue;
}

void ApplyGridSizeToAllCells(DrawScreen& screen, tk::DataGrid& grid) {
  grid.SetBlockFontSize({0, 0, grid.RowCount() - 1, grid.ColumnCount() - 1}, GridSizeValue(screen));
}

void InitRoundGrid(DrawScreen& screen) { InitGrid(screen, screen.RoundGrid(), kRoundColumns); }

void InitWinnersGrid(DrawScreen& screen) {
  InitGrid(screen, screen.WinnersGrid(), kWinnersColumns);
}

void LoadWinnersGrid(DrawScreen& screen) {
  data::SharedDataAccess& db = screen.State().database;
  tk::DataGrid& grid = screen.WinnersGrid();
  if (!db.OpenQuery("select * from 抽奖人员信息表  where 是否中奖=true ORDER BY 中奖时间 DESC ")) {
    screen.State().ui.Message("数据表打开失败，请检查设置！", "温馨提示：", tk::kMbIconStop,
                              &screen.GetWindow());
    return;
  }
  db.MoveFirst();
  while (!db.AtEnd()) {
    const std::string cells[13] = {std::to_string(db.ReadInteger("记录顺序")),
                                   db.ReadText("幸运号"),
                                   db.ReadText("工号"),
                                   db.ReadText("部门"),
                                   db.ReadText("姓名"),
                                   YesNo(db.ReadBoolean("是否中奖")),
                                   db.ReadText("中奖等级"),
                                   db.ReadText("中奖类别"),
                                   db.ReadText("所中奖品"),
                                   db.ReadText("所中奖金"),
                                   db.ReadText("中奖时间"),
                                   db.ReadText("抽奖嘉宾"),
                                   YesNo(db.ReadBoolean("是否弃权"))};
    grid.AppendRow();
    const int row = grid.RowCount() - 1;
    for (int c = 0; c < 13; ++c) grid.SetCell(row, c + 1, cells[c]);
    ApplyGridSizeToAllCells(screen, grid);
    db.MoveNext();
  }
  db.CloseRecordset();
}

void InsertWinnerRow(tk::DataGrid& grid, std::initializer_list<std::string> cells) {
  grid.InsertRow(1);
  int column = 1;
  for (const std::string& cell : cells) grid.SetCell(1, column++, cell);
  grid.SetTopRow(1);
}

// Clears the inputs and the round list only; the winners grid and the database keep their records.
void OnNextLeaderClicked(DrawScreen& screen) {
  screen.RoundGrid().SetRowCount(1);
  InitRoundGrid(screen);
  screen.Control("透明标签_本次抽奖累计人数").SetText("0");
  screen.Control("透明标签_部门姓名").SetText("部门  姓名");
  screen.Control("透明标签_跑马标签").SetText("****");
  screen.Control("组合框_抽奖嘉宾").SetText("");
  screen.Control("组合框_所中奖品奖金").SetText("");
  screen.Control("组合框_奖项等级").SetText("");
  // 1 fits under the upper limit that RefreshStatistics sets, which is at least 1 even when nobody
  // is left.
  screen.Control("编辑框_抽奖人数").SetText("1");
}

}  // namespace draw
