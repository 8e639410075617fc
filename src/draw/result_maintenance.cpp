#include "draw/result_maintenance.h"

#include <string>

#include "data/password_hash.h"
#include "draw/draw_screen.h"
#include "draw/statistics.h"
#include "draw/winner_lists.h"
#include "frame/program_state.h"
#include "platform/text.h"
#include "toolkit/data_grid.h"
#include "toolkit/ui.h"

namespace draw {

namespace {

constexpr char kNotice[] = "温馨提示：";

void SetForfeit(DrawScreen& s, bool forfeited) {
  tk::DataGrid& winners = s.WinnersGrid();
  const int row = winners.CursorRow();
  if (row < 1) return;
  const std::string lucky = winners.Cell(row, 2);
  if (!s.State().database.Execute("update 抽奖人员信息表 set 是否弃权=? where 幸运号=?",
                                  {std::int64_t{forfeited ? 1 : 0}, lucky})) {
    s.State().ui.Message("弃权赋值失败，请重新尝试！！", kNotice, tk::kMbIconStop, &s.GetWindow());
    return;
  }
  winners.SetCell(row, 13, YesNo(forfeited));
  RefreshStatistics(s);
}

// Takes a winner who is put back into the draw out of the round list, and shows the earliest
// winner still listed, or the starting texts when none is left.
void RemoveFromRoundList(DrawScreen& s, const std::string& lucky) {
  tk::DataGrid& round = s.RoundGrid();
  // The search starts below row 0 and returns after the first match, so the shift of rows caused
  // by the deletion can't upset the loop. A winner who isn't in the round list leaves the counter
  // and labels alone.
  for (int row = 1; row < round.RowCount(); ++row) {
    if (round.Cell(row, 2) != lucky) continue;
    round.DeleteRow(row);
    tk::Control& counter = s.Control("透明标签_本次抽奖累计人数");
    counter.SetText(std::to_string(platform::ToInteger(counter.Text()) - 1));
    if (round.RowCount() > 1) {
      // The row count includes row 0: with 3 rows left, the bottom winner is in row 2.
      const int bottom = round.RowCount() - 1;
      s.Control("透明标签_跑马标签").SetText(round.Cell(bottom, 2));
      s.Control("透明标签_部门姓名").SetText(round.Cell(bottom, 3) + "  " + round.Cell(bottom, 4));
    } else {
      s.Control("透明标签_跑马标签").SetText("****");
      s.Control("透明标签_部门姓名").SetText("部门  姓名");
    }
    return;
  }
}

}  // namespace

void OnWinnersGridDoubleClicked(DrawScreen& s) {
  if (s.WinnersGrid().CursorRow() == -1) return;
  // The result is the position in this list, so the cases below must follow its order; other
  // results do nothing.
  const int chosen = s.State().ui.PopupMenu(s.GetWindow(), {"弃权", "不弃权", "重新抽奖"});
  switch (chosen) {
    case 0:
      OnForfeitMenuItemSelected(s);
      break;
    case 1:
      OnUndoForfeitMenuItemSelected(s);
      break;
    case 2:
      OnDrawAgainMenuItemSelected(s);
      break;
  }
}

void OnForfeitMenuItemSelected(DrawScreen& s) { SetForfeit(s, true); }

void OnUndoForfeitMenuItemSelected(DrawScreen& s) { SetForfeit(s, false); }

void OnDrawAgainMenuItemSelected(DrawScreen& s) {
  tk::DataGrid& winners = s.WinnersGrid();
  const int row = winners.CursorRow();
  if (row < 1) return;
  const std::string lucky = winners.Cell(row, 2);
  if (!s.State().database.Execute(
          "update 抽奖人员信息表 set 是否中奖=false, 中奖等级='', 中奖类别='', 所中奖品='', "
          "抽奖嘉宾='', 所中奖金=0, 中奖时间='1001-1-1 00:00:00' where 幸运号=?",
          {lucky})) {
    s.State().ui.Message("重新抽奖设置失败，请重新尝试！！", kNotice, tk::kMbIconStop,
                         &s.GetWindow());
    return;
  }
  RemoveFromRoundList(s, lucky);
  winners.DeleteRow(row);
  RefreshStatistics(s);
}

void OnResetResultsClicked(DrawScreen& s) {
  frame::ProgramState& state = s.State();
  const auto typed = state.ui.InputBox(
      {"请输入管理员密码，方可进入下一步的操作；此操作，会影响整个抽奖信息表数据，请慎重操作！！！",
       "输入管理员密码：", "", true},
      &s.GetWindow());
  if (!typed) return;
  if (!data::PasswordMatches(state.adminPassword, *typed)) {
    state.ui.Message("您输入的管理员密码不正确，请重新输入！！！", kNotice, tk::kMbIconStop,
                     &s.GetWindow());
    return;
  }
  ResetAllResults(s);
  InitWinnersGrid(s);
  RefreshStatistics(s);
  OnNextLeaderClicked(s);
}

void ResetAllResults(DrawScreen& s) {
  data::SharedDataAccess& db = s.State().database;
  for (const char* statement :
       {"update 抽奖人员信息表 set 是否中奖=FALSE", "update 抽奖人员信息表 set 中奖时间=''",
        "update 抽奖人员信息表 set 中奖等级=''", "update 抽奖人员信息表 set 中奖类别=''",
        "update 抽奖人员信息表 set 所中奖品=''", "update 抽奖人员信息表 set 所中奖金=0",
        "update 抽奖人员信息表 set 抽奖嘉宾=''", "update 抽奖人员信息表 set 是否弃权=FALSE"}) {
    db.Execute(statement);
  }
}

}  // namespace draw
