// The costs of the shared data access that grow with the number of participants: counting,
// adding and walking 50,000 rows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/database_maker.h"
#include "data/demo_data.h"
#include "data/schema.h"
#include "data/shared_data_access.h"

namespace {

// Times counting, adding and walking rows through SharedDataAccess on real database files.
// TheFiles() builds those files on its first call, which each benchmark makes before its loop or
// while the timer is paused, so the set-up is not measured. The counting and walking benchmarks
// share the full file and only read it. The adding benchmark writes to a scratch copy of the empty
// file, so both originals keep their contents and the benchmarks can run in any order.
constexpr int kParticipants = 50000;

// Two database files in a temporary folder, made once: an empty one and one with 50,000
// participants of whom every tenth has won.
class Files {
 public:
  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "data_bench_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer.
    folder_ = mkdtemp(pattern.data());
    std::string error;
    data::NewDatabase request;
    request.path = Empty();
    request.password = "bench";
    if (!data::MakeDatabase(request, error)) std::abort();
    // The same request is used again, so the password set above also applies to the full file.
    request.path = Full();
    request.demoParticipants = kParticipants;
    if (!data::MakeDatabase(request, error)) std::abort();
    data::SharedDataAccess access;
    // The condition picks 记录顺序 10, 20, 30 and so on; numbers running from 1 to 50,000 give 5,000
    // winners.
    if (!access.OpenDatabase(Full(), "") ||
        !access.Execute("update 抽奖人员信息表 set 是否中奖=true where 记录顺序 % 10 = 0")) {
      std::abort();
    }
  }
  ~Files() { std::filesystem::remove_all(folder_); }

  std::string Empty() const { return (folder_ / "empty.mdb").string(); }
  std::string Full() const { return (folder_ / "full.mdb").string(); }
  std::string Scratch() const { return (folder_ / "scratch.mdb").string(); }

 private:
  std::filesystem::path folder_;
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

void OpenOrAbort(data::SharedDataAccess& access, const std::string& path) {
  if (!access.OpenDatabase(path, "")) std::abort();
}

void BM_CountWinners(benchmark::State& state) {
  data::SharedDataAccess access;
  OpenOrAbort(access, TheFiles().Full());
  for (auto _ : state) {
    // The query selects whole rows and the count comes from the recordset, so this is not the cost
    // of a SQL count(*).
    access.OpenQuery("select * from 抽奖人员信息表 where 是否中奖=true");
    benchmark::DoNotOptimize(access.RecordCount());
    access.CloseRecordset();
  }
}
BENCHMARK(BM_CountWinners)->Unit(benchmark::kMillisecond);

void BM_CountEligible(benchmark::State& state) {
  data::SharedDataAccess access;
  OpenOrAbort(access, TheFiles().Full());
  for (auto _ : state) {
    // In SQL a null 是否中奖 satisfies neither <>true nor =true, so such a row would be missing from
    // both counts.
    access.OpenQuery("select * from 抽奖人员信息表 where 是否中奖<>true");
    benchmark::DoNotOptimize(access.RecordCount());
    access.CloseRecordset();
  }
}
BENCHMARK(BM_CountEligible)->Unit(benchmark::kMillisecond);

void BM_AddParticipants(benchmark::State& state) {
  const std::vector<data::ParticipantRecord> people = data::MakeDemoParticipants(kParticipants, 7);
  for (auto _ : state) {
    state.PauseTiming();
    // From the second iteration on the scratch file already exists, and copy_file would throw
    // without overwrite_existing.
    std::filesystem::copy_file(TheFiles().Empty(), TheFiles().Scratch(),
                               std::filesystem::copy_options::overwrite_existing);
    // Declared inside the loop so that it is destroyed before the next iteration copies over its
    // file.
    data::SharedDataAccess access;
    OpenOrAbort(access, TheFiles().Scratch());
    state.ResumeTiming();
    access.OpenTable(data::kParticipantTable);
    for (const data::ParticipantRecord& person : people) {
      access.AddNew();
      access.WriteText("幸运号", person.luckyNumber);
      access.WriteText("工号", person.staffNumber);
      access.WriteText("部门", person.department);
      access.WriteText("姓名", person.name);
    }
    // Called once after the last person, not once per row, so the rows are added as one batch.
    access.Update();
    access.CloseRecordset();
  }
}
BENCHMARK(BM_AddParticipants)->Unit(benchmark::kMillisecond);

void BM_WalkAllRows(benchmark::State& state) {
  data::SharedDataAccess access;
  OpenOrAbort(access, TheFiles().Full());
  for (auto _ : state) {
    std::size_t bytes = 0;
    access.OpenQuery("select * from 抽奖人员信息表");
    for (; !access.AtEnd(); access.MoveNext()) {
      // The sum has no meaning as a size; it gives every read a result that is used.
      bytes += static_cast<std::size_t>(access.ReadInteger("记录顺序"));
      bytes += access.ReadText("幸运号").size();
      bytes += access.ReadText("工号").size();
      bytes += access.ReadText("部门").size();
      bytes += access.ReadText("姓名").size();
    }
    access.CloseRecordset();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_WalkAllRows)->Unit(benchmark::kMillisecond);

}  // namespace
