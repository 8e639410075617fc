// A party evening as the operator lives it, with real keys and the real mouse: the login,
// three single draws, a run of three, F5 twice, every page of the data window, the font,
// background and help windows, and a restart; after every step the screen is checked against
// the program's model.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "e2e/draw_screen_session.h"
#include "e2e/driver.h"
#include "e2e/screen_check.h"

namespace {

constexpr char kLevel[] = "组合框_奖项等级";
constexpr char kCount[] = "编辑框_抽奖人数";
constexpr char kMarquee[] = "透明标签_跑马标签";
constexpr char kRoundPanel[] = "外形框_中奖人员临时表";
constexpr char kDataWindow[] = "各项基础数据预设及管理";
// A control of each page of the data window, in the order of its tabs.
constexpr const char* kPageControls[] = {"编辑框_公司名称",          "编辑框_奖项等级_编号",
                                         "编辑框_奖品预设_编号",     "编辑框_奖金预设_编号",
                                         "编辑框_抽奖嘉宾预设_编号", "编辑框_幸运号"};

class PartySession : public e2e::DrawScreenSession {
 public:
  void Check(const std::string& step) { e2e::ExpectScreenMatchesModel(program_, step); }

  std::string Ask(HWND window, const std::string& question) {
    return program_.Ask(window, question);
  }
  RECT Placement(HWND window, const std::string& name) {
    std::istringstream fields(Ask(window, "geometry\t" + name));
    int left = 0, top = 0, width = 0, height = 0;
    fields >> left >> top >> width >> height;
    return RECT{left, top, left + width, top + height};
  }
  // Waits until the window is in front and a window of it holds the keyboard.
  bool KeyboardIn(HWND window) {
    return Eventually([&] {
      return GetForegroundWindow() == window && e2e::ProgramUnderTest::SystemFocus(window);
    });
  }

  // A click into the box, then the text typed on the keyboard.
  void TypeInto(const char* name, const std::string& text) {
    const RECT at = Placement(screen_, name);
    program_.ClickAt(screen_, at.left + 8, (at.top + at.bottom) / 2);
    ASSERT_TRUE(Eventually([&] { return Ask(screen_, "focus") == name; })) << name;
    e2e::ProgramUnderTest::TypeRealText(text);
    ASSERT_EQ(program_.WaitForAnswer(screen_, std::string("text\t") + name, text), text);
  }
  // Ctrl+Enter starts the draw; once the marquee has cycled, Ctrl+Enter stops it. With a
  // number of winners above 1 the rest of the run follows by itself.
  void Draw(int winners, const std::string& step) {
    const int before = Winners();
    ASSERT_TRUE(KeyboardIn(screen_)) << step;
    e2e::ProgramUnderTest::PressRealKeys({VK_CONTROL, VK_RETURN});
    ASSERT_TRUE(Eventually([&] { return !Enabled(kLevel); })) << "no draw started: " << step;
    std::set<std::string> shown;
    ASSERT_TRUE(Eventually([&] {
      shown.insert(Ask(screen_, std::string("text\t") + kMarquee));
      return shown.size() >= 4;
    })) << "the marquee did not cycle: "
        << step;
    e2e::ProgramUnderTest::PressRealKeys({VK_CONTROL, VK_RETURN});
    EXPECT_TRUE(Eventually([&] { return Winners() == before + winners; }, 30000)) << step;
    EXPECT_TRUE(Eventually([&] { return Enabled(kLevel); })) << "the run did not end: " << step;
    EXPECT_EQ(program_.WaitForAnswer(screen_, std::string("text\t") + kCount, "1"), "1") << step;
    Check(step);
  }
  // A function key opens a window over the draw screen; the window is checked and closed
  // again with Esc.
  void VisitWithKey(WORD key, const char* caption) {
    ASSERT_TRUE(KeyboardIn(screen_)) << caption;
    e2e::ProgramUnderTest::PressRealKeys({key});
    HWND window = program_.WaitForWindow(caption);
    ASSERT_NE(window, nullptr) << caption;
    ASSERT_TRUE(KeyboardIn(window)) << caption;
    Check(std::string("opening \"") + caption + "\"");
    if (std::string(caption) == kDataWindow) VisitEveryPage(window);
    e2e::ProgramUnderTest::PressRealKeys({VK_ESCAPE});
    ASSERT_TRUE(program_.WaitForWindowGone(window)) << caption;
    Check(std::string("closing \"") + caption + "\"");
  }
  // A real click on each tab of the data window shows its page.
  void VisitEveryPage(HWND data) {
    HWND tabs = program_.Find(data, "选择夹1");
    for (int page = 1; page < 6; ++page) {
      const std::optional<RECT> tab = e2e::ProgramUnderTest::TabRect(tabs, page);
      ASSERT_TRUE(tab) << page;
      program_.ClickAt(tabs, (tab->left + tab->right) / 2, (tab->top + tab->bottom) / 2);
      ASSERT_TRUE(Eventually([&] {
        return Ask(data, std::string("state\t") + kPageControls[page]).substr(0, 1) == "1";
      })) << "page "
          << page;
      Check("a click on tab " + std::to_string(page) + " of the data window");
    }
  }
};

TEST(PartyE2e, AnEveningOfDrawsLeavesTheScreenAsTheModelHoldsIt) {
  PartySession s;
  s.StartLoggedIn(30);
  if (::testing::Test::HasFatalFailure()) return;
  s.Check("the login");

  s.TypeInto(kLevel, "一等奖");
  s.TypeInto("组合框_所中奖品奖金", "笔记本电脑");
  s.TypeInto("组合框_抽奖嘉宾", "王总");
  if (::testing::Test::HasFatalFailure()) return;
  s.Check("filling in the round");
  for (int draw = 1; draw <= 3; ++draw) {
    s.Draw(1, "single draw " + std::to_string(draw));
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(s.Ask(s.screen_, "text\t透明标签_本次抽奖累计人数"), "3");

  // The number of winners: the operator selects the box's text and types over it.
  const RECT count = s.Placement(s.screen_, kCount);
  s.program_.ClickAt(s.screen_, count.left + 4, (count.top + count.bottom) / 2);
  ASSERT_TRUE(s.Eventually([&] { return s.Ask(s.screen_, "focus") == kCount; }))
      << "a click at the left end of the count box does not reach its edit";
  e2e::ProgramUnderTest::PressRealKeys({VK_END});
  e2e::ProgramUnderTest::PressRealKeys({VK_SHIFT, VK_HOME});
  e2e::ProgramUnderTest::TypeRealText("3");
  ASSERT_EQ(s.program_.WaitForAnswer(s.screen_, std::string("text\t") + kCount, "3"), "3");
  s.Check("typing 3 winners");
  s.Draw(3, "a run of three");
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(s.Ask(s.screen_, "text\t透明标签_本次抽奖累计人数"), "6");
  EXPECT_EQ(s.Ask(s.screen_, "rows\t高级表格_所有中奖人员信息表格"), "7");

  const std::string normal = s.Ask(s.screen_, std::string("geometry\t") + kRoundPanel);
  e2e::ProgramUnderTest::PressRealKeys({VK_F5});
  EXPECT_NE(s.program_.WaitForAnswerThat(s.screen_, std::string("geometry\t") + kRoundPanel,
                                         [&](const std::string& g) { return g != normal; }),
            normal);
  s.Check("F5 enlarging the round list");
  e2e::ProgramUnderTest::PressRealKeys({VK_F5});
  EXPECT_EQ(s.program_.WaitForAnswer(s.screen_, std::string("geometry\t") + kRoundPanel, normal),
            normal);
  s.Check("F5 restoring the round list");

  s.VisitWithKey(VK_F2, kDataWindow);
  s.VisitWithKey(VK_F3, "字体设置");
  s.VisitWithKey(VK_F4, "底图设置");
  s.VisitWithKey(VK_F1, "快捷键说明");
  if (::testing::Test::HasFatalFailure()) return;

  // The close box ends the evening; the next start shows the six winners again.
  s.Check("the last window closed");
  ASSERT_TRUE(e2e::ProgramUnderTest::ClickCloseBox(s.screen_));
  ASSERT_EQ(s.program_.WaitForExit(), 0u);
  s.program_.Start();
  s.screen_ = s.program_.LogIn("pw", e2e::DrawScreenSession::kCaption);
  ASSERT_NE(s.screen_, nullptr);
  EXPECT_EQ(s.program_.WaitForAnswer(s.screen_, "rows\t高级表格_所有中奖人员信息表格", "7"), "7");
  s.Check("the restart");
  s.End();
}

}  // namespace
