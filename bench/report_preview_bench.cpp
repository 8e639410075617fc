// How soon the print preview shows its first page for 20,000 winners: from the click on the
// participants page to the preview holding page 1 (template, event, fetch, layout and the
// window), the part of "at once" that does not depend on the screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "data/database_maker.h"
#include "draw/draw_screen.h"
#include "draw/statistics.h"
#include "frame/program_state.h"
#include "manage/data_window.h"
#include "manage/report_preview_layout.h"
#include "platform/files.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/page_view.h"
#include "toolkit/tab_control.h"
#include "toolkit/ui.h"

namespace {

constexpr int kWinners = 20000;

// The machine's services with a program directory of the benchmark's own.
class BenchSystem : public platform::MachineSystem {
 public:
  std::string ProgramDirectory() override { return Folder(); }
  static std::string Folder() {
    return (std::filesystem::temp_directory_path() / "prizedraw-bench-report").string();
  }
};

// A draw screen over 20,000 participants who have all won, one second apart, with the
// shipped template in the program directory.
class Winners {
 public:
  Winners()
      : backend_([](const std::string& fault) { std::fprintf(stderr, "%s\n", fault.c_str()); }),
        ui_(backend_),
        state_(ui_, system_) {
    std::filesystem::create_directories(BenchSystem::Folder());
    const std::string path = platform::JoinPath(BenchSystem::Folder(), "抽奖数据.mdb");
    if (!platform::FileExists(path)) {
      std::string error;
      data::MakeDatabase({.path = path, .password = "", .demoParticipants = kWinners}, error);
    }
    std::filesystem::copy_file(
        std::filesystem::path(__FILE__).parent_path() / "../resources/report/bb.vx",
        platform::JoinPath(BenchSystem::Folder(), "bb.vx"),
        std::filesystem::copy_options::overwrite_existing);
    state_.database.OpenDatabase(path, "");
    state_.database.Execute(
        "update 抽奖人员信息表 set 是否中奖=1, 中奖时间='2026-12-31 ' || printf('%02d:%02d:%02d', "
        "12 + 记录顺序 / 3600, 记录顺序 / 60 % 60, 记录顺序 % 60), 中奖等级='一等奖', "
        "中奖类别='奖品', 所中奖品='笔记本电脑', 所中奖金='0', 抽奖嘉宾='张董事长'");
    state_.gridSizeValue = 20;
    screen_ = std::make_unique<draw::DrawScreen>(state_);
    screen_->GetWindow().Show();
    draw::RefreshStatistics(*screen_);
  }
  draw::DrawScreen& Screen() { return *screen_; }
  tk::HeadlessBackend& Backend() { return backend_; }

 private:
  BenchSystem system_;
  tk::HeadlessBackend backend_;
  tk::Ui ui_;
  frame::ProgramState state_;
  std::unique_ptr<draw::DrawScreen> screen_;
};

void BM_ClickToFirstPreviewPage(benchmark::State& state) {
  static Winners winners;
  draw::DrawScreen& screen = winners.Screen();
  manage::DataWindow window(screen);
  window.GetWindow().Show(&screen.GetWindow());
  window.Get<tk::TabControl>("选择夹1").SetSelectedIndex(5);
  tk::Control& print = window.Control("按钮_抽奖人员数据_打印或导出抽奖结果");
  std::size_t operations = 0;
  for (auto _ : state) {
    const auto clicked = std::chrono::steady_clock::now();
    winners.Backend().WhenModal([&] {
      const auto shown = std::chrono::steady_clock::now();
      tk::Window& preview = *screen.State().ui.OpenWindows().back();
      operations = preview.Get<tk::PageView>(manage::kPreviewPages).Page().operations.size();
      state.SetIterationTime(std::chrono::duration<double>(shown - clicked).count());
      preview.Close();
    });
    winners.Backend().Click(print);
  }
  state.counters["first_page_ops"] = static_cast<double>(operations);
  window.GetWindow().Close();
}
BENCHMARK(BM_ClickToFirstPreviewPage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
