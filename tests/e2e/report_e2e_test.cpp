// The winners report under Wine: the preview opened from the participants page shows its
// page count and pages through, the print button reaches the system's print dialog (or says
// why there is no printer), and a PDF exported through the real save dialog holds the
// report's text; with 20,000 winners the first page still shows at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "data/shared_data_access.h"
#include "e2e/driver.h"
#include "e2e/screenshot.h"
#include "platform/text.h"

namespace {

constexpr char kCaption[] = "星光电子2026年会 —— Tamrel抽奖程序 V 5.77";
constexpr char kDataWindow[] = "各项基础数据预设及管理";
constexpr char kPreview[] = "打印预览 - 中奖人员名单";
constexpr char kPageNumber[] = "标签_页码";
constexpr char kPages[] = "页面框_报表";
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
constexpr int kPrinterList = 0x473;  // the print dialog's list of printers

// Waits until the condition holds, asking again every 20 ms.
template <class F>
bool Eventually(F condition, int timeoutMs = 30000) {
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

std::string ClassOf(HWND handle) {
  wchar_t name[64] = {};
  GetClassNameW(handle, name, 64);
  return platform::Narrow(name);
}

// The Unix path of a file, for a Linux program that Wine starts; empty outside Wine.
std::string UnixPath(const std::wstring& path) {
  using ToUnix = char*(CDECL*)(const wchar_t*);
  const FARPROC found =
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
  const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(found));
  if (!toUnix) return {};
  char* unix = toUnix(path.c_str());
  if (!unix) return {};
  std::string result = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

// The text of a PDF file by Debian's pdftotext, which Wine runs as it runs any program, or
// nothing when it cannot be run. Wine cannot wait for a Linux process, so the text is
// written under another name and moved into place once it is whole.
std::optional<std::string> PdfText(const std::wstring& pdf) {
  const std::wstring text = pdf + L".txt";
  const std::string from = UnixPath(pdf);
  const std::string to = UnixPath(text);
  if (from.empty() || to.empty() || !std::filesystem::exists(L"Z:\\usr\\bin\\pdftotext")) {
    return std::nullopt;
  }
  const std::string script =
      "pdftotext -enc UTF-8 '" + from + "' '" + to + ".part' && mv '" + to + ".part' '" + to + "'";
  std::wstring line = L"Z:\\bin\\sh -c \"" + platform::Widen(script) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return std::nullopt;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (!Eventually([&] { return std::filesystem::exists(text); })) return std::nullopt;
  std::FILE* file = _wfopen(text.c_str(), L"rb");
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.append(buffer, got);
  }
  std::fclose(file);
  return bytes;
}

class ReportSession {
 public:
  // A database of made-up participants of whom the first `winners` have won, one second
  // apart, and the report template beside the program; then the login.
  void StartLoggedIn(int participants, int winners) {
    ASSERT_TRUE(program_.MakeDatabase("pw", "星光电子", "2026年会", participants));
    std::filesystem::copy_file(e2e::DistDirectory() + L"\\bb.vx",
                               program_.Directory() + L"\\bb.vx");
    {
      data::SharedDataAccess db;
      ASSERT_TRUE(db.OpenDatabase(DatabasePath(), ""));
      ASSERT_TRUE(
          db.Execute("update 抽奖人员信息表 set 是否中奖=1, 中奖时间='2026-12-31 ' || "
                     "printf('%02d:%02d:%02d', "
                     "12 + 记录顺序 / 3600, 记录顺序 / 60 % 60, 记录顺序 % 60), 中奖等级='一等奖', "
                     "中奖类别='奖品', 所中奖品='笔记本电脑', 所中奖金='0', 抽奖嘉宾='张董事长', "
                     "是否弃权=(记录顺序 % 5 = 0) where 记录顺序 <= " +
                     std::to_string(winners)));
    }
    program_.Start();
    screen_ = program_.LogIn("pw", kCaption, 60000);
    ASSERT_NE(screen_, nullptr);
  }

  // F2 on the draw screen's focused control, then the tabs' arrow keys to the participants.
  void OpenParticipantsPage() {
    std::string focused;
    ASSERT_TRUE(Eventually([&] { return !(focused = program_.Ask(screen_, "focus")).empty(); }));
    program_.PressKey(program_.Find(screen_, focused), VK_F2);
    data_ = program_.WaitForWindow(kDataWindow, 60000);
    ASSERT_NE(data_, nullptr);
    for (int page = 0; page < 5; ++page)
      program_.PressKey(program_.Find(data_, "选择夹1"), VK_RIGHT);
    ASSERT_EQ(program_.WaitForAnswerThat(
                  data_, "state\t按钮_抽奖人员数据_打印或导出抽奖结果",
                  [](const std::string& state) { return state.substr(0, 1) == "1"; }),
              "1\t1\t0");
  }

  // Clicks the print button; the preview once its first page has been painted, and how long
  // that took.
  HWND OpenPreview(long long* milliseconds = nullptr) {
    const auto clicked = std::chrono::steady_clock::now();
    program_.Click(program_.Find(data_, "按钮_抽奖人员数据_打印或导出抽奖结果"));
    HWND preview = program_.WaitForWindow(kPreview, 120000);
    if (!preview) return nullptr;
    const std::string painted = program_.WaitForAnswerThat(
        preview, std::string("pagepaint\t") + kPages,
        [](const std::string& answer) { return !answer.empty() && answer[0] != '0'; }, 120000);
    if (milliseconds) {
      *milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - clicked)
                          .count();
    }
    return painted.empty() || painted[0] == '0' ? nullptr : preview;
  }

  // The page count the preview shows, from "第 n 页 / 共 m 页".
  std::pair<int, int> PageNumber(HWND preview) {
    const std::string text = program_.Ask(preview, std::string("text\t") + kPageNumber);
    std::smatch match;
    static const std::regex form("第 ([0-9]+) 页 / 共 ([0-9]+) 页");
    if (!std::regex_match(text, match, form)) return {-1, -1};
    return {std::stoi(match[1]), std::stoi(match[2])};
  }

  // How many times the page view has been painted.
  int PaintCount(HWND preview) {
    const std::string answer = program_.Ask(preview, std::string("pagepaint\t") + kPages);
    return answer.empty() ? -1 : std::stoi(answer.substr(0, answer.find('\t')));
  }
  // The zoom the page view shows, in percent of the page's real size.
  int ZoomPercent(HWND preview) {
    const std::string answer = program_.Ask(preview, std::string("pagepaint\t") + kPages);
    const std::size_t last = answer.rfind('\t');
    return last == std::string::npos ? -1 : std::stoi(answer.substr(last + 1));
  }

  // Waits for a dialog or message box of the program with the title.
  std::optional<e2e::MessageBoxSeen> WaitForBoxTitled(const std::string& title) {
    std::optional<e2e::MessageBoxSeen> seen;
    Eventually([&] {
      seen = program_.WaitForMessageBox(100);
      return seen && seen->title == title;
    });
    return seen && seen->title == title ? seen : std::nullopt;
  }

  // The save dialog's file name box, once the dialog has made it.
  static HWND FileNameBox(const e2e::MessageBoxSeen& dialog) {
    HWND name = nullptr;
    Eventually([&] {
      name = GetDlgItem(dialog.handle, kFileNameCombo);
      if (name && ClassOf(name) == "ComboBox")
        name = FindWindowExW(name, nullptr, L"Edit", nullptr);
      if (!name) name = GetDlgItem(dialog.handle, kFileNameEdit);
      return name != nullptr;
    });
    return name;
  }

  // Types the path into the save dialog's file name box and presses Save.
  void SaveAs(const e2e::MessageBoxSeen& dialog, const std::wstring& path) {
    HWND name = FileNameBox(dialog);
    ASSERT_NE(name, nullptr);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog.handle, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog.handle, IDOK)));
  }

  std::string DatabasePath() { return platform::Narrow(program_.Directory()) + "\\抽奖数据.mdb"; }
  // The name of the newest or the oldest winner, read from the database file.
  std::string WinnerName(const char* order) {
    data::SharedDataAccess db;
    if (!db.OpenDatabase(DatabasePath(), "")) return {};
    db.OpenQuery(
        std::string("select 姓名 from 抽奖人员信息表 where 是否中奖=true order by 中奖时间 ") +
        order + " limit 1");
    return db.ReadText("姓名");
  }

  void Shoot(const char* name) {
    const std::wstring folder = e2e::ShotsDirectory();
    if (!folder.empty()) e2e::SaveScreen(folder + L"\\" + platform::Widen(name) + L".bmp");
  }

  e2e::ProgramUnderTest program_;
  HWND screen_ = nullptr;
  HWND data_ = nullptr;
};

TEST(ReportE2E, ThePreviewPagesThroughPrintsAndExportsAPdfWithTheReportsText) {
  ReportSession session;
  session.StartLoggedIn(300, 160);
  session.OpenParticipantsPage();
  HWND preview = session.OpenPreview();
  ASSERT_NE(preview, nullptr);
  auto& program = session.program_;

  const auto [first, count] = session.PageNumber(preview);
  EXPECT_EQ(first, 1);
  ASSERT_GE(count, 3);
  session.Shoot("report-preview-fit-width");

  // Paging: the next page, then the last, each painted anew.
  program.Click(program.Find(preview, "按钮_下一页"));
  EXPECT_TRUE(Eventually([&] { return session.PageNumber(preview) == std::make_pair(2, count); }));
  program.Click(program.Find(preview, "按钮_末页"));
  EXPECT_TRUE(
      Eventually([&] { return session.PageNumber(preview) == std::make_pair(count, count); }));
  EXPECT_EQ(
      program.WaitForAnswerThat(preview, "state\t按钮_下一页",
                                [](const std::string& state) { return state.substr(2, 1) == "0"; }),
      "1\t0\t0");

  // The whole first page at once.
  program.Click(program.Find(preview, "按钮_首页"));
  EXPECT_TRUE(Eventually([&] { return session.PageNumber(preview) == std::make_pair(1, count); }));
  HWND zoom = program.Find(preview, "组合框_缩放");
  HWND zoomEdit = FindWindowExW(zoom, nullptr, L"Edit", nullptr);
  ASSERT_NE(zoomEdit, nullptr);
  const int fitWidth = session.ZoomPercent(preview);
  const int paints = session.PaintCount(preview);
  SendMessageW(zoomEdit, EM_SETSEL, 0, -1);
  program.TypeCharacters(zoomEdit, "整页");
  EXPECT_EQ(program.WaitForAnswer(preview, "text\t组合框_缩放", "整页"), "整页");
  EXPECT_TRUE(Eventually([&] {
    const int percent = session.ZoomPercent(preview);
    return percent > 0 && percent < fitWidth && session.PaintCount(preview) > paints;
  }));
  session.Shoot("report-preview-whole-page");

  // Printing reaches the system's print dialog, or says that there is no printer.
  program.Click(program.Find(preview, "按钮_打印"));
  std::optional<e2e::MessageBoxSeen> print = program.WaitForMessageBox(30000);
  ASSERT_TRUE(print);
  if (GetDlgItem(print->handle, kPrinterList)) {
    program.PressButtonOf(*print, IDCANCEL);
  } else {
    EXPECT_EQ(print->title, "错误提示：");
    EXPECT_EQ(print->text, "抽奖结果没有打印出来：这台电脑上没有可用的打印机。");
    program.PressButtonOf(*print, IDOK);
  }
  ASSERT_TRUE(program.WaitForNoMessageBox());

  // The export through the real save dialog.
  const std::wstring pdf = program.Directory() + L"\\年会抽奖结果.pdf";
  program.Click(program.Find(preview, "按钮_导出PDF"));
  std::optional<e2e::MessageBoxSeen> dialog = session.WaitForBoxTitled("导出为 PDF 文件");
  ASSERT_TRUE(dialog);
  session.SaveAs(*dialog, pdf);
  std::optional<e2e::MessageBoxSeen> done = session.WaitForBoxTitled("提示：");
  ASSERT_TRUE(done);
  EXPECT_EQ(done->text, "抽奖结果已导出为 PDF 文件：\n" + platform::Narrow(pdf));
  program.PressButtonOf(*done, IDOK);
  ASSERT_TRUE(program.WaitForNoMessageBox());
  ASSERT_TRUE(std::filesystem::exists(pdf));

  const std::optional<std::string> text = PdfText(pdf);
  if (text) {
    EXPECT_NE(text->find("中奖人员名单"), std::string::npos);
    EXPECT_NE(text->find("本次抽奖活动所有参与抽奖的总人数为：300人。"), std::string::npos);
    EXPECT_NE(text->find("共 " + std::to_string(count) + " 页"), std::string::npos);
    const std::size_t newest = text->find(session.WinnerName("desc"));
    const std::size_t oldest = text->rfind(session.WinnerName("asc"));
    EXPECT_NE(newest, std::string::npos);
    EXPECT_NE(oldest, std::string::npos);
    EXPECT_LT(newest, oldest);
  } else {
    ADD_FAILURE() << "pdftotext could not be run; the PDF's text was not checked";
  }

  // Esc closes the preview; the data window is in charge again.
  program.PressKey(program.Find(preview, kPages), VK_ESCAPE);
  EXPECT_TRUE(program.WaitForWindowGone(preview));
  EXPECT_EQ(program.WaitForAnswer(session.data_, "caption", kDataWindow), kDataWindow);
}

TEST(ReportE2E, TheFirstPageOfTwentyThousandWinnersShowsAtOnce) {
  ReportSession session;
  session.StartLoggedIn(20000, 20000);
  session.OpenParticipantsPage();
  long long milliseconds = 0;
  HWND preview = session.OpenPreview(&milliseconds);
  ASSERT_NE(preview, nullptr);
  const auto [first, count] = session.PageNumber(preview);
  EXPECT_EQ(first, 1);
  EXPECT_GT(count, 300);
  const std::string painted = session.program_.Ask(preview, std::string("pagepaint\t") + kPages);
  std::printf("20,000 winners: %d pages; click to first page painted %lld ms; one paint %s us\n",
              count, milliseconds, painted.substr(painted.find('\t') + 1).c_str());
  ::testing::Test::RecordProperty("first_page_ms", std::to_string(milliseconds));
  // At once, with room for a slow machine: the layout alone takes a fraction of a second.
  EXPECT_LT(milliseconds, 10000);
}

}  // namespace
