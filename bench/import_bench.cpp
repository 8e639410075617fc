// The cost of importing participants from a workbook: 50,000 of them (a file of about 4 MB) and
// the format's 65,535 data rows, read and stored in an empty table; and the whole click, with
// the header read, the list reloaded and the statistics refreshed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/database_maker.h"
#include "data/demo_data.h"
#include "draw/draw_screen.h"
#include "draw/winner_lists.h"
#include "frame/program_state.h"
#include "manage/data_window.h"
#include "manage/excel/xls_writer.h"
#include "manage/excel_import.h"
#include "manage/participants_page.h"
#include "platform/files.h"
#include "toolkit/data_grid.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/ui.h"

namespace {

// The machine's services, except that the progress run's sleeps take no time.
class NoSleepSystem : public platform::MachineSystem {
 public:
  void SleepMilliseconds(int) override {}
};

// Lucky numbers as texts, staff numbers as numbers, as a filled-in template holds them.
std::string ParticipantWorkbook(int participants) {
  excel::SheetToWrite sheet{"sheet1", {}, true};
  sheet.rows.push_back(
      {std::string("幸运号"), std::string("工号"), std::string("部门"), std::string("姓名")});
  for (const data::ParticipantRecord& p : data::MakeDemoParticipants(participants, 7)) {
    sheet.rows.push_back(
        {p.luckyNumber, 100000.0 + static_cast<double>(sheet.rows.size()), p.department, p.name});
  }
  return *excel::WriteWorkbook({sheet});
}

// A draw screen over an empty database, its data window open, and the two workbooks.
class Importer {
 public:
  Importer() : backend_([](const std::string&) {}), ui_(backend_), state_(ui_, system_) {
    std::string pattern = (std::filesystem::temp_directory_path() / "import_bench_XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    std::string error;
    if (!data::MakeDatabase({.path = Path("抽奖数据.mdb"), .password = ""}, error) ||
        !platform::ReplaceFileContents(Participants(), ParticipantWorkbook(50000)) ||
        !platform::ReplaceFileContents(FullSheet(), ParticipantWorkbook(65535)) ||
        !state_.database.OpenDatabase(Path("抽奖数据.mdb"), "")) {
      std::abort();
    }
    state_.gridSizeValue = 20;
    screen_ = std::make_unique<draw::DrawScreen>(state_);
    screen_->GetWindow().Show();
    draw::InitWinnersGrid(*screen_);
    draw::InitRoundGrid(*screen_);
    window_ = std::make_unique<manage::DataWindow>(*screen_);
    window_->GetWindow().Show(&screen_->GetWindow());
  }
  ~Importer() {
    window_->GetWindow().Close();
    std::filesystem::remove_all(folder_);
  }

  std::string Path(const char* name) const { return (folder_ / name).string(); }
  std::string Participants() const { return Path("participants.xls"); }
  std::string FullSheet() const { return Path("full_sheet.xls"); }
  manage::DataWindow& Window() { return *window_; }
  frame::ProgramState& State() { return state_; }
  tk::HeadlessBackend& Backend() { return backend_; }

  // The participants the table holds, and an empty table again.
  int TakeParticipants() {
    state_.database.OpenTable("抽奖人员信息表");
    const int count = state_.database.RecordCount();
    state_.database.CloseRecordset();
    state_.database.Execute("delete from 抽奖人员信息表");
    return count;
  }

 private:
  std::filesystem::path folder_;
  NoSleepSystem system_;
  tk::HeadlessBackend backend_;
  tk::Ui ui_;
  frame::ProgramState state_;
  std::unique_ptr<draw::DrawScreen> screen_;
  std::unique_ptr<manage::DataWindow> window_;
};

Importer& SharedImporter() {
  static Importer importer;
  return importer;
}

void CheckSucceeded(Importer& importer) {
  const auto& boxes = importer.Backend().MessageBoxes();
  if (boxes.empty() || boxes.back().text != "导入成功！") std::abort();
}

// The workbook read from the file, its header texts taken and its rows stored: what the
// operator waits for before the progress bar runs.
void ImportRows(benchmark::State& state, const std::string& path, int expectedRows) {
  Importer& importer = SharedImporter();
  manage::DataWindow& window = importer.Window();
  sqlite3_int64 sqlitePeak = 0;
  for (auto _ : state) {
    sqlite3_memory_highwater(1);
    importer.Backend().ExpectFileDialog(path);
    const excel::OpenedWorkbook workbook = manage::ReadExcelHeaderRow(window);
    manage::OpenParticipantsTable(window);
    manage::ImportExcelRows(window, workbook);
    state.PauseTiming();
    sqlitePeak = std::max(sqlitePeak, sqlite3_memory_highwater(0));
    CheckSucceeded(importer);
    if (importer.TakeParticipants() != expectedRows) std::abort();
    state.ResumeTiming();
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["sqlite_peak_MB"] = static_cast<double>(sqlitePeak) / 1e6;
}

void BM_ImportRows50000Participants(benchmark::State& state) {
  ImportRows(state, SharedImporter().Participants(), 50000);
}
BENCHMARK(BM_ImportRows50000Participants)->Unit(benchmark::kMillisecond);

void BM_ImportRows65535(benchmark::State& state) {
  ImportRows(state, SharedImporter().FullSheet(), 65535);
}
BENCHMARK(BM_ImportRows65535)->Unit(benchmark::kMillisecond);

// The whole click on "导入外部数据" for 50,000 participants into an empty table: the header
// read, the rows, the grid refilled with every participant and the statistics refreshed.
void BM_ImportClick50000Participants(benchmark::State& state) {
  Importer& importer = SharedImporter();
  manage::DataWindow& window = importer.Window();
  for (auto _ : state) {
    importer.Backend().ExpectFileDialog(importer.Participants());
    manage::OnImportClicked(window);
    state.PauseTiming();
    CheckSucceeded(importer);
    if (manage::ParticipantsGrid(window).RowCount() != 50001) std::abort();
    importer.TakeParticipants();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportClick50000Participants)->Unit(benchmark::kMillisecond);

}  // namespace
