// The costs of the winners report that grow with the number of winners: laying out the
// pages of 20,000 winners (aim: under 0.3 s), fetching and laying them out from the
// database, and writing them as a PDF (aim: under 2 s).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "data/schema.h"
#include "data/sqlite_handles.h"
#include "manage/report/pdf_writer.h"
#include "manage/report/report_engine.h"
#include "manage/report/report_layout.h"
#include "manage/report/statistics_sentence.h"

namespace {

// Times the winners report in three parts: layout alone, the whole build from a database, and
// writing the PDF. WinnerCells makes every winner from its number alone; Rows() hands these cells
// straight to the layout, while Files stores the same values in a database for ReportEngine to
// fetch. Layout and PDF timings thus contain no database work, and the three benchmarks handle
// matching data. The folder with the database and the PDF is made on the first call of
// SharedFiles(), outside the timed loops.
constexpr int kWinners = 20000;

// Finds the template relative to this source file, so the source tree must be present at run time.
// The ".." is resolved on the text alone: /src/bench/../resources becomes /src/resources.
std::string ShippedTemplatePath() {
  return (std::filesystem::path(__FILE__).parent_path() / "../resources/report/bb.vx")
      .lexically_normal()
      .string();
}

report::ReportTemplate ShippedTemplate() {
  auto parsed = report::LoadTemplateFile(ShippedTemplatePath());
  if (!parsed.ok()) std::abort();
  return std::move(parsed).value();
}

// The order of the ten cells is fixed, as the insert in Files picks them by index.
std::vector<std::string> WinnerCells(int i) {
  char lucky[16];
  std::snprintf(lucky, sizeof lucky, "%05d", i % 100000);
  char time[32];
  // One second per winner from 18:00:00: winner 1 gets 18:00:01 and winner 20000 gets 23:33:20.
  // From 21600 on the hour wraps back to 18, and times would no longer rise with the number.
  std::snprintf(time, sizeof time, "2026-12-21 %02d:%02d:%02d", 18 + i / 3600 % 6, i / 60 % 60,
                i % 60);
  const bool prize = i % 2 == 0;
  return {lucky,
          "GH" + std::to_string(100000 + i),
          i % 3 == 0 ? "生产制造部" : "市场部",
          i % 5 == 0 ? "欧阳明月" : "张伟",
          i % 4 == 0 ? "一等奖" : "三等奖",
          prize ? "奖品" : "奖金",
          prize ? "小米电视 65 英寸" : "888",
          time,
          "董事长 王总",
          i % 9 == 0 ? "是" : "否"};
}

report::ParameterValues Parameters() {
  return {{report::kStatisticsParameter,
           report::StatisticsSentence({"30000", "20000", "10000", "120", "66.7"})}};
}

report::DetailRows Rows() {
  report::DetailRows rows;
  rows.reserve(kWinners);
  // Counting down puts the latest time first, the same order as the query's "order by 中奖时间 desc".
  for (int i = kWinners; i >= 1; --i) rows.push_back(WinnerCells(i));
  return rows;
}

// A temporary folder with a database of 20,000 winners, made once.
class Files {
 public:
  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "report_bench_XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    sqlite3* raw = nullptr;
    if (sqlite3_open(Database().c_str(), &raw) != SQLITE_OK) std::abort();
    const data::DatabaseHandle db(raw);
    if (sqlite3_exec(db.get(), data::SchemaStatements().c_str(), nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
      std::abort();
    }
    // One transaction for all the inserts; otherwise SQLite would commit each of the 20,000 rows
    // separately, which is far slower.
    data::Run(db.get(), "BEGIN");
    for (int i = 1; i <= kWinners; ++i) {
      const std::vector<std::string> c = WinnerCells(i);
      const bool prize = i % 2 == 0;
      // The columns are not in cell order: the time, c[7], comes before c[4] and c[5]. Cell 6 goes
      // to 所中奖品 or 所中奖金 depending on the kind: winner 1 stores '' and '888', winner 2 stores the
      // television and '0'.
      if (!data::Run(db.get(),
                     "INSERT INTO 抽奖人员信息表 (幸运号, 工号, 部门, 姓名, 是否中奖, 中奖时间, "
                     "中奖等级, 中奖类别, 所中奖品, 所中奖金, 抽奖嘉宾, 是否弃权) "
                     "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
                     {c[0], c[1], c[2], c[3], c[7], c[4], c[5], prize ? c[6] : "",
                      prize ? "0" : c[6], c[8], static_cast<std::int64_t>(c[9] == "是")})) {
        std::abort();
      }
    }
    data::Run(db.get(), "COMMIT");
  }
  ~Files() { std::filesystem::remove_all(folder_); }

  std::string Database() const { return (folder_ / "抽奖数据.mdb").string(); }
  std::string Pdf() const { return (folder_ / "report.pdf").string(); }

 private:
  std::filesystem::path folder_;
};

Files& SharedFiles() {
  static Files files;
  return files;
}

void BM_LayOutWinners(benchmark::State& state) {
  const report::ReportTemplate layout = ShippedTemplate();
  const report::ParameterValues parameters = Parameters();
  const report::DetailRows rows = Rows();
  std::size_t pages = 0;
  for (auto _ : state) {
    // Constructed and destroyed within the iteration, so freeing the pages is part of the measured
    // time.
    const report::ReportDocument document = report::LayOutReport(layout, parameters, rows);
    pages = document.pages.size();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_LayOutWinners)->Unit(benchmark::kMillisecond);

// What the preview waits for: template, event, read-only fetch of the query, cells, layout.
void BM_BuildWinnersReport(benchmark::State& state) {
  Files& files = SharedFiles();
  // One engine serves all iterations; template, event handler, connection and query are set anew
  // in each.
  report::ReportEngine engine(nullptr);
  for (auto _ : state) {
    engine.LoadTemplate(ShippedTemplatePath());
    engine.RouteEventsTo(
        [&engine] { engine.Parameter(report::kStatisticsParameter).SetValueText("统计"); });
    // Only the Data Source part varies; it names the SQLite file made by Files, although the
    // provider text speaks of Jet.
    engine.DetailGrid().Recordset().SetConnectionString(
        "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=" + files.Database());
    engine.DetailGrid().Recordset().SetQuery(
        "select * from 抽奖人员信息表 where 是否中奖=true order by 中奖时间 desc");
    const auto document = engine.Build();
    if (!document.ok()) std::abort();
    benchmark::DoNotOptimize(document.value().pages.size());
  }
}
BENCHMARK(BM_BuildWinnersReport)->Unit(benchmark::kMillisecond);

void BM_WriteWinnersPdf(benchmark::State& state) {
  Files& files = SharedFiles();
  // Laid out once before the loop, so that only the writing is timed.
  const report::ReportDocument document =
      report::LayOutReport(ShippedTemplate(), Parameters(), Rows());
  for (auto _ : state) {
    // A result that tests true means the writing failed.
    if (report::WritePdf(document, files.Pdf())) std::abort();
  }
  // Every iteration writes to the same path, so this is the size of the last PDF.
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(files.Pdf())) / 1e6;
}
BENCHMARK(BM_WriteWinnersPdf)->Unit(benchmark::kMillisecond);

}  // namespace
