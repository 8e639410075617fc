// The data window under Wine as the operator uses it, with real keys and the real mouse: F2 on the
// draw screen, a participant added by hand and a duplicate refused, a prize level added, the
// company renamed, all participants deleted; and the draw run from the keyboard while F2 waits for
// its end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/shared_data_access.h"
#include "e2e/draw_screen_session.h"
#include "e2e/driver.h"
#include "platform/text.h"

namespace {

// WaitForWindow compares captions for equality, so this has to be the window's complete title.
constexpr char kDataWindow[] = "各项基础数据预设及管理";
// A control of each page, in the order of the tabs, to tell which page shows.
constexpr const char* kPageControls[] = {"编辑框_公司名称",          "编辑框_奖项等级_编号",
                                         "编辑框_奖品预设_编号",     "编辑框_奖金预设_编号",
                                         "编辑框_抽奖嘉宾预设_编号", "编辑框_幸运号"};

// Adds the data window to the draw screen's session. In, TypeIn, ClickIn and ClickNew speak to
// data_, OnScreen and WaitOnScreen to screen_, so a test can change something in one window and
// read its effect in the other while both are open.
class DataWindowSession : public e2e::DrawScreenSession {
 public:
  // F2 as the draw screen's focused control receives it.
  void PressF2() {
    // An empty answer means that no focused control has been named yet, so the question is
    // repeated. The last answer stays in focused and tells PressKey which control must hold the
    // keyboard.
    std::string focused;
    ASSERT_TRUE(Eventually([&] { return !(focused = OnScreen("focus")).empty(); }));
    program_.PressKey(program_.Find(screen_, focused), VK_F2);
  }
  HWND OpenDataWindow() {
    // A fatal failure inside PressF2 leaves only PressF2; the wait below still runs, and a null
    // result tells the caller that no window came.
    PressF2();
    data_ = program_.WaitForWindow(kDataWindow);
    return data_;
  }
  void CloseDataWindowWithEsc() {
    EXPECT_TRUE(program_.PressKey(data_, VK_ESCAPE));
    EXPECT_TRUE(program_.WaitForWindowGone(data_));
    data_ = nullptr;
  }
  // A real click on the page's tab.
  void ShowPage(int page) {
    HWND tabs = In("选择夹1");
    const std::optional<RECT> tab = e2e::ProgramUnderTest::TabRect(tabs, page);
    ASSERT_TRUE(tab) << "no tab " << page;
    // The tab's rectangle is in client coordinates of the tab control, as ClickAt expects. A tab
    // from 60 to 120 is clicked at x = 90.
    program_.ClickAt(tabs, (tab->left + tab->right) / 2, (tab->top + tab->bottom) / 2);
    EXPECT_TRUE(PageShows(page)) << "page " << page;
  }
  // Waits until the page at the index shows.
  bool PageShows(int page) {
    // The first character of the state answer is "1" while the control shows; Enabled reads the
    // third character of the same answer. No answer counts as not showing.
    const std::string question = std::string("state\t") + kPageControls[page];
    return Eventually([&] { return program_.Ask(data_, question).substr(0, 1) == "1"; });
  }

  HWND In(const char* name) { return program_.Find(data_, name); }
  void TypeIn(const char* name, const std::string& text) {
    EXPECT_TRUE(program_.Type(In(name), text));
    // Type has already compared the text that the control holds; this compares what the program
    // itself answers for the control's name.
    EXPECT_EQ(program_.WaitForAnswer(data_, std::string("text\t") + name, text), text);
  }
  void ClickIn(const char* name) { program_.ClickControl(data_, name); }
  // The new button must have emptied the edit box before anything is typed into it.
  void ClickNew(const char* button, const char* emptied) {
    // With a box that is empty from the start, the wait below would hold at once and say nothing
    // about whether the click had been handled.
    ASSERT_NE(program_.Ask(data_, std::string("text\t") + emptied), "");
    ClickIn(button);
    ASSERT_EQ(program_.WaitForAnswer(data_, std::string("text\t") + emptied, ""), "");
  }
  void AnswerBox(const std::string& text, int button = IDOK) {
    auto box = program_.WaitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, text);
    program_.PressButtonOf(*box, button);
    // The box must be gone before the next step, or a following AnswerBox could find this one
    // again.
    EXPECT_TRUE(program_.WaitForNoMessageBox());
  }
  std::string OnScreen(const std::string& question) { return program_.Ask(screen_, question); }
  std::string WaitOnScreen(const std::string& question, const std::string& expected) {
    return program_.WaitForAnswer(screen_, question, expected);
  }

  // Opens the database file anew for each count, so the result is what the program has stored and
  // not what its windows show. The -1 of a failed opening equals none of the expected counts.
  int Count(const std::string& statement) {
    data::SharedDataAccess db;
    if (!db.OpenDatabase(platform::Narrow(program_.Directory()) + "\\抽奖数据.mdb", "")) return -1;
    db.OpenQuery(statement);
    return db.RecordCount();
  }

  // Set by OpenDataWindow, or by a test that sends F2 itself; null again after
  // CloseDataWindowWithEsc.
  HWND data_ = nullptr;
};

TEST(DataWindowE2e, AParticipantAPrizeLevelAndTheCompanyNameChangeAndTheDrawScreenFollows) {
  DataWindowSession s;
  s.StartLoggedIn(20);
  // An ASSERT inside StartLoggedIn returns only from that helper, so the test has to stop itself
  // before it uses a null screen_.
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_NE(s.OpenDataWindow(), nullptr);
  EXPECT_EQ(s.program_.Ask(s.data_, "text\t编辑框_公司名称"), "星光电子");

  s.ShowPage(5);
  // The heading counts as a row: 20 participants give 21 rows, and the participant added below
  // lands in row 21.
  EXPECT_EQ(s.program_.Ask(s.data_, "rows\t高级表格_基础设置_所有人员信息表"), "21");
  s.ClickNew("按钮_抽奖人员数据_新增一条记录", "编辑框_幸运号");
  s.TypeIn("编辑框_幸运号", "8888");
  s.TypeIn("编辑框_工号", "E8888");
  // The blanks on both sides must be gone in the grid and in the database, which are both compared
  // with the bare name.
  s.TypeIn("编辑框_部门", " 新部门 ");
  s.TypeIn("编辑框_姓名", "新同事");
  s.ClickIn("按钮_抽奖人员数据_保存当前记录");
  EXPECT_EQ(s.WaitOnScreen("text\t标签_抽奖总人数", "21"), "21");
  EXPECT_EQ(s.WaitOnScreen("text\t标签_未中奖人数", "21"), "21");
  EXPECT_EQ(s.program_.Ask(s.data_, "cell\t高级表格_基础设置_所有人员信息表\t21\t4"), "新部门");
  EXPECT_EQ(s.Count("select * from 抽奖人员信息表 where 幸运号='8888' and 部门='新部门'"), 1);

  // The same lucky number once more, by a new entry.
  s.ClickNew("按钮_抽奖人员数据_新增一条记录", "编辑框_幸运号");
  // The blank at the end must not make this a different number: "8888 " still has to be refused as
  // a duplicate of "8888".
  s.TypeIn("编辑框_幸运号", "8888 ");
  s.TypeIn("编辑框_部门", "别的部门");
  s.TypeIn("编辑框_姓名", "别人");
  s.ClickIn("按钮_抽奖人员数据_保存当前记录");
  s.AnswerBox("幸运号重复！请重新输入！");
  // The program still answers for its last box after AnswerBox has seen it close.
  EXPECT_EQ(s.program_.Ask(s.data_, "lastbox"), "16\t错误提示：\t幸运号重复！请重新输入！");
  // 20 made-up participants and the one added by hand; the refused entry has added no record.
  EXPECT_EQ(s.Count("select * from 抽奖人员信息表"), 21);

  s.ShowPage(1);
  s.ClickNew("按钮_奖项等级设置_新增", "编辑框_奖项等级_编号");
  s.TypeIn("编辑框_奖项等级_编号", "99");
  s.TypeIn("编辑框_奖项等级_奖项等级", "阳光普照奖");
  s.ClickIn("按钮_奖项等级设置_保存");
  EXPECT_TRUE(s.Eventually([&] {
    return s.OnScreen("items\t组合框_奖项等级").find("阳光普照奖") != std::string::npos;
  })) << s.OnScreen("items\t组合框_奖项等级");

  s.ShowPage(0);
  s.TypeIn("编辑框_公司名称", "  月光电子 ");
  s.TypeIn("编辑框_活动名称", "2027年会");
  s.ClickIn("按钮_修改");
  // The draw screen's caption joins company and event, so finding it under the new title proves
  // that both were taken over, the company without its blanks.
  EXPECT_NE(s.program_.WaitForWindow("月光电子2027年会 —— Tamrel抽奖程序 V 5.77"), nullptr);
  EXPECT_EQ(s.OnScreen("text\t透明标签_标题1"), "月光电子");
  EXPECT_EQ(s.program_.Ask(s.data_, "text\t编辑框_公司名称"), "月光电子");

  s.CloseDataWindowWithEsc();
  s.End();
}

TEST(DataWindowE2e, CtrlEnterRunsADrawWhileF2WaitsAndDeletingAllClearsTheScreen) {
  DataWindowSession s;
  s.StartLoggedIn(20);
  if (::testing::Test::HasFatalFailure()) return;
  for (const auto& [combo, text] :
       {std::pair{"组合框_奖项等级", "一等奖"}, std::pair{"组合框_所中奖品奖金", "笔记本电脑"},
        std::pair{"组合框_抽奖嘉宾", "王总"}}) {
    HWND edit = FindWindowExW(s.program_.Find(s.screen_, combo), nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(s.program_.Type(edit, text));
    ASSERT_EQ(s.WaitOnScreen(std::string("text\t") + combo, text), text);
  }
  // PressRealKeys does not look at who receives the keys, so the draw screen must be in the
  // foreground first.
  ASSERT_TRUE(s.Eventually([&] { return GetForegroundWindow() == s.screen_; }));
  e2e::ProgramUnderTest::PressRealKeys({VK_CONTROL, VK_RETURN});
  // The prize level is disabled for as long as a draw runs, which makes it the sign of both start
  // and stop here.
  ASSERT_TRUE(s.Eventually([&] { return !s.Enabled("组合框_奖项等级"); })) << "no draw started";
  e2e::ProgramUnderTest::PressRealKeys({VK_F2});
  // Passing takes the full 1500 ms, because the wait ends early only when the window appears.
  EXPECT_EQ(s.program_.WaitForWindow(kDataWindow, 1500), nullptr) << "F2 opened during the draw";
  e2e::ProgramUnderTest::PressRealKeys({VK_CONTROL, VK_RETURN});
  ASSERT_TRUE(s.Eventually([&] { return s.Enabled("组合框_奖项等级"); }))
      << "the draw did not stop";
  EXPECT_EQ(s.Count("select * from 抽奖人员信息表 where 是否中奖=true"), 1);
  // Heading and one winner in each table; without that, the single row expected after the deletion
  // would prove nothing.
  ASSERT_EQ(s.OnScreen("rows\t高级表格_所有中奖人员信息表格"), "2");
  ASSERT_EQ(s.OnScreen("rows\t高级表格_中奖人员临时表"), "2");

  e2e::ProgramUnderTest::PressRealKeys({VK_F2});
  // The keys were sent without OpenDataWindow, so data_ is set here for the helpers that use it.
  s.data_ = s.program_.WaitForWindow(kDataWindow);
  ASSERT_NE(s.data_, nullptr);
  s.ShowPage(5);
  s.ClickIn("按钮_抽奖人员数据_删除全部记录");
  s.AnswerBox("你确定要删除数据库所有抽奖人员记录吗？");
  s.AnswerBox("删除完毕！");
  // This text is waited for as the sign that the deletion is through; the questions after it are
  // asked only once.
  EXPECT_EQ(s.program_.WaitForAnswer(s.data_, "text\t分组框21", "数据删除完毕"), "数据删除完毕");
  EXPECT_EQ(s.program_.Ask(s.data_, "rows\t高级表格_基础设置_所有人员信息表"), "1");
  EXPECT_EQ(s.OnScreen("rows\t高级表格_所有中奖人员信息表格"), "1");
  EXPECT_EQ(s.OnScreen("rows\t高级表格_中奖人员临时表"), "1");
  EXPECT_EQ(s.OnScreen("text\t透明标签_部门姓名"), "部门");
  EXPECT_EQ(s.OnScreen("text\t透明标签_跑马标签"), "****");
  EXPECT_EQ(s.OnScreen("text\t透明标签_本次抽奖累计人数"), "0000");
  EXPECT_EQ(s.OnScreen("text\t标签_抽奖总人数"), "0");
  EXPECT_EQ(s.Count("select * from 抽奖人员信息表"), 0);
  s.CloseDataWindowWithEsc();
  s.End();
}

// A real click on a tab shows its page and leaves the keyboard on the tabs: the real arrow
// keys then go on to the next page and back.
TEST(DataWindowE2e, AClickOnATabLeavesTheKeyboardOnTheTabsForTheArrowKeys) {
  DataWindowSession s;
  s.StartLoggedIn(20);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(s.Eventually([&] { return GetForegroundWindow() == s.screen_; }));
  e2e::ProgramUnderTest::PressRealKeys({VK_F2});
  s.data_ = s.program_.WaitForWindow(kDataWindow);
  ASSERT_NE(s.data_, nullptr);
  HWND tabs = s.In("选择夹1");
  // Three views must agree: the foreground window, the focus the system reports for the window's
  // thread, and the focus the program itself names.
  const auto keyboardOnTabs = [&] {
    return GetForegroundWindow() == s.data_ &&
           e2e::ProgramUnderTest::SystemFocus(s.data_) == tabs &&
           s.program_.Ask(s.data_, "focus") == "选择夹1";
  };
  ASSERT_TRUE(s.Eventually(keyboardOnTabs)) << "the window opens with the keyboard on the tabs";
  // The last page, one in the middle and the first. Page 5 has no right neighbour, so it goes left
  // to 4 and back; 2 goes to 3 and 0 to 1.
  for (const int page : {5, 2, 0}) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::optional<RECT> tab = e2e::ProgramUnderTest::TabRect(tabs, page);
    ASSERT_TRUE(tab);
    s.program_.ClickAt(tabs, (tab->left + tab->right) / 2, (tab->top + tab->bottom) / 2);
    EXPECT_TRUE(s.PageShows(page));
    EXPECT_TRUE(s.Eventually(keyboardOnTabs))
        << "the keyboard is on " << s.program_.Ask(s.data_, "focus");
    const int next = page == 5 ? 4 : page + 1;
    e2e::ProgramUnderTest::PressRealKeys({static_cast<WORD>(page == 5 ? VK_LEFT : VK_RIGHT)});
    EXPECT_TRUE(s.PageShows(next)) << "an arrow key went on to page " << next;
    e2e::ProgramUnderTest::PressRealKeys({static_cast<WORD>(page == 5 ? VK_RIGHT : VK_LEFT)});
    EXPECT_TRUE(s.PageShows(page)) << "the other arrow key came back";
  }
  e2e::ProgramUnderTest::PressRealKeys({VK_ESCAPE});
  EXPECT_TRUE(s.program_.WaitForWindowGone(s.data_));
  s.End();
}

}  // namespace
