// The cost of reading an import workbook: 50,000 participants (a file of about 4 MB) and the
// format's 65,535 data rows, read from the file and walked row by row as the import does, with
// the peak of heap memory the read takes against the file's size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "manage/excel/workbook.h"
#include "manage/excel/xls_writer.h"
#include "platform/files.h"

namespace {

// Heap bytes in use and their highest mark, counted by the replaced operator new below.
std::atomic<std::size_t> bytesInUse{0};
std::atomic<std::size_t> peakBytes{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now = bytesInUse += size;
  std::size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  bytesInUse -= *static_cast<std::size_t*>(block);
  std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace {

constexpr const char* kDepartments[] = {"财务部",     "技术部",     "销售部",     "行政部",
                                        "人力资源部", "生产一车间", "生产二车间", "质检部",
                                        "仓储物流部", "市场部",     "采购部",     "研发中心"};
constexpr const char* kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周"};
constexpr const char* kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋",
                                  "勇", "艳", "杰", "娟", "涛", "明", "超", "秀", "霞", "平"};

// A workbook like the ones the import gets: lucky numbers as texts with leading zeros,
// employee numbers as numbers, departments repeated, names of two or three characters.
std::string ParticipantWorkbook(int participants) {
  excel::SheetToWrite sheet{"sheet1", {}, true};
  sheet.rows.reserve(participants + 1);
  sheet.rows.push_back(
      {std::string("幸运号"), std::string("工号"), std::string("部门"), std::string("姓名")});
  for (int i = 1; i <= participants; ++i) {
    std::string lucky = std::to_string(i);
    lucky.insert(0, 5 - std::min<std::size_t>(5, lucky.size()), '0');
    std::string name = kSurnames[i % 10];
    name += kGiven[(i / 10) % 20];
    if (i % 3 != 0) name += kGiven[(i / 200) % 20];
    sheet.rows.push_back({lucky, 100000.0 + i, std::string(kDepartments[i % 12]), name});
  }
  return *excel::WriteWorkbook({sheet});
}

class Files {
 public:
  Files() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xls_bench_XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    if (!platform::ReplaceFileContents(Participants(), ParticipantWorkbook(50000)) ||
        !platform::ReplaceFileContents(FullSheet(), ParticipantWorkbook(65535))) {
      std::abort();
    }
  }
  ~Files() { std::filesystem::remove_all(folder_); }

  std::string Participants() const { return (folder_ / "participants.xls").string(); }
  std::string FullSheet() const { return (folder_ / "full_sheet.xls").string(); }

 private:
  std::filesystem::path folder_;
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

// Opens the workbook and walks the rows of sheet1 below its header as the import does.
void ReadAsTheImport(benchmark::State& state, const std::string& path, int expectedRows) {
  const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
  std::size_t worstPeak = 0;
  for (auto _ : state) {
    const std::size_t before = bytesInUse.load();
    peakBytes = before;
    const excel::OpenedWorkbook opened = excel::OpenWorkbookFile(path);
    const excel::Worksheet* sheet = opened.workbook.FindWorksheet("sheet1");
    if (sheet == nullptr) std::abort();
    const excel::UsedRange used = sheet->cells.Used();
    int rows = 0;
    for (int row = used.firstRow + 1; row < used.EndRow(); ++row, ++rows) {
      benchmark::DoNotOptimize(sheet->cells.RowTexts(row));
    }
    if (rows != expectedRows) std::abort();
    worstPeak = std::max(worstPeak, peakBytes.load() - before);
  }
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["peak_MB"] = static_cast<double>(worstPeak) / 1e6;
  state.counters["peak_per_file"] = static_cast<double>(worstPeak) / fileBytes;
}

void BM_Read50000Participants(benchmark::State& state) {
  ReadAsTheImport(state, TheFiles().Participants(), 50000);
}
BENCHMARK(BM_Read50000Participants)->Unit(benchmark::kMillisecond);

void BM_Read65535Rows(benchmark::State& state) {
  ReadAsTheImport(state, TheFiles().FullSheet(), 65535);
}
BENCHMARK(BM_Read65535Rows)->Unit(benchmark::kMillisecond);

}  // namespace
