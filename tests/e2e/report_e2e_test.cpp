// The winners report under Wine: the preview opened from the participants page shows its
// page count and pages through, the print button reaches the system's print dialog (or says
// why there is no printer), and a PDF exported through the real save dialog holds the
// report's text; with 20,000 winners the first page still shows at once. Printed by hand
// through the print dialog to the spooler's PDF printer, the file holds the pages asked for.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
constexpr int kPagesChoice = 0x422;  // the print dialog's "pages from ... to" choice
constexpr int kFromPage = 0x480;
constexpr int kToPage = 0x481;
constexpr int kParticipantsTab = 5;  // the data window's tab of the participants page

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

std::optional<std::string> FileBytes(const std::wstring& path) {
  std::FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.append(buffer, got);
  }
  std::fclose(file);
  return bytes;
}

// The text of a PDF file by Debian's pdftotext, or nothing when it cannot be run; pages end
// in a form feed. A file that the print spooler writes is read once the spooler has no job
// left, and its rows come out as lines. The text is written under another name and moved
// into place once it is whole; what pdftotext warns of is kept beside it (PdfToTextWarnings).
std::optional<std::string> PdfText(const std::wstring& pdf, bool fromSpooler = false) {
  const std::wstring text = pdf + L".txt";
  const std::string from = e2e::UnixPath(pdf);
  const std::string to = e2e::UnixPath(text);
  if (from.empty() || to.empty() || !std::filesystem::exists(L"Z:\\usr\\bin\\pdftotext")) {
    return std::nullopt;
  }
  const std::string script =
      (fromSpooler ? "while lpstat -o | grep -q .; do sleep 0.1; done; pdftotext -layout "
                   : "pdftotext ") +
      std::string("-enc UTF-8 '") + from + "' '" + to + ".part' 2>'" + to + ".log' && mv '" + to +
      ".part' '" + to + "'";
  if (!e2e::StartLinuxProgram("Z:\\bin\\sh -c \"" + script + "\"")) return std::nullopt;
  if (!Eventually([&] { return std::filesystem::exists(text); })) return std::nullopt;
  return FileBytes(text);
}

// What pdftotext wrote to its error output while PdfText read the file.
std::string PdfToTextWarnings(const std::wstring& pdf) {
  return FileBytes(pdf + L".txt.log").value_or("(no pdftotext log)");
}

class ReportSession {
 public:
  // A database of made-up participants of whom the first `winners` have won, one second
  // apart (the newest of them named `newestName` when one is given), and the report template
  // beside the program; then the login.
  void StartLoggedIn(int participants, int winners, const std::string& newestName = "") {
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
      if (!newestName.empty()) {
        ASSERT_TRUE(db.Execute("update 抽奖人员信息表 set 姓名='" + newestName +
                               "' where 记录顺序 = " + std::to_string(winners)));
      }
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
    program_.ClickControl(data_, "按钮_抽奖人员数据_打印或导出抽奖结果");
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

  // Types the path into the save dialog's file name box and clicks Save, with real input.
  void SaveAs(const e2e::MessageBoxSeen& dialog, const std::wstring& path) {
    HWND name = FileNameBox(dialog);
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(program_.Type(name, platform::Narrow(path)));
    program_.PressButtonOf(dialog, IDOK);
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
  // The newest winner's name has a character beyond the Basic Multilingual Plane.
  session.StartLoggedIn(300, 160, "李𠮷");
  session.OpenParticipantsPage();
  HWND preview = session.OpenPreview();
  ASSERT_NE(preview, nullptr);
  auto& program = session.program_;

  const auto [first, count] = session.PageNumber(preview);
  EXPECT_EQ(first, 1);
  ASSERT_GE(count, 3);
  session.Shoot("report-preview-fit-width");

  // Paging: the next page, then the last, each painted anew.
  program.ClickControl(preview, "按钮_下一页");
  EXPECT_TRUE(Eventually([&] { return session.PageNumber(preview) == std::make_pair(2, count); }));
  program.ClickControl(preview, "按钮_末页");
  EXPECT_TRUE(
      Eventually([&] { return session.PageNumber(preview) == std::make_pair(count, count); }));
  EXPECT_EQ(
      program.WaitForAnswerThat(preview, "state\t按钮_下一页",
                                [](const std::string& state) { return state.substr(2, 1) == "0"; }),
      "1\t0\t0");

  // The whole first page at once.
  program.ClickControl(preview, "按钮_首页");
  EXPECT_TRUE(Eventually([&] { return session.PageNumber(preview) == std::make_pair(1, count); }));
  HWND zoom = program.Find(preview, "组合框_缩放");
  HWND zoomEdit = FindWindowExW(zoom, nullptr, L"Edit", nullptr);
  ASSERT_NE(zoomEdit, nullptr);
  const int fitWidth = session.ZoomPercent(preview);
  const int paints = session.PaintCount(preview);
  EXPECT_TRUE(program.Type(zoomEdit, "整页"));
  EXPECT_EQ(program.WaitForAnswer(preview, "text\t组合框_缩放", "整页"), "整页");
  EXPECT_TRUE(Eventually([&] {
    const int percent = session.ZoomPercent(preview);
    return percent > 0 && percent < fitWidth && session.PaintCount(preview) > paints;
  }));
  session.Shoot("report-preview-whole-page");

  // Printing reaches the system's print dialog, or says that there is no printer.
  program.ClickControl(preview, "按钮_打印");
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
  program.ClickControl(preview, "按钮_导出PDF");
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
    EXPECT_EQ(PdfToTextWarnings(pdf), "");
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
  EXPECT_TRUE(program.PressKey(preview, VK_ESCAPE));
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

std::string DialogItemText(HWND dialog, int id) {
  wchar_t text[256] = {};
  GetDlgItemTextW(dialog, id, text, 256);
  return platform::Narrow(text);
}

// The folder into which the print spooler's PDF printer writes, as the test command gives it.
std::wstring PrintsDirectory() {
  wchar_t value[MAX_PATH] = {};
  GetEnvironmentVariableW(L"PD_PRINTS", value, MAX_PATH);
  return value;
}

std::set<std::wstring> PdfFilesIn(const std::wstring& folder) {
  std::set<std::wstring> files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.path().extension() == L".pdf") files.insert(entry.path().wstring());
  }
  return files;
}

// The pages of pdftotext's text, each without the form feed that ends it.
std::vector<std::string> PagesOf(const std::string& text) {
  std::vector<std::string> pages;
  for (std::size_t begin = 0, end; (end = text.find('\f', begin)) != std::string::npos;
       begin = end + 1) {
    pages.push_back(text.substr(begin, end - begin));
  }
  return pages;
}

// The text without its blanks and line breaks, which pdftotext places as the layout suggests.
std::string Unspaced(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

// Whether a page of pdftotext's layout text has the row of the winner: a line that starts
// with the lucky number and holds the name.
bool HasRow(const std::string& page, const std::string& luckyNumber, const std::string& name) {
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    line = Unspaced(line);
    if (line.rfind(luckyNumber, 0) == 0 && line.find(name) != std::string::npos) return true;
  }
  return false;
}

// Printing the report as an operator does it, from the draw screen with the keyboard and the
// mouse, to the spooler's PDF printer.
class PrintSession : public ReportSession {
 public:
  // F2 on the draw screen, a click on the participants tab of the data window and one on its
  // print button: the preview once painted.
  HWND OpenPreviewByHand() {
    if (!Eventually([&] { return GetForegroundWindow() == screen_; })) {
      ADD_FAILURE() << "the draw screen is not in the foreground";
      return nullptr;
    }
    e2e::ProgramUnderTest::PressRealKeys({VK_F2});
    data_ = program_.WaitForWindow(kDataWindow, 60000);
    if (!data_ || !Eventually([&] { return GetForegroundWindow() == data_; })) {
      ADD_FAILURE() << "F2 brought no data window to the foreground";
      return nullptr;
    }
    HWND tabs = program_.Find(data_, "选择夹1");
    const std::optional<RECT> tab = e2e::ProgramUnderTest::TabRect(tabs, kParticipantsTab);
    if (!tab) {
      ADD_FAILURE() << "the data window has no participants tab";
      return nullptr;
    }
    program_.ClickAt(tabs, (tab->left + tab->right) / 2, (tab->top + tab->bottom) / 2);
    const std::string button = "按钮_抽奖人员数据_打印或导出抽奖结果";
    const std::string state = program_.WaitForAnswer(data_, "state\t" + button, "1\t1\t0");
    if (state != "1\t1\t0") {
      ADD_FAILURE() << "the arrow keys did not show the participants page: " << state;
      return nullptr;
    }
    program_.ClickOn(program_.Find(data_, button));
    HWND preview = program_.WaitForWindow(kPreview, 120000);
    if (!preview) {
      ADD_FAILURE() << "a click on the print button showed no preview";
      return nullptr;
    }
    const std::string painted = program_.WaitForAnswerThat(
        preview, std::string("pagepaint\t") + kPages,
        [](const std::string& answer) { return !answer.empty() && answer[0] != '0'; }, 120000);
    return painted.empty() || painted[0] == '0' ? nullptr : preview;
  }

  // A click on 打印…, the printer "PDF" in the system's print dialog, the pages from `first`
  // to `last` when given, and OK: the text of the file the spooler wrote.
  std::optional<std::string> Print(HWND preview, int first = 0, int last = 0) {
    const std::wstring folder = PrintsDirectory();
    if (folder.empty()) {
      ADD_FAILURE() << "no print spooler: PD_PRINTS names no folder (run the test command)";
      return std::nullopt;
    }
    const std::set<std::wstring> before = PdfFilesIn(folder);
    program_.ClickOn(program_.Find(preview, "按钮_打印"));
    std::optional<e2e::MessageBoxSeen> dialog = program_.WaitForMessageBox(30000);
    if (!dialog || !GetDlgItem(dialog->handle, kPrinterList)) {
      ADD_FAILURE() << "no print dialog" << (dialog ? ": " + dialog->text : std::string());
      return std::nullopt;
    }
    EXPECT_EQ(DialogItemText(dialog->handle, kPrinterList), "PDF");
    EXPECT_TRUE(Eventually([&] { return GetForegroundWindow() == dialog->handle; }));
    if (first > 0) {
      // Alt+G chooses "Pages"; Tab then moves on to "from" and to "to", each of which has its
      // text selected as it takes the focus.
      e2e::ProgramUnderTest::PressRealKeys({VK_MENU, 'G'});
      EXPECT_TRUE(Eventually([&] {
        return SendMessageW(GetDlgItem(dialog->handle, kPagesChoice), BM_GETCHECK, 0, 0) ==
               BST_CHECKED;
      }));
      e2e::ProgramUnderTest::PressRealKeys({VK_TAB});
      e2e::ProgramUnderTest::PressRealKeys({static_cast<WORD>('0' + first)});
      e2e::ProgramUnderTest::PressRealKeys({VK_TAB});
      e2e::ProgramUnderTest::PressRealKeys({static_cast<WORD>('0' + last)});
      EXPECT_TRUE(Eventually([&] {
        return DialogItemText(dialog->handle, kFromPage) == std::to_string(first) &&
               DialogItemText(dialog->handle, kToPage) == std::to_string(last);
      })) << DialogItemText(dialog->handle, kFromPage)
          << " to " << DialogItemText(dialog->handle, kToPage);
    }
    e2e::ProgramUnderTest::PressRealKeys({VK_RETURN});
    std::wstring printed;
    if (!Eventually(
            [&] {
              for (const std::wstring& file : PdfFilesIn(folder)) {
                if (!before.count(file)) printed = file;
              }
              return !printed.empty();
            },
            180000)) {
      ADD_FAILURE() << "the spooler wrote no PDF file";
      return std::nullopt;
    }
    EXPECT_TRUE(program_.WaitForNoMessageBox());
    std::optional<std::string> text = PdfText(printed, true);
    if (!text) ADD_FAILURE() << "pdftotext could not read the printed file";
    return text;
  }

  // Lucky number and name of every winner, newest first.
  std::vector<std::pair<std::string, std::string>> Winners() {
    data::SharedDataAccess db;
    std::vector<std::pair<std::string, std::string>> winners;
    if (!db.OpenDatabase(DatabasePath(), "")) return winners;
    db.OpenQuery("select * from 抽奖人员信息表 where 是否中奖=true order by 中奖时间 desc");
    for (; !db.AtEnd(); db.MoveNext())
      winners.emplace_back(db.ReadText("幸运号"), db.ReadText("姓名"));
    return winners;
  }
};

TEST(PrintE2E, ThreeWinnersPrintOnOnePageWithTitleSentenceAndRows) {
  PrintSession session;
  session.StartLoggedIn(10, 3);
  HWND preview = session.OpenPreviewByHand();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(session.PageNumber(preview), std::make_pair(1, 1));
  session.Shoot("print-preview-three-winners");
  const std::optional<std::string> text = session.Print(preview);
  ASSERT_TRUE(text);
  const std::vector<std::string> pages = PagesOf(*text);
  ASSERT_EQ(pages.size(), 1u) << *text;
  const std::string page = Unspaced(pages[0]);
  EXPECT_NE(page.find("中奖人员名单"), std::string::npos) << pages[0];
  EXPECT_NE(
      page.find(Unspaced("本次抽奖活动所有参与抽奖的总人数为：10人。  其中，已中奖人数：3人； "
                         "未中奖人数：7人； 已弃权人数：0人； 中奖百分比：30%。")),
      std::string::npos)
      << pages[0];
  // One line a row, newest first: lucky number, staff number, department, name ...
  std::vector<std::string> lines;
  std::istringstream rows(pages[0]);
  for (std::string line; std::getline(rows, line);) lines.push_back(Unspaced(line));
  auto row = lines.begin();
  for (const auto& [luckyNumber, name] : session.Winners()) {
    row = std::find_if(row, lines.end(),
                       [&](const std::string& line) { return line.rfind(luckyNumber, 0) == 0; });
    ASSERT_NE(row, lines.end()) << "no row of " << luckyNumber << " in\n" << pages[0];
    EXPECT_NE(row->find(name), std::string::npos) << *row;
  }
}

TEST(PrintE2E, TwoThousandWinnersPrintEveryPageOrTheChosenPages) {
  PrintSession session;
  session.StartLoggedIn(2000, 2000);
  HWND preview = session.OpenPreviewByHand();
  ASSERT_NE(preview, nullptr);
  const auto [first, count] = session.PageNumber(preview);
  ASSERT_GT(count, 3);

  const std::optional<std::string> all = session.Print(preview);
  ASSERT_TRUE(all);
  const std::vector<std::string> pages = PagesOf(*all);
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    EXPECT_NE(
        pages[n - 1].find("第 " + std::to_string(n) + " 页，共 " + std::to_string(count) + " 页"),
        std::string::npos)
        << "page " << n;
  }
  const auto winners = session.Winners();
  EXPECT_TRUE(HasRow(pages.front(), winners.front().first, winners.front().second));
  EXPECT_TRUE(HasRow(pages.back(), winners.back().first, winners.back().second));

  const std::optional<std::string> chosen = session.Print(preview, 2, 3);
  ASSERT_TRUE(chosen);
  const std::vector<std::string> range = PagesOf(*chosen);
  ASSERT_EQ(range.size(), 2u);
  EXPECT_EQ(range[0], pages[1]);
  EXPECT_EQ(range[1], pages[2]);
}

// A click on 末页 disables the button that took the keyboard with the click: the system then
// gives the keyboard to no window, and the program agrees; a page key still reaches the
// preview, which goes back a page.
TEST(PrintE2E, APageKeyAfterTheClickThatDisablesItsButtonStillPagesThePreview) {
  PrintSession session;
  session.StartLoggedIn(300, 160);
  HWND preview = session.OpenPreviewByHand();
  ASSERT_NE(preview, nullptr);
  const int count = session.PageNumber(preview).second;
  ASSERT_GE(count, 3);
  auto& program = session.program_;
  HWND last = program.Find(preview, "按钮_末页");
  program.ClickOn(last);
  ASSERT_TRUE(
      Eventually([&] { return session.PageNumber(preview) == std::make_pair(count, count); }));
  EXPECT_FALSE(IsWindowEnabled(last));
  EXPECT_TRUE(Eventually([&] {
    return GetForegroundWindow() == preview && !e2e::ProgramUnderTest::SystemFocus(preview);
  })) << "the system's focus is on "
      << e2e::ProgramUnderTest::SystemFocus(preview);
  EXPECT_EQ(program.Ask(preview, "focus"), "");

  e2e::ProgramUnderTest::PressRealKeys({VK_PRIOR});
  EXPECT_TRUE(
      Eventually([&] { return session.PageNumber(preview) == std::make_pair(count - 1, count); }));
  EXPECT_TRUE(Eventually([&] { return IsWindowEnabled(last) != FALSE; }));
}

}  // namespace
