// The program on the oldest Windows it names: the programs we ship import only what Windows XP
// SP3 has, and on a system that reports Windows XP or Server 2003 the grids use the smaller size.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "data/shared_data_access.h"
#include "e2e/driver.h"
#include "e2e/image_imports.h"
#include "e2e/windows_xp_imports.h"
#include "platform/text.h"

namespace {

constexpr char kCaption[] = "星光电子2026年会 —— Tamrel抽奖程序 V 5.77";
constexpr char kRoundGrid[] = "高级表格_中奖人员临时表";
constexpr char kWinnersGrid[] = "高级表格_所有中奖人员信息表格";

TEST(WindowsXpE2e, TheShippedProgramsImportOnlyWhatWindowsXpHas) {
  for (const wchar_t* program : {L"PrizeDraw.exe", L"make_database.exe"}) {
    SCOPED_TRACE(platform::Narrow(program));
    const e2e::ImageImports image = e2e::ReadImageImports(e2e::DistDirectory() + L"\\" + program);
    ASSERT_TRUE(image.readable);
    // Windows XP is version 5.1; it refuses an image that asks for a later one.
    EXPECT_LE(image.subsystemVersion, 501);
    EXPECT_LE(image.systemVersion, 501);
    EXPECT_FALSE(image.delayLoads);
    EXPECT_GT(image.functions.size(), 100u);
    for (const e2e::ImportedFunction& imported : image.functions) {
      EXPECT_TRUE(e2e::OnWindowsXpList(imported.dll, imported.function))
          << imported.dll << " " << imported.function;
    }
  }
}

// Wine's configuration tool with the arguments, its standard output going to a file; the
// output, or nothing when the tool did not run to its end.
std::optional<std::string> RunWinecfg(const std::wstring& arguments) {
  const std::filesystem::path output =
      std::filesystem::temp_directory_path() /
      (L"prizedraw-winecfg-" + std::to_wstring(GetCurrentProcessId()) + L".txt");
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE file = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = file;
  startup.hStdError = file;
  PROCESS_INFORMATION process{};
  std::wstring line = L"winecfg.exe " + arguments;
  const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  CloseHandle(file);
  if (!started) return std::nullopt;
  const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (!ended) return std::nullopt;
  std::ifstream in(output, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::error_code ignored;
  std::filesystem::remove(output, ignored);
  return platform::Trim(text.substr(0, text.find_first_of("\r\n")));
}

struct WindowsCase {
  const char* version;  // Wine's name of the Windows it reports
  const char* gridSize;
};

std::ostream& operator<<(std::ostream& out, const WindowsCase& windows) {
  return out << windows.version;
}

// The Wine prefix reports the case's Windows, with its product name, for this test only.
class WindowsVersionE2e : public ::testing::TestWithParam<WindowsCase> {
 protected:
  void SetUp() override {
    const auto before = RunWinecfg(L"/v");
    ASSERT_TRUE(before && !before->empty());
    previous_ = platform::Widen(*before);
    ASSERT_TRUE(RunWinecfg(L"/v " + platform::Widen(GetParam().version)));
    ASSERT_EQ(RunWinecfg(L"/v"), GetParam().version);
  }

  void TearDown() override {
    if (!previous_.empty()) {
      EXPECT_TRUE(RunWinecfg(L"/v " + previous_));
    }
  }

  std::wstring previous_;
};

TEST_P(WindowsVersionE2e, TheGridsUseTheSizeThatGoesWithTheSystemsName) {
  e2e::ProgramUnderTest program;
  ASSERT_TRUE(program.MakeDatabase("pw", "星光电子", "2026年会", 20));
  {
    // Three winners, so that the winners list has rows when the program starts.
    data::SharedDataAccess db;
    ASSERT_TRUE(db.OpenDatabase(platform::Narrow(program.Directory()) + "\\抽奖数据.mdb", ""));
    ASSERT_TRUE(
        db.Execute("update 抽奖人员信息表 set 是否中奖=1, 中奖时间='2026-12-31 20:0' || 记录顺序, "
                   "中奖等级='一等奖', 中奖类别='奖品', 所中奖品='笔记本电脑', 抽奖嘉宾='张董事长' "
                   "where 记录顺序 <= 3"));
  }
  program.Start();
  HWND screen = program.LogIn("pw", kCaption, 60000);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(program.Ask(screen, std::string("rows\t") + kWinnersGrid), "4");

  const std::string size = GetParam().gridSize;
  // Grid, and a cell of its header row or of a row loaded at start.
  const struct {
    const char* grid;
    int row;
    int column;
  } cells[] = {
      {kRoundGrid, 0, 2}, {kWinnersGrid, 0, 2}, {kWinnersGrid, 1, 5}, {kWinnersGrid, 3, 13}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(std::string(cell.grid) + " " + std::to_string(cell.row));
    EXPECT_EQ(
        program.Ask(screen, std::string("cellsize\t") + cell.grid + "\t" +
                                std::to_string(cell.row) + "\t" + std::to_string(cell.column)),
        size);
  }
  program.CloseWindow(screen);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Systems, WindowsVersionE2e,
                         ::testing::Values(WindowsCase{"winxp", "16"}, WindowsCase{"win2003", "16"},
                                           WindowsCase{"win10", "20"}));

}  // namespace
