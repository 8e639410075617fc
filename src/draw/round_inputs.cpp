#include "draw/round_inputs.h"

#include "draw/draw_screen.h"
#include "frame/program_state.h"
#include "toolkit/choice_controls.h"

namespace draw {

namespace {

// Refills a list with one column of a query's rows, in the order the database gives them.
void FillCombo(DrawScreen& screen, const char* combo, const char* statement, const char* column) {
  auto& box = screen.Get<tk::ComboBox>(combo);
  data::SharedDataAccess& db = screen.State().database;
  // Emptying the list first keeps a second fill from doubling the entries.
  box.ClearItems();
  db.OpenQuery(statement);
  for (; !db.AtEnd(); db.MoveNext()) box.AddItem(db.ReadText(column));
  // The recordset belongs to the shared access object, so it is closed as soon as the rows are
  // copied.
  db.CloseRecordset();
}

}  // namespace

void FillLevelCombo(DrawScreen& screen) {
  FillCombo(screen, "组合框_奖项等级", "select * from 奖项等级表", "奖项等级");
}

void FillGuestCombo(DrawScreen& screen) {
  FillCombo(screen, "组合框_抽奖嘉宾", "select * from 抽奖嘉宾预设表", "抽奖嘉宾预设");
}

void FillAwardCombo(DrawScreen& screen, std::string_view kind) {
  if (kind == kPrizeKind) {
    FillCombo(screen, "组合框_所中奖品奖金", "select * from 奖品预设表", "奖品预设");
  } else {
    FillCombo(screen, "组合框_所中奖品奖金", "select * from 奖金预设表", "奖金预设");
  }
}

void OnPrizeRadioClicked(DrawScreen& screen) {
  if (!screen.Get<tk::RadioButton>("单选框_奖品").Checked()) return;
  screen.Control("透明标签_所中奖品奖金").SetText("所中奖品：");
  screen.Control("组合框_所中奖品奖金").SetText("");
  FillAwardCombo(screen, kPrizeKind);
}

void OnCashRadioClicked(DrawScreen& screen) {
  if (!screen.Get<tk::RadioButton>("单选框_现金").Checked()) return;
  screen.Control("透明标签_所中奖品奖金").SetText("所中奖金：");
  screen.Control("组合框_所中奖品奖金").SetText("");
  FillAwardCombo(screen, kCashKind);
}

std::string_view SelectedAwardKind(DrawScreen& screen) {
  return screen.Get<tk::RadioButton>("单选框_奖品").Checked() ? kPrizeKind : kCashKind;
}

}  // namespace draw
