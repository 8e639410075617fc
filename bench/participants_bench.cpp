// The costs of the participants page at 50,000 participants: opening the data window (the
// grid filled once) and saving one new participant with the duplicate check.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/database_maker.h"
#include "draw/draw_screen.h"
#include "draw/winner_lists.h"
#include "frame/program_state.h"
#include "manage/data_window.h"
#include "manage/participants_page.h"
#include "platform/files.h"
#include "toolkit/data_grid.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/ui.h"

namespace {

constexpr int kParticipants = 50000;

// A draw screen over a database of 50,000 participants.
class Staff {
 public:
  Staff() : backend_([](const std::string&) {}), ui_(backend_), state_(ui_, system_) {
    const std::string path = Path();
    if (!platform::FileExists(path)) {
      std::string error;
      data::MakeDatabase({.path = path, .password = "", .demoParticipants = kParticipants}, error);
    }
    state_.database.OpenDatabase(path, "");
    state_.gridSizeValue = 20;
    screen_ = std::make_unique<draw::DrawScreen>(state_);
    screen_->GetWindow().Show();
    draw::InitWinnersGrid(*screen_);
    draw::InitRoundGrid(*screen_);
  }
  static std::string Path() {
    return (std::filesystem::temp_directory_path() / "prizedraw-bench-staff.mdb").string();
  }
  draw::DrawScreen& Screen() { return *screen_; }

 private:
  platform::MachineSystem system_;
  tk::HeadlessBackend backend_;
  tk::Ui ui_;
  frame::ProgramState state_;
  std::unique_ptr<draw::DrawScreen> screen_;
};

Staff& SharedStaff() {
  static Staff staff;
  return staff;
}

// The window as F2 makes it: built from its layout, then its created handler fills the pages.
void BM_OpenDataWindow(benchmark::State& s) {
  draw::DrawScreen& screen = SharedStaff().Screen();
  int rows = 0;
  for (auto _ : s) {
    manage::DataWindow window(screen);
    window.GetWindow().Show(&screen.GetWindow());
    rows = manage::ParticipantsGrid(window).RowCount() - 1;
    window.GetWindow().Close();
  }
  s.counters["rows"] = rows;
}
BENCHMARK(BM_OpenDataWindow)->Unit(benchmark::kMillisecond);

// A new participant saved: the checks, the duplicate lookup, the insert, the grid refilled,
// the new row selected and the statistics refreshed.
void BM_SaveNewParticipant(benchmark::State& s) {
  draw::DrawScreen& screen = SharedStaff().Screen();
  data::SharedDataAccess& db = screen.State().database;
  manage::DataWindow window(screen);
  window.GetWindow().Show(&screen.GetWindow());
  window.Control("编辑框_部门").SetText("测试部");
  window.Control("编辑框_姓名").SetText("测试员");
  for (auto _ : s) {
    s.PauseTiming();
    manage::OnParticipantNewClicked(window);
    window.Control("编辑框_幸运号").SetText("新号码");
    window.Control("编辑框_部门").SetText("测试部");
    window.Control("编辑框_姓名").SetText("测试员");
    s.ResumeTiming();
    manage::OnParticipantSaveClicked(window);
    s.PauseTiming();
    db.Execute("delete from 抽奖人员信息表 where 幸运号='新号码'");
    s.ResumeTiming();
  }
  window.GetWindow().Close();
}
BENCHMARK(BM_SaveNewParticipant)->Unit(benchmark::kMillisecond);

// The duplicate check alone, for a lucky number that is taken.
void BM_IsLuckyNumberTaken(benchmark::State& s) {
  draw::DrawScreen& screen = SharedStaff().Screen();
  manage::DataWindow window(screen);
  window.GetWindow().Show(&screen.GetWindow());
  manage::OnParticipantNewClicked(window);
  window.Control("编辑框_幸运号")
      .SetText(manage::ParticipantsGrid(window).Cell(kParticipants / 2, 2));
  bool taken = false;
  for (auto _ : s) taken = manage::IsLuckyNumberTaken(window);
  s.counters["taken"] = taken;
  window.GetWindow().Close();
}
BENCHMARK(BM_IsLuckyNumberTaken)->Unit(benchmark::kMicrosecond);

}  // namespace
