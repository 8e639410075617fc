// The draw under Wine as the operator runs it, with real keys and the real mouse: inputs typed,
// the big button clicked, the marquee cycling, the winners in the table and on the screen; and
// a killed program never leaving a participant half recorded.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

#include "data/shared_data_access.h"
#include "e2e/driver.h"
#include "platform/text.h"

namespace {

// The company and event that StartLoggedIn puts into the database, joined without a space. LogIn
// compares the whole caption, so a change to either name there must be made here too, or the login
// wait runs out.
constexpr char kCaption[] = "星光电子2026年会 —— Tamrel抽奖程序 V 5.77";

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};

// One program under test, logged in, with the steps an operator takes on the draw screen.
class DrawSession {
 public:
  void StartLoggedIn(int participants) {
    ASSERT_TRUE(program_.MakeDatabase("pw", "星光电子", "2026年会", participants));
    program_.Start();
    screen_ = program_.LogIn("pw", kCaption);
    ASSERT_NE(screen_, nullptr);
  }
  Box Geometry(const char* name) {
    std::istringstream fields(program_.Ask(screen_, std::string("geometry\t") + name));
    Box b;
    fields >> b.left >> b.top >> b.width >> b.height;
    return b;
  }
  // A real left click in the middle of a control (the big buttons are drawn by the screen).
  void ClickControl(const char* name) { program_.ClickControl(screen_, name); }
  // Types into a combo box's edit part with real keys, after a click into it.
  void TypeInto(const char* combo, const std::string& text) {
    HWND box = program_.Find(screen_, combo);
    HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr) << combo;
    EXPECT_TRUE(program_.Type(edit, text));
    EXPECT_EQ(program_.WaitForAnswer(screen_, std::string("text\t") + combo, text), text);
  }
  std::string Text(const char* name) { return program_.Ask(screen_, std::string("text\t") + name); }
  bool Enabled(const char* name) {
    return program_.Ask(screen_, std::string("state\t") + name).substr(2, 1) == "1";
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
  std::string DatabasePath() { return platform::Narrow(program_.Directory()) + "\\抽奖数据.mdb"; }
  int Count(const char* statement) {
    data::SharedDataAccess db;
    if (!db.OpenDatabase(DatabasePath(), "")) return -1;
    db.OpenQuery(statement);
    return db.RecordCount();
  }

  e2e::ProgramUnderTest program_;
  HWND screen_ = nullptr;
};

TEST(DrawE2e, OneWinnerThenARunOfThreeAreRecordedAndShown) {
  DrawSession s;
  s.StartLoggedIn(30);
  if (::testing::Test::HasFatalFailure()) return;
  s.TypeInto("组合框_奖项等级", "一等奖");
  s.TypeInto("组合框_所中奖品奖金", "笔记本电脑");
  s.TypeInto("组合框_抽奖嘉宾", "王总");

  s.ClickControl("超级按钮_开始停止");
  ASSERT_TRUE(s.Eventually([&] { return !s.Enabled("组合框_奖项等级"); }));
  std::set<std::string> shown;
  ASSERT_TRUE(s.Eventually([&] {
    shown.insert(s.Text("透明标签_跑马标签"));
    return shown.size() >= 4;
  })) << "the marquee did not cycle";
  s.ClickControl("超级按钮_开始停止");
  ASSERT_TRUE(s.Eventually([&] { return s.Enabled("组合框_奖项等级"); }));
  EXPECT_EQ(s.Count("select * from 抽奖人员信息表 where 是否中奖=true"), 1);
  EXPECT_EQ(
      s.Count("select * from 抽奖人员信息表 where 中奖等级='一等奖' and 所中奖品='笔记本电脑' "
              "and 抽奖嘉宾='王总' and 中奖类别='奖品'"),
      1);
  const std::string winner = s.Text("透明标签_跑马标签");
  EXPECT_EQ(s.program_.Ask(s.screen_, "cell\t高级表格_所有中奖人员信息表格\t1\t2"), winner);
  EXPECT_EQ(s.program_.Ask(s.screen_, "cell\t高级表格_中奖人员临时表\t1\t2"), winner);
  EXPECT_NE(s.Text("透明标签_部门姓名"), "");
  EXPECT_EQ(s.Text("标签_已中奖人数"), "1");

  EXPECT_TRUE(s.program_.Type(s.program_.Find(s.screen_, "编辑框_抽奖人数"), "3"));
  ASSERT_EQ(s.program_.WaitForAnswer(s.screen_, "text\t编辑框_抽奖人数", "3"), "3");
  s.ClickControl("超级按钮_开始停止");
  ASSERT_TRUE(s.Eventually([&] { return !s.Enabled("组合框_奖项等级"); }));
  s.ClickControl("超级按钮_开始停止");
  ASSERT_TRUE(s.Eventually([&] { return s.Enabled("组合框_奖项等级"); }, 30000));
  EXPECT_EQ(s.Count("select * from 抽奖人员信息表 where 是否中奖=true"), 4);
  EXPECT_EQ(s.Text("透明标签_本次抽奖累计人数"), "4");
  EXPECT_EQ(s.program_.Ask(s.screen_, "rows\t高级表格_所有中奖人员信息表格"), "5");
  EXPECT_EQ(s.Text("编辑框_抽奖人数"), "1");
  s.program_.CloseWindow(s.screen_);
  EXPECT_EQ(s.program_.WaitForExit(), 0u);
}

// A participant is either fully recorded or untouched.
constexpr char kHalfRecorded[] =
    "select * from 抽奖人员信息表 where (是否中奖=true and (中奖时间='' or 中奖等级='' or "
    "中奖类别='' or 所中奖品='' or 抽奖嘉宾='')) or (是否中奖=false and (中奖时间<>'' or "
    "中奖等级<>'' or 中奖类别<>'' or 所中奖品<>'' or 抽奖嘉宾<>''))";

TEST(DrawKilledE2e, AKilledRunNeverLeavesAParticipantHalfRecorded) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    DrawSession run;
    run.StartLoggedIn(40);
    if (::testing::Test::HasFatalFailure()) return;
    run.TypeInto("组合框_奖项等级", "二等奖");
    run.TypeInto("组合框_所中奖品奖金", "手机");
    run.TypeInto("组合框_抽奖嘉宾", "李总");
    EXPECT_TRUE(run.program_.Type(run.program_.Find(run.screen_, "编辑框_抽奖人数"), "9"));
    EXPECT_TRUE(
        run.program_.Type(run.program_.Find(run.screen_, "编辑框_连续抽奖时间间隔设置"), "1000"));
    run.ClickControl("超级按钮_开始停止");
    ASSERT_TRUE(run.Eventually([&] { return !run.Enabled("组合框_奖项等级"); }))
        << run.program_.Ask(run.screen_, "lastbox") << " count " << run.Text("编辑框_抽奖人数");
    run.ClickControl("超级按钮_开始停止");
    std::this_thread::sleep_for(std::chrono::milliseconds(300 + 370 * attempt));
    run.program_.Kill();
    EXPECT_EQ(run.Count(kHalfRecorded), 0) << "attempt " << attempt;
    EXPECT_EQ(run.Count("select * from 抽奖人员信息表"), 40) << "attempt " << attempt;
  }
}

}  // namespace
