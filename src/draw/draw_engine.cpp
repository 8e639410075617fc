/*
 * Runs the prize draw as a toggle: one call of ToggleDraw starts the marquee of lucky numbers, the
 * next stops it and records the number on show. With a count of 1 a press toggles directly; with a
 * higher count a press arms the batch timer, which does the toggling and, after the first winner,
 * carries on by itself until the count is reached. The flags in DrawState carry a run from one
 * tick to the next, and EndRun resets them. Each toggle first rereads who has not won, so a
 * recorded winner drops out of later draws.
 */
#include "draw/draw_engine.h"

#include <string>

#include "data/shared_data_access.h"
#include "draw/draw_screen.h"
#include "draw/round_inputs.h"
#include "draw/statistics.h"
#include "draw/winner_lists.h"
#include "frame/program_state.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/data_grid.h"
#include "toolkit/ui.h"

namespace draw {

namespace {

constexpr char kNotice[] = "温馨提示：";
constexpr unsigned kNoticeFlags = tk::kMbIconStop | tk::kMbOkCancel;
constexpr char kNobodyLeft[] = "所有人员全部中奖，目前已经没有待抽奖人员，谢谢使用本程序！！";

tk::Timer& RandomPickTimer(DrawScreen& s) { return s.Get<tk::Timer>("时钟_取随机数"); }
tk::Timer& StopLockTimer(DrawScreen& s) { return s.Get<tk::Timer>("时钟_禁止连击时钟"); }
tk::Timer& BatchTimer(DrawScreen& s) { return s.Get<tk::Timer>("时钟_N次抽奖"); }
tk::EditBox& CountBox(DrawScreen& s) { return s.Get<tk::EditBox>("编辑框_抽奖人数"); }

// The round's inputs, which a run disables.
constexpr const char* kRoundInputs[] = {"组合框_奖项等级", "组合框_所中奖品奖金", "组合框_抽奖嘉宾",
                                        "单选框_现金", "单选框_奖品"};

void ShowPictures(DrawScreen& s, bool startPair) {
  if (startPair) {
    ShowStartPictures(s);
  } else {
    ShowStopPictures(s);
  }
}

// True means the input was empty and the user has been told, so the caller must stop there.
bool InputMissing(DrawScreen& s, const char* combo, const char* message) {
  if (!s.Control(combo).Text().empty()) return false;
  s.State().ui.Message(message, kNotice, kNoticeFlags, &s.GetWindow());
  CountBox(s).SetEnabled(true);
  s.Control(combo).SetFocus();
  return true;
}

// Both batch fields must return to 0: a leftover winner count would throw off the length of the
// next run, and a leftover batchContinues would let its first marquee stop without a press.
void EndRun(DrawScreen& s) {
  DrawState& d = s.Draw();
  BatchTimer(s).SetInterval(0);
  d.batchWinnerCount = 0;
  CountBox(s).SetEnabled(true);
  CountBox(s).SetText("1");
  s.Control("超级按钮_抽奖数据初始化").SetEnabled(true);
  s.Control("超级按钮_有请下一位领导").SetEnabled(true);
  d.drawInProgress = 0;
  for (const char* name : kRoundInputs) s.Control(name).SetEnabled(true);
  d.batchContinues = 0;
  ShowStartPictures(s);
}

void StartDraw(DrawScreen& s, long long n) {
  DrawState& d = s.Draw();
  s.Control("透明标签_部门姓名").SetText("");
  ShowPictures(s, d.batchContinues == 1);
  d.marqueeRunning = 1;
  CountBox(s).SetEnabled(false);
  s.Control("超级按钮_抽奖数据初始化").SetEnabled(false);
  s.Control("超级按钮_有请下一位领导").SetEnabled(false);
  d.drawInProgress = 1;
  for (const char* name : kRoundInputs) s.Control(name).SetEnabled(false);
  d.pickedSinceStart = false;
  RandomPickTimer(s).SetInterval(1);
  StopLockTimer(s).SetInterval(1);
  // Two ticks of the lock timer must pass before StopDraw records anything, so a second press
  // right behind the start has no effect. The lock is set before pending messages are processed,
  // because a waiting press may be handled inside that call.
  d.stopLockTicks = 2;
  // batchContinues is still 0 at the first marquee of a batch, so that one runs until the user
  // presses again; later ones are stopped by the timer after 500 ms.
  BatchTimer(s).SetInterval(n > 1 && d.batchContinues == 1 ? 500 : 0);
  s.State().ui.ProcessPendingMessages();
}

void RecordWinner(DrawScreen& s) {
  DrawState& d = s.Draw();
  frame::ProgramState& state = s.State();
  data::SharedDataAccess& db = state.database;
  ShowPictures(s, d.batchContinues == 1);
  RandomPickTimer(s).SetInterval(0);
  d.marqueeRunning = 0;
  const std::string stopTime = platform::FullDateTimeText(state.system.Now());
  const std::string lucky = state.shownLuckyNumber;
  s.Control("透明标签_跑马标签").SetText(lucky);

  // The six results go in together, so a participant is never left half recorded.
  const bool prize = SelectedAwardKind(s) == kPrizeKind;
  // The award text goes into the prize column or the cash column, depending on the selected kind;
  // the other column is left as it was.
  const std::string award = s.Control("组合框_所中奖品奖金").Text();
  db.ExecuteAll({
      {"update 抽奖人员信息表 set 是否中奖=true where 幸运号=?", {lucky}},
      {"update 抽奖人员信息表 set 中奖时间=? where 幸运号=?", {stopTime, lucky}},
      {"update 抽奖人员信息表 set 中奖等级=? where 幸运号=?",
       {s.Control("组合框_奖项等级").Text(), lucky}},
      {"update 抽奖人员信息表 set 中奖类别=? where 幸运号=?",
       {std::string(prize ? kPrizeKind : kCashKind), lucky}},
      {prize ? "update 抽奖人员信息表 set 所中奖品=? where 幸运号=?"
             : "update 抽奖人员信息表 set 所中奖金=? where 幸运号=?",
       {award, lucky}},
      {"update 抽奖人员信息表 set 抽奖嘉宾=? where 幸运号=?",
       {s.Control("组合框_抽奖嘉宾").Text(), lucky}},
  });

  db.OpenQuery("select * from 抽奖人员信息表 where 幸运号=?", {lucky});
  const std::string order = std::to_string(db.ReadInteger("记录顺序"));
  const std::string luckyRead = db.ReadText("幸运号");
  const std::string staff = db.ReadText("工号");
  const std::string department = db.ReadText("部门");
  const std::string name = db.ReadText("姓名");
  const std::string won = YesNo(db.ReadBoolean("是否中奖"));
  const std::string level = db.ReadText("中奖等级");
  const std::string category = db.ReadText("中奖类别");
  const std::string prizeRead = db.ReadText("所中奖品");
  const std::string cash = db.ReadText("所中奖金");
  const std::string guest = db.ReadText("抽奖嘉宾");
  const std::string forfeited = YesNo(db.ReadBoolean("是否弃权"));

  s.Control("透明标签_部门姓名").SetText(department + "  " + name);
  tk::DataGrid& round = s.RoundGrid();
  InsertWinnerRow(round, {order, luckyRead, department, name});
  round.SetCursor(1, 1);
  // The label's own text is the running count: "4" becomes "5".
  tk::Control& counter = s.Control("透明标签_本次抽奖累计人数");
  counter.SetText(std::to_string(platform::ToInteger(counter.Text()) + 1));
  ApplyGridSizeToAllCells(s, round);
  tk::DataGrid& winners = s.WinnersGrid();
  InsertWinnerRow(winners,
                  {order, luckyRead, staff, department, name, won, level, category, prizeRead,
                   cash == "0" ? std::string() : cash, stopTime, guest, forfeited});
  ApplyGridSizeToAllCells(s, winners);
  // Closing comes after the last read, since reads without a recordset give empty values, and it
  // releases the file for other programs' writes.
  db.CloseRecordset();
  RefreshStatistics(s);
}

void StopDraw(DrawScreen& s, long long n) {
  DrawState& d = s.Draw();
  // Armed before the lock check, so a batch tick that meets the lock is tried again after the
  // pause. With a count of 3, the three stops find 0, 1 and 2 winners; the last raises it to 3,
  // and EndRun then switches the timer off.
  if (n > 1 && d.batchWinnerCount <= n) BatchTimer(s).SetInterval(d.drawPause);
  if (d.stopLockTicks != 0) {
    s.State().ui.ProcessPendingMessages();
    return;
  }
  // The number recorded must be one that this start has shown.
  if (!d.pickedSinceStart) OnRandomPickTick(s);
  RecordWinner(s);
  ++d.batchWinnerCount;
  d.batchContinues = 1;
  if (d.batchWinnerCount == n) EndRun(s);
  s.State().ui.ProcessPendingMessages();
}

}  // namespace

void ShowStartPictures(DrawScreen& s) {
  static const std::string normal = platform::LoadResourceBytes("pictures/start.gif");
  static const std::string highlight = platform::LoadResourceBytes("pictures/start_highlight.gif");
  s.Get<tk::PictureButton>("超级按钮_开始停止").SetPictures(normal, highlight);
}

// Both pictures are the same, so highlighting does not change the button while it shows stop.
void ShowStopPictures(DrawScreen& s) {
  static const std::string stop = platform::LoadResourceBytes("pictures/stop.gif");
  s.Get<tk::PictureButton>("超级按钮_开始停止").SetPictures(stop, stop);
}

void OnStartStopClicked(DrawScreen& s) {
  if (InputMissing(s, "组合框_奖项等级", "奖项等级内容不能为空，请选择或输入本次抽奖奖项等级！"))
    return;
  if (InputMissing(s, "组合框_所中奖品奖金",
                   SelectedAwardKind(s) == kPrizeKind
                       ? "奖品内容不能为空，请选择或输入本次抽奖奖品内容！"
                       : "奖金内容不能为空，请选择或输入本次抽奖金额！")) {
    return;
  }
  if (InputMissing(s, "组合框_抽奖嘉宾",
                   "抽奖嘉宾不能为空，请在抽奖嘉宾里选择或输入本次抽奖嘉宾姓名！")) {
    return;
  }
  const long long n = platform::ToInteger(CountBox(s).Text());
  // A count below 1 can never be reached by a run, so it starts none.
  if (n < 1) return;
  if (n == 1) {
    ToggleDraw(s);
  } else {
    // The tick calls ToggleDraw, which starts or stops by marqueeRunning, so this path also serves
    // the press that ends a batch's first marquee.
    BatchTimer(s).SetInterval(50);
  }
}

// Replaces whatever the shared recordset had open. A query that fails leaves the list empty.
void BuildEligibleList(DrawScreen& s) {
  frame::ProgramState& state = s.State();
  data::SharedDataAccess& db = state.database;
  // Only the lucky number is read, so only it is fetched.
  db.OpenQuery("select 幸运号 from 抽奖人员信息表 where 是否中奖<>true");
  db.MoveFirst();
  state.eligibleLuckyNumbers.clear();
  for (; !db.AtEnd(); db.MoveNext()) state.eligibleLuckyNumbers.push_back(db.ReadText("幸运号"));
  db.CloseRecordset();
}

void ToggleDraw(DrawScreen& s) {
  DrawState& d = s.Draw();
  BuildEligibleList(s);
  const long long n = platform::ToInteger(CountBox(s).Text());
  if (s.State().eligibleLuckyNumbers.empty()) {
    // The timers stop before the message, so that no tick toggles again while it is open.
    RandomPickTimer(s).SetInterval(0);
    BatchTimer(s).SetInterval(0);
    s.State().ui.Message(kNobodyLeft, kNotice, kNoticeFlags, &s.GetWindow());
    CountBox(s).SetEnabled(true);
    // A batch can run out of people: with a count of 5 and 3 left, the tick after the third winner
    // arrives here with drawInProgress still 1, and the run is ended early.
    if (d.drawInProgress == 1 || d.marqueeRunning == 1) {
      d.marqueeRunning = 0;
      EndRun(s);
    }
    return;
  }
  s.Control("滑块条_连续抽奖时间间隔设置").SetFocus();
  if (d.marqueeRunning == 0) {
    StartDraw(s, n);
  } else {
    StopDraw(s, n);
  }
}

void OnRandomPickTick(DrawScreen& s) {
  frame::ProgramState& state = s.State();
  const auto& eligible = state.eligibleLuckyNumbers;
  if (eligible.empty()) return;
  // The random number counts from 1: with 3 people left, a 3 picks the element at index 2.
  const int i = state.system.RandomInRange(1, static_cast<int>(eligible.size()));
  state.shownLuckyNumber = eligible[static_cast<std::size_t>(i - 1)];
  s.Control("透明标签_跑马标签").SetText(state.shownLuckyNumber);
  s.Draw().pickedSinceStart = true;
}

void OnStopLockTick(DrawScreen& s) {
  DrawState& d = s.Draw();
  --d.stopLockTicks;
  if (d.stopLockTicks <= 0) {
    d.stopLockTicks = 0;
    StopLockTimer(s).SetInterval(0);
  }
}

void OnBatchTick(DrawScreen& s) { ToggleDraw(s); }

// Text with a leading zero becomes "1" as a whole, so "05" gives 1, not 5. A negative number
// passes here and is turned away by OnStartStopClicked.
void OnDrawCountEdited(DrawScreen& s) {
  tk::EditBox& box = CountBox(s);
  const std::string& text = box.Text();
  if (!text.empty() && text[0] == '0') {
    box.SetText("1");
  } else if (text.empty()) {
    box.SetText("1");
  } else if (platform::ToInteger(text) > box.Maximum()) {
    box.SetText(std::to_string(box.Maximum()));
  }
}

}  // namespace draw
