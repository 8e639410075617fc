// The costs of the draw screen that grow with the participants and winners: the layout pass,
// loading the winners list, a start, recording a winner and a marquee tick.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/database_maker.h"
#include "draw/draw_engine.h"
#include "draw/draw_screen.h"
#include "draw/screen_layout.h"
#include "draw/statistics.h"
#include "draw/winner_lists.h"
#include "frame/program_state.h"
#include "platform/files.h"
#include "toolkit/choice_controls.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/ui.h"

namespace {

// A draw screen over a database of 50,000 participants of whom 20,000 have won.
class Party {
 public:
  // Makes the database if needed, then opens it and builds the screen on it, filling in what the
  // benchmarks rely on.
  Party() : backend_([](const std::string&) {}), ui_(backend_), state_(ui_, system_) {
    const std::string path = Path();
    // The file has a fixed name and stays after the run, so later runs skip this block. A change
    // to the demo data or the update below takes effect only once the old file is deleted.
    if (!platform::FileExists(path)) {
      std::string error;
      data::MakeDatabase({.path = path, .password = "", .demoParticipants = 50000}, error);
      data::SharedDataAccess db;
      db.OpenDatabase(path, "");
      // The minute is 记录顺序 % 60 padded to two digits: row 5 gives '005', whose last two characters
      // are '05', and row 75 gives '0015', so '15'. The 20,000 winners therefore share 60
      // different times.
      db.Execute(
          "update 抽奖人员信息表 set 是否中奖=true, 中奖等级='一等奖', 中奖类别='奖品', 所中奖品='电视', "
          "中奖时间='2026-12-31 20:' || substr('00' || (记录顺序 % 60), -2) || ':00' where 记录顺序 <= 20000");
    }
    state_.database.OpenDatabase(path, "");
    state_.gridSizeValue = 20;
    screen_ = std::make_unique<draw::DrawScreen>(state_);
    screen_->GetWindow().Show();
    draw::InitWinnersGrid(*screen_);
    draw::InitRoundGrid(*screen_);
    for (const char* combo : {"组合框_奖项等级", "组合框_所中奖品奖金", "组合框_抽奖嘉宾"}) {
      screen_->Control(combo).SetText("x");
    }
  }
  static std::string Path() {
    return (std::filesystem::temp_directory_path() / "prizedraw-bench-party.mdb").string();
  }
  draw::DrawScreen& Screen() { return *screen_; }

 private:
  // Members are constructed in this order and destroyed in reverse: ui_ needs backend_, state_
  // needs ui_ and system_, and the screen needs state_. Reordering them would hand out references
  // to objects not yet constructed.
  platform::MachineSystem system_;
  tk::HeadlessBackend backend_;
  tk::Ui ui_;
  frame::ProgramState state_;
  std::unique_ptr<draw::DrawScreen> screen_;
};

// One Party serves all the benchmarks here, so what one of them leaves changed is seen by the
// next.
Party& SharedParty() {
  static Party party;
  return party;
}

void BM_LayoutPass(benchmark::State& s) {
  draw::DrawScreen& screen = SharedParty().Screen();
  int width = 1024;
  for (auto _ : s) {
    screen.GetWindow().SetGeometry({0, 0, width, 768});
    // Alternating between 1024 and 1280 makes each call in the loop a real change of size from the
    // one before.
    width = width == 1024 ? 1280 : 1024;
  }
}
BENCHMARK(BM_LayoutPass);

void BM_LoadWinnersGrid(benchmark::State& s) {
  draw::DrawScreen& screen = SharedParty().Screen();
  for (auto _ : s) {
    draw::InitWinnersGrid(screen);
    draw::LoadWinnersGrid(screen);
  }
  // The header row is not counted.
  s.counters["rows"] = screen.WinnersGrid().RowCount() - 1;
}
BENCHMARK(BM_LoadWinnersGrid)->Unit(benchmark::kMillisecond);

void BM_StartToggle(benchmark::State& s) {
  draw::DrawScreen& screen = SharedParty().Screen();
  for (auto _ : s) {
    draw::ToggleDraw(screen);  // a start
    s.PauseTiming();
    // Clearing both flags by hand makes the next ToggleDraw a start again, without going through a
    // stop.
    screen.Draw().marqueeRunning = 0;
    screen.Draw().drawInProgress = 0;
    s.ResumeTiming();
  }
}
BENCHMARK(BM_StartToggle)->Unit(benchmark::kMillisecond);

void BM_RecordWinner(benchmark::State& s) {
  draw::DrawScreen& screen = SharedParty().Screen();
  data::SharedDataAccess& db = screen.State().database;
  for (auto _ : s) {
    s.PauseTiming();
    // Start and tick run untimed, so that the timed ToggleDraw below finds a draw in progress and
    // a number on show.
    draw::ToggleDraw(screen);
    draw::OnRandomPickTick(screen);
    screen.Draw().stopLockTicks = 0;
    // Copied before the stop, because the clean-up needs this number afterwards.
    const std::string lucky = screen.State().shownLuckyNumber;
    s.ResumeTiming();
    draw::ToggleDraw(screen);  // the stop: six updates, the read-back, the lists, the statistics
    s.PauseTiming();
    // Takes the win back, so that each iteration starts with the same number of winners. Only the
    // flag is reset; the other columns stay as the stop left them.
    db.Execute("update 抽奖人员信息表 set 是否中奖=false where 幸运号=?", {lucky});
    s.ResumeTiming();
  }
}
BENCHMARK(BM_RecordWinner)->Unit(benchmark::kMillisecond);

void BM_MarqueeTick(benchmark::State& s) {
  draw::DrawScreen& screen = SharedParty().Screen();
  // Built once before the loop, so only the tick itself is timed.
  draw::BuildEligibleList(screen);
  for (auto _ : s) draw::OnRandomPickTick(screen);
}
BENCHMARK(BM_MarqueeTick);

}  // namespace

namespace {

void BM_RefreshStatistics(benchmark::State& s) {
  draw::DrawScreen& screen = SharedParty().Screen();
  for (auto _ : s) draw::RefreshStatistics(screen);
}
BENCHMARK(BM_RefreshStatistics)->Unit(benchmark::kMillisecond);

}  // namespace
