// The import of participants under Wine as the operator runs it, with real keys and the real
// mouse: "导入外部数据" on the participants page, the path typed into the system's open dialog,
// and the new participants in the table, on the page and in the statistics; a file that is no
// workbook is reported, and the texts of Excel 5.0/95 workbooks decode with the system's code
// page tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "data/shared_data_access.h"
#include "e2e/driver.h"
#include "e2e/screenshot.h"
#include "platform/text.h"
#include "unit/manage/excel_test_support.h"

namespace {

constexpr char kCaption[] = "星光电子2026年会 —— Tamrel抽奖程序 V 5.77";
constexpr char kDataWindow[] = "各项基础数据预设及管理";
constexpr char kGrid[] = "高级表格_基础设置_所有人员信息表";
// The file name box of the open dialog (a combo box in the Explorer style, an edit in the old).
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;

// The workbooks made by a spreadsheet program for the unit tests, kept beside this suite.
std::wstring FixtureWorkbook(const char* name) {
  std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
  std::wstring path =
      L"Z:" + (here / ".." / "fixtures" / "xls" / name).lexically_normal().wstring();
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

// Waits until the condition holds, asking again every 20 ms.
template <class F>
bool Eventually(F condition, int timeoutMs = 20000) {
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

struct DialogSearch {
  DWORD processId;
  HWND found;
};

// A visible dialog of the process with a file name box: the open dialog, not a message box.
BOOL CALLBACK FindOpenDialog(HWND handle, LPARAM parameter) {
  auto* search = reinterpret_cast<DialogSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(handle, &owner);
  wchar_t name[16] = {};
  GetClassNameW(handle, name, 16);
  if (owner == search->processId && IsWindowVisible(handle) && std::wstring(name) == L"#32770" &&
      (GetDlgItem(handle, kFileNameCombo) || GetDlgItem(handle, kFileNameEdit))) {
    search->found = handle;
    return FALSE;
  }
  return TRUE;
}

class ImportSession {
 public:
  void StartOnParticipantsPage(int participants) {
    ASSERT_TRUE(program_.MakeDatabase("pw", "星光电子", "2026年会", participants));
    program_.Start();
    screen_ = program_.LogIn("pw", kCaption);
    ASSERT_NE(screen_, nullptr);
    // F2 as the draw screen's focused control receives it.
    std::string focused;
    ASSERT_TRUE(Eventually([&] { return !(focused = program_.Ask(screen_, "focus")).empty(); }));
    program_.PressKey(program_.Find(screen_, focused), VK_F2);
    data_ = program_.WaitForWindow(kDataWindow);
    ASSERT_NE(data_, nullptr);
    // The arrow keys on the tab strip move to the sixth page.
    for (int page = 0; page < 5; ++page) program_.PressKey(In("选择夹1"), VK_RIGHT);
    ASSERT_TRUE(Eventually(
        [&] { return program_.Ask(data_, "state\t编辑框_幸运号").substr(0, 1) == "1"; }));
  }

  HWND In(const char* name) { return program_.Find(data_, name); }

  // Clicks "导入外部数据", waits for the open dialog, types the full path into its file name
  // box and clicks Open, all with real input.
  void ChooseInOpenDialog(const std::wstring& path, const char* shot) {
    program_.ClickControl(data_, "按钮_抽奖人员数据_导入外部数据");
    DWORD processId = 0;
    GetWindowThreadProcessId(data_, &processId);
    DialogSearch search{processId, nullptr};
    ASSERT_TRUE(Eventually([&] {
      search.found = nullptr;
      EnumWindows(FindOpenDialog, reinterpret_cast<LPARAM>(&search));
      return search.found != nullptr;
    })) << "no open dialog";
    HWND dialog = search.found;
    HWND name = GetDlgItem(dialog, kFileNameCombo);
    if (name != nullptr) {
      HWND edit = FindWindowExW(name, nullptr, L"Edit", nullptr);
      if (edit != nullptr) name = edit;
    } else {
      name = GetDlgItem(dialog, kFileNameEdit);
    }
    ASSERT_TRUE(program_.Type(name, platform::Narrow(path)));
    Shot(shot, dialog);
    program_.Click(GetDlgItem(dialog, IDOK));
    ASSERT_TRUE(program_.WaitForWindowGone(dialog)) << "the dialog stayed open";
  }

  void AnswerBox(const std::string& title, const std::string& text, const char* shot) {
    auto box = program_.WaitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, title);
    EXPECT_EQ(box->text, text);
    Shot(shot, box->handle);
    program_.PressButtonOf(*box, IDOK);
    EXPECT_TRUE(program_.WaitForNoMessageBox());
  }

  std::string Ask(const std::string& question) { return program_.Ask(data_, question); }

  // The participants as the database file holds them, read from outside the program.
  std::vector<std::vector<std::string>> Stored() {
    data::SharedDataAccess db;
    std::vector<std::vector<std::string>> rows;
    if (!db.OpenDatabase(platform::Narrow(program_.Directory()) + "\\抽奖数据.mdb", ""))
      return rows;
    db.OpenQuery("select * from 抽奖人员信息表 order by 记录顺序");
    for (; !db.AtEnd(); db.MoveNext()) {
      rows.push_back(
          {db.ReadText("幸运号"), db.ReadText("工号"), db.ReadText("部门"), db.ReadText("姓名")});
    }
    return rows;
  }

  // The screen as it is once the program's windows, and the one given, have painted.
  void Shot(const char* name, HWND also = nullptr) {
    const std::wstring folder = e2e::ShotsDirectory();
    if (folder.empty()) return;
    for (HWND window : {screen_, data_, also}) {
      if (window != nullptr)
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    e2e::SaveScreen(folder + L"\\" + platform::Widen(name) + L".bmp");
  }

  e2e::ProgramUnderTest program_;
  HWND screen_ = nullptr;
  HWND data_ = nullptr;
};

TEST(ImportE2e, AWorkbookChosenInTheOpenDialogBecomesParticipantsOnThePage) {
  ImportSession s;
  s.StartOnParticipantsPage(3);
  if (::testing::Test::HasFatalFailure()) return;
  // A Chinese file name in the program directory, as an operator's workbook would have.
  const std::wstring workbook = s.program_.Directory() + L"\\年会名单.xls";
  ASSERT_TRUE(std::filesystem::copy_file(FixtureWorkbook("basic.xls"), workbook));

  s.ChooseInOpenDialog(workbook, "import-open-dialog");
  if (::testing::Test::HasFatalFailure()) return;
  s.AnswerBox("", "导入成功！", "import-done");
  EXPECT_EQ(s.Ask("lastbox"), "0\t\t导入成功！");
  EXPECT_EQ(s.program_.WaitForAnswer(s.data_, "text\t分组框21", "数据导入成功"), "数据导入成功");

  const std::vector<std::vector<std::string>> added = {{"0001", "1001", "财务部", "张三"},
                                                       {"0002", "1002", "技术部", "李四"},
                                                       {"3.5", "-5", "销售部", "王五"},
                                                       {"1000000", "E-77", "行政部", "赵六"}};
  const auto stored = s.Stored();
  ASSERT_EQ(stored.size(), 7u);
  EXPECT_EQ(std::vector(stored.begin() + 3, stored.end()), added);
  EXPECT_EQ(s.Ask(std::string("rows\t") + kGrid), "8");
  for (int i = 0; i < 4; ++i) {
    for (int c = 0; c < 4; ++c) {
      const std::string question = std::string("cell\t") + kGrid + "\t" + std::to_string(4 + i) +
                                   "\t" + std::to_string(2 + c);
      EXPECT_EQ(s.Ask(question), added[i][c]) << question;
    }
  }
  EXPECT_EQ(s.program_.WaitForAnswer(s.screen_, "text\t标签_抽奖总人数", "7"), "7");
  s.Shot("import-page");
  ASSERT_TRUE(e2e::ProgramUnderTest::ClickCloseBox(s.data_));
  EXPECT_TRUE(s.program_.WaitForWindowGone(s.data_));
  s.program_.CloseWindow(s.screen_);
  EXPECT_EQ(s.program_.WaitForExit(), 0u);
}

TEST(ImportE2e, AFileThatIsNoWorkbookIsReportedAndAddsNobody) {
  ImportSession s;
  s.StartOnParticipantsPage(3);
  if (::testing::Test::HasFatalFailure()) return;
  const std::wstring file = s.program_.Directory() + L"\\空文件.xls";
  { std::ofstream(std::filesystem::path(file)); }

  s.ChooseInOpenDialog(file, "import-refused-dialog");
  if (::testing::Test::HasFatalFailure()) return;
  s.AnswerBox("提示：", "连接Excel文件失败", "import-refused");
  EXPECT_EQ(s.Ask("lastbox"), "0\t提示：\t连接Excel文件失败");
  EXPECT_EQ(s.Stored().size(), 3u);
  EXPECT_EQ(s.Ask(std::string("rows\t") + kGrid), "4");
  EXPECT_EQ(s.Ask("text\t分组框21"), "");
  ASSERT_TRUE(e2e::ProgramUnderTest::ClickCloseBox(s.data_));
  EXPECT_TRUE(s.program_.WaitForWindowGone(s.data_));
  s.program_.CloseWindow(s.screen_);
  EXPECT_EQ(s.program_.WaitForExit(), 0u);
}

// A Big5 workbook of a Traditional Chinese Excel 5.0/95 imports its names as they were typed;
// one in a code page that Windows has no table for cannot be connected to.
TEST(ImportE2e, Excel5WorkbooksDecodeInTheirCodePageOrAreRefused) {
  ImportSession s;
  s.StartOnParticipantsPage(3);
  if (::testing::Test::HasFatalFailure()) return;
  const std::wstring big5 = s.program_.Directory() + L"\\繁體名單.xls";
  const std::wstring unknown = s.program_.Directory() + L"\\未知代码页.xls";
  std::ofstream(std::filesystem::path(big5), std::ios::binary)
      << excel_test::Excel5Workbook(950, {{"\xA9\x6D\xA6\x57"},            // 姓名
                                          {"\xB3\xAF\xB0\xEA\xB5\xD8"},    // 陳國華
                                          {"\xB1\x69\xA4\x54\xC2\xD7"}});  // 張三豐
  std::ofstream(std::filesystem::path(unknown), std::ios::binary)
      << excel_test::Excel5Workbook(12345, {{"\xA9\x6D\xA6\x57"}, {"\xB3\xAF"}});

  s.ChooseInOpenDialog(big5, "import-big5-dialog");
  if (::testing::Test::HasFatalFailure()) return;
  s.AnswerBox("", "导入成功！", "import-big5-done");
  auto stored = s.Stored();
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_EQ(stored[3], (std::vector<std::string>{"", "", "", "陳國華"}));
  EXPECT_EQ(stored[4], (std::vector<std::string>{"", "", "", "張三豐"}));
  EXPECT_EQ(s.Ask(std::string("cell\t") + kGrid + "\t4\t5"), "陳國華");

  s.ChooseInOpenDialog(unknown, "import-unknown-code-page-dialog");
  if (::testing::Test::HasFatalFailure()) return;
  s.AnswerBox("提示：", "连接Excel文件失败", "import-unknown-code-page");
  EXPECT_EQ(s.Stored().size(), 5u);
  ASSERT_TRUE(e2e::ProgramUnderTest::ClickCloseBox(s.data_));
  EXPECT_TRUE(s.program_.WaitForWindowGone(s.data_));
  s.program_.CloseWindow(s.screen_);
  EXPECT_EQ(s.program_.WaitForExit(), 0u);
}

}  // namespace
