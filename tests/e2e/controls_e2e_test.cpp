// The draw screen's controls in the real program under Wine: every control sits where the
// model puts it, typing, clicks, keys and the mouse reach the model, grids show and scroll
// their rows, pictures that are no pictures do no harm, and painting repaints only what
// changed.
#include <gtest/gtest.h>
#include <windows.h>
// The common controls' messages need the declarations above.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/driver.h"
#include "e2e/skin_probe.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace {

constexpr char kCaption[] = "星光电子2026年会 —— Tamrel抽奖程序 V 5.77";
constexpr char kMarquee[] = "透明标签_跑马标签";
constexpr char kSlider[] = "滑块条_连续抽奖时间间隔设置";
constexpr char kWinnersGrid[] = "高级表格_所有中奖人员信息表格";

// An empty answer gives one empty field, so front() can be used on any result. Tabs next to each
// other and a tab at the end give empty fields too: "a\t\tb" has three.
std::vector<std::string> Fields(const std::string& answer) {
  std::vector<std::string> fields(1);
  for (char c : answer) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Position and size in client coordinates, the common form in which the model's answers, native
// windows and painted areas are compared.
struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Box&) const = default;
};

// Lets a failed comparison print readable numbers, such as "173,0 80x30".
std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << box.left << "," << box.top << " " << box.width << "x" << box.height;
}

// An answer with fewer than four fields gives a box of zeros. Fields that are no numbers make stoi
// throw.
Box BoxOf(const std::string& answer) {
  const std::vector<std::string> f = Fields(answer);
  if (f.size() < 4) return {};
  return {std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3])};
}

// A child window's rectangle in its top-level window's client area.
Box WindowBox(HWND screen, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // The rectangle is passed as two points, its top left and bottom right corners, and moved from
  // screen to client coordinates in one call. With the client area starting at 0,23, a child at
  // 100,123 on the screen comes out at 100,100.
  MapWindowPoints(nullptr, screen, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::string WindowText(HWND handle) {
  wchar_t text[256] = {};
  // The message is sent because GetWindowText does not fetch the text of a control in another
  // process. The buffer holds 255 characters and the closing zero; longer text is cut.
  SendMessageW(handle, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return platform::Narrow(text);
}

// The program's record of one paint; the count tells a new paint from one already seen.
struct Paint {
  long long count = 0;
  long long microseconds = 0;
  Box area;
};

// An incomplete answer counts as no paint at all, so a wait for a higher count simply goes on.
Paint PaintOf(const std::string& answer) {
  const std::vector<std::string> f = Fields(answer);
  if (f.size() < 6) return {};
  return {std::stoll(f[0]),
          std::stoll(f[1]),
          {std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5])}};
}

class DrawScreenE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_.MakeDatabase("demo", "星光电子", "2026年会", 200));
    BeforeStart();
    if (HasFatalFailure()) return;
    // The pointer rests on the screen's corner, over no control, so no hover gets painted.
    SetCursorPos(0, 0);
    program_.Start();
    HWND login = program_.WaitForWindow("系统登陆");
    ASSERT_NE(login, nullptr);
    HWND password = program_.Find(login, "编辑框_密码");
    ASSERT_NE(password, nullptr);
    ASSERT_TRUE(program_.Type(password, "demo"));
    ASSERT_TRUE(program_.PressKey(password, VK_RETURN));
    screen_ = program_.WaitForWindow(kCaption);
    ASSERT_NE(screen_, nullptr);
    // The maximised screen has been laid out and painted once.
    ASSERT_GE(
        PaintOf(WaitFor("paint", [](const std::string& a) { return PaintOf(a).count > 0; })).count,
        1);
  }

  void TearDown() override {
    // Also runs when SetUp failed half way; there is no screen to close then.
    if (screen_) program_.CloseWindow(screen_);
    program_.WaitForExit();
  }

  virtual void BeforeStart() {}

  std::string Ask(const std::string& question) { return program_.Ask(screen_, question); }
  std::string WaitFor(const std::string& question,
                      const std::function<bool(const std::string&)>& condition) {
    return program_.WaitForAnswerThat(screen_, question, condition);
  }
  std::string WaitForAnswer(const std::string& question, const std::string& expected) {
    return program_.WaitForAnswer(screen_, question, expected);
  }
  HWND Find(const std::string& name) { return program_.Find(screen_, name); }
  Box Geometry(const std::string& name) { return BoxOf(Ask("geometry\t" + name)); }
  // The offsets count from the control's top left corner. Its place is asked for on each call, so
  // a changed layout does not spoil the click.
  void ClickInside(const std::string& name, int dx, int dy) {
    const Box box = Geometry(name);
    program_.ClickAt(screen_, box.left + dx, box.top + dy);
  }
  Paint LastPaint() { return PaintOf(Ask("paint")); }
  // Waits for the next paint of the screen's surface after `before`.
  Paint NextPaint(const Paint& before) {
    // Waits for a higher count, not for exactly one more, so a test that expects a single paint
    // has to check that itself.
    return PaintOf(
        WaitFor("paint", [&](const std::string& a) { return PaintOf(a).count > before.count; }));
  }

  e2e::ProgramUnderTest program_;
  HWND screen_ = nullptr;
};

// The test build of the program, which also takes the driver's measuring writes.
class DrawScreenWithWritesE2e : public DrawScreenE2e {
 protected:
  void BeforeStart() override {
    ASSERT_TRUE(e2e::ReplaceProgram(program_, e2e::BesideSuite(L"PrizeDrawWithWrites.exe")));
  }
};

TEST_F(DrawScreenE2e, ChildWindowsSitWhereTheModelPlacesThemInsideTheirPanels) {
  // Name, and whether the window keeps the model's whole size (a combo box's field height is
  // its own; the count box gives the right end of its width to its spinner).
  const struct {
    const char* name;
    bool wholeSize;
  } children[] = {
      {"组合框_奖项等级", false},
      {"单选框_奖品", true},
      {"单选框_现金", true},
      {"组合框_所中奖品奖金", false},
      {"编辑框_抽奖人数", false},
      {"组合框_抽奖嘉宾", false},
      {"高级表格_中奖人员临时表", true},
      {kWinnersGrid, true},
      {"标签4", true},
      {kSlider, true},
      {"编辑框_连续抽奖时间间隔设置", true},
      {"按钮_连续抽奖时间间隔设置", true},
  };
  for (const auto& child : children) {
    // Names the control in a failure message, which would otherwise show only the numbers.
    SCOPED_TRACE(child.name);
    HWND handle = Find(child.name);
    ASSERT_NE(handle, nullptr);
    // The top-level window is the parent even for a control inside a panel, so its native position
    // is already relative to the whole client area.
    EXPECT_EQ(GetParent(handle), screen_);
    EXPECT_TRUE(IsWindowVisible(handle));
    const Box model = Geometry(child.name);
    const Box shown = WindowBox(screen_, handle);
    EXPECT_EQ(shown.left, model.left);
    EXPECT_EQ(shown.top, model.top);
    // For the others only the corner is compared.
    if (child.wholeSize) {
      EXPECT_EQ(shown, model);
    }
  }
  HWND hidden = Find("按钮_调试输出");
  ASSERT_NE(hidden, nullptr);
  // The hidden button does have a native window; it is just not visible.
  EXPECT_FALSE(IsWindowVisible(hidden));
  EXPECT_EQ(Ask("state\t按钮_调试输出"), "0\t1\t0");

  // Controls inside panels are placed at the sum of their parents' offsets.
  const struct {
    const char* name;
    const char* parent;
    int left;
    int top;
  } nested[] = {
      {"超级按钮_开始停止", "外形框_控制按钮", 173, 0},
      {"透明标签4", "外形框_抽奖信息显示", 45, 55},
      {"组合框_奖项等级", "外形框_抽奖信息录入", 99, 6},
      {kWinnersGrid, "外形框_所有中奖人员信息外形框", 43, 2},
      {kSlider, "外形框_多抽间隔时间", 2 - 4, -6 + 18},
  };
  for (const auto& control : nested) {
    SCOPED_TRACE(control.name);
    // With the control buttons' panel at 300,400 the start and stop button must be at 473,400.
    // Both places come from the model, so this checks the sum and not the native windows.
    const Box parent = Geometry(control.parent);
    const Box child = Geometry(control.name);
    EXPECT_EQ(child.left, parent.left + control.left);
    EXPECT_EQ(child.top, parent.top + control.top);
  }
  // The windowless controls answer with the window that takes their input.
  EXPECT_EQ(Find(kMarquee), screen_);
}

TEST_F(DrawScreenE2e, AComboBoxTakesTypedTextAndAChosenItemAndItsFocusReachesTheModel) {
  const char kGuests[] = "组合框_抽奖嘉宾";
  HWND combo = Find(kGuests);
  ASSERT_NE(combo, nullptr);
  HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  const std::vector<std::string> items = Fields(Ask(std::string("items\t") + kGuests));
  ASSERT_FALSE(items.front().empty()) << "the demo database has guests";

  ClickInside(kGuests, 20, 10);
  EXPECT_EQ(WaitForAnswer("focus", kGuests), kGuests);
  EXPECT_TRUE(program_.TypeCharacters(edit, "张总经理"));
  EXPECT_EQ(WaitForAnswer(std::string("text\t") + kGuests, "张总经理"), "张总经理");
  EXPECT_EQ(Ask(std::string("selected\t") + kGuests), "-1");

  // Down in the closed box chooses the first item: the model takes its index and text.
  EXPECT_TRUE(program_.PressKey(edit, VK_DOWN));
  EXPECT_EQ(WaitForAnswer(std::string("selected\t") + kGuests, "0"), "0");
  EXPECT_EQ(Ask(std::string("text\t") + kGuests), items.front());
  EXPECT_EQ(WindowText(combo), items.front());
}

TEST_F(DrawScreenE2e, AClickOnARadioButtonSwitchesThePairInTheModelAndOnScreen) {
  HWND prize = Find("单选框_奖品");
  HWND cash = Find("单选框_现金");
  ASSERT_NE(prize, nullptr);
  ASSERT_NE(cash, nullptr);
  const struct {
    HWND clicked;
    const char* prizeChecked;
    const char* cashChecked;
  } steps[] = {{cash, "0", "1"}, {prize, "1", "0"}, {prize, "1", "0"}};
  // The third step clicks the button that is already on, which must stay on and not be toggled.
  for (const auto& step : steps) {
    program_.Click(step.clicked);
    // The wait lets the click arrive; after it the other button's answer is read only once.
    EXPECT_EQ(WaitForAnswer("checked\t单选框_现金", step.cashChecked), step.cashChecked);
    EXPECT_EQ(Ask("checked\t单选框_奖品"), step.prizeChecked);
    const auto state = [](HWND radio) {
      return SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
    };
    EXPECT_STREQ(state(cash), step.cashChecked);
    EXPECT_STREQ(state(prize), step.prizeChecked);
  }
}

// A click with the mouse on either kind, also on the one already checked, empties the award
// the operator typed, in the model and in the box on the screen, and lists that kind.
TEST_F(DrawScreenE2e, AClickOnAnAwardKindEmptiesTheAwardInTheModelAndOnScreen) {
  const char kAward[] = "组合框_所中奖品奖金";
  HWND combo = Find(kAward);
  ASSERT_NE(combo, nullptr);
  HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  const std::string prizes = Ask(std::string("items\t") + kAward);
  for (const char* radio : {"单选框_现金", "单选框_现金", "单选框_奖品", "单选框_奖品"}) {
    SCOPED_TRACE(radio);
    ClickInside(kAward, 20, 10);
    EXPECT_TRUE(program_.TypeCharacters(edit, "笔记本电脑"));
    ASSERT_EQ(WaitForAnswer(std::string("text\t") + kAward, "笔记本电脑"), "笔记本电脑");
    ClickInside(radio, 8, Geometry(radio).height / 2);
    EXPECT_EQ(WaitForAnswer(std::string("checked\t") + radio, "1"), "1");
    EXPECT_EQ(WaitForAnswer(std::string("text\t") + kAward, ""), "");
    EXPECT_EQ(WindowText(combo), "");
    EXPECT_EQ(WindowText(edit), "");
    const std::string items = Ask(std::string("items\t") + kAward);
    if (std::string(radio) == "单选框_奖品") {
      EXPECT_EQ(items, prizes);
    } else {
      EXPECT_NE(items, prizes);
    }
  }
}

TEST_F(DrawScreenE2e, TheSliderMovesByItsKeysAndTheModelFollowsAndItFollowsTheModel) {
  HWND slider = Find(kSlider);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(Ask(std::string("position\t") + kSlider), "7000");
  EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 7000);
  // A click on the background gives the slider the keyboard.
  program_.ClickAt(screen_, 5, 5);
  ASSERT_TRUE(e2e::ProgramUnderTest::WaitForKeyboard(slider));
  // The interval is 8000 ms less the position: the user's move reaches the program's handler.
  const struct {
    int key;
    const char* position;
    const char* interval;
  } moves[] = {{VK_HOME, "0", "8000"}, {VK_END, "7000", "1000"}};
  for (const auto& move : moves) {
    EXPECT_TRUE(program_.PressKey(slider, move.key));
    EXPECT_EQ(WaitForAnswer(std::string("position\t") + kSlider, move.position), move.position);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), std::stoi(move.position));
    EXPECT_EQ(WaitForAnswer("text\t编辑框_连续抽奖时间间隔设置", move.interval), move.interval);
  }
}

TEST_F(DrawScreenWithWritesE2e,
       AGridShowsItsCellsAndTwentyThousandRowsScrollWithTheKeysAndTheMouse) {
  HWND grid = Find(kWinnersGrid);
  ASSERT_NE(grid, nullptr);
  const std::string name = kWinnersGrid;
  EXPECT_EQ(Ask("columns\t" + name), "14");
  EXPECT_EQ(Ask("rows\t" + name), "1");
  EXPECT_EQ(Ask("cell\t" + name + "\t0\t2"), "幸运号");
  EXPECT_EQ(Ask("width\t" + name + "\t1"), "0");
  // Thirty million cells would hold the program for seconds: refused.
  EXPECT_EQ(Ask("fillgrid\t" + name + "\t100000\t300"), "");
  EXPECT_EQ(Ask("rows\t" + name), "1");

  const std::string filled = Ask("fillgrid\t" + name + "\t20001\t14");
  std::printf("[ measure  ] 20000 rows of 14 cells into the grid: %s us\n", filled.c_str());
  EXPECT_EQ(Ask("rows\t" + name), "20001");
  EXPECT_EQ(Ask("cell\t" + name + "\t20000\t13"), "20000,13");
  const int pageRows = std::stoi(Fields(
      WaitFor("view\t" + name, [](const std::string& a) { return Fields(a).size() == 2; }))[1]);
  ASSERT_GT(pageRows, 2);

  // A click on the first column of the first row gives the grid the keyboard.
  ClickInside(name, 30, 30);
  EXPECT_EQ(WaitForAnswer("cursor\t" + name, "1\t0"), "1\t0");
  ASSERT_TRUE(e2e::ProgramUnderTest::WaitForKeyboard(grid));
  // Key, the cursor row it gives, and the first row in view then.
  const struct {
    int key;
    int row;
    int firstInView;
  } keys[] = {
      {VK_END, 20000, 20001 - pageRows}, {VK_HOME, 1, 1},  {VK_NEXT, 1 + pageRows, 2},
      {VK_DOWN, 2 + pageRows, 3},        {VK_PRIOR, 2, 2},
  };
  for (const auto& step : keys) {
    SCOPED_TRACE(step.key);
    EXPECT_TRUE(program_.PressKey(grid, step.key));
    const std::string cursor = std::to_string(step.row) + "\t0";
    EXPECT_EQ(WaitForAnswer("cursor\t" + name, cursor), cursor);
    const std::string view = std::to_string(step.firstInView) + "\t" + std::to_string(pageRows);
    EXPECT_EQ(WaitForAnswer("view\t" + name, view), view);
  }

  // A click on the second column of the first row in view puts the cursor there.
  const int firstInView = std::stoi(Fields(Ask("view\t" + name))[0]);
  ClickInside(name, 60 + 30, 30);
  EXPECT_EQ(WaitForAnswer("cursor\t" + name, std::to_string(firstInView) + "\t1"),
            std::to_string(firstInView) + "\t1");
  EXPECT_EQ(Ask("focus"), name);
}

TEST_F(DrawScreenWithWritesE2e,
       ADoubleClickOnTheWinnersListOpensThePopupMenuAndItsChoiceIsCarriedOut) {
  const std::string name = kWinnersGrid;
  Ask("fillgrid\t" + name + "\t6\t14");
  ASSERT_EQ(Ask("rows\t" + name), "6");
  const Box box = Geometry(name);
  program_.DoubleClickAt(screen_, box.left + 90, box.top + 30);
  ASSERT_NE(program_.WaitForPopupMenu(), nullptr);
  EXPECT_EQ(Ask("cursor\t" + name), "1\t1");
  // The first item forfeits the current row's winner.
  program_.PressRealKey(VK_DOWN);
  program_.PressRealKey(VK_RETURN);
  EXPECT_TRUE(program_.WaitForNoPopupMenu());
  EXPECT_EQ(WaitForAnswer("cell\t" + name + "\t1\t13", "是"), "是");

  program_.DoubleClickAt(screen_, box.left + 90, box.top + 30);
  ASSERT_NE(program_.WaitForPopupMenu(), nullptr);
  program_.PressRealKey(VK_ESCAPE);
  EXPECT_TRUE(program_.WaitForNoPopupMenu());
  EXPECT_EQ(Ask("cell\t" + name + "\t1\t13"), "是");
}

TEST_F(DrawScreenWithWritesE2e, APictureButtonShowsHoverAndPressAndClicksOnlyWhenReleasedOverIt) {
  const char kNext[] = "超级按钮_有请下一位领导";
  const Box button = Geometry(kNext);
  const std::string normal = Ask(std::string("picture\t") + kNext);
  ASSERT_NE(normal, "0");
  const auto changedFrom = [&](const std::string& before) {
    return WaitFor(std::string("picture\t") + kNext,
                   [&](const std::string& a) { return a != before; });
  };

  Ask(std::string("settext\t") + kMarquee + "\t12345");
  program_.MoveMouseTo(screen_, button.left + button.width / 2, button.top + button.height / 2);
  const std::string highlight = changedFrom(normal);
  EXPECT_NE(highlight, normal);
  program_.LeftButton(true);
  const std::string pressed = changedFrom(highlight);
  EXPECT_NE(pressed, highlight);
  EXPECT_EQ(Ask(std::string("text\t") + kMarquee), "12345") << "no click while held down";
  program_.LeftButton(false);
  // The click calls up the next guest, which puts the marquee back to its stars.
  EXPECT_EQ(WaitForAnswer(std::string("text\t") + kMarquee, "****"), "****");
  EXPECT_EQ(changedFrom(pressed), highlight);

  // Pressed, then let go outside: no click, and the button is back to normal.
  Ask(std::string("settext\t") + kMarquee + "\t12345");
  program_.LeftButton(true);
  EXPECT_EQ(changedFrom(highlight), pressed);
  program_.MoveMouseTo(screen_, 5, 5);
  EXPECT_EQ(changedFrom(pressed), normal);
  program_.LeftButton(false);
  EXPECT_EQ(WaitForAnswer("focus", kSlider), kSlider);
  EXPECT_EQ(Ask(std::string("text\t") + kMarquee), "12345");
}

TEST_F(DrawScreenE2e, AClickOnTheBackgroundHandsTheFocusFromAComboBoxToTheSlider) {
  // The focus is put on the combo box first, so that its arrival at the slider is a real change.
  ClickInside("组合框_奖项等级", 20, 10);
  EXPECT_EQ(WaitForAnswer("focus", "组合框_奖项等级"), "组合框_奖项等级");
  program_.ClickAt(screen_, 5, 5);
  EXPECT_EQ(WaitForAnswer("focus", kSlider), kSlider);
  GUITHREADINFO thread{};
  // The structure's size must be filled in before the call, or the call fails.
  thread.cbSize = sizeof thread;
  // GetFocus knows only the calling thread's windows, so the focus of the program's thread has to
  // be asked for this way.
  ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(screen_, nullptr), &thread));
  EXPECT_EQ(thread.hwndFocus, Find(kSlider));
}

TEST_F(DrawScreenWithWritesE2e, ALabelsTextChangeRepaintsOnlyTheLabelAndAResizeRepaintsOnce) {
  const Box marquee = Geometry(kMarquee);
  long long total = 0;
  long long most = 0;
  constexpr int kChanges = 20;
  for (int i = 0; i < kChanges; ++i) {
    const Paint before = LastPaint();
    Ask(std::string("settext\t") + kMarquee + "\t" + std::to_string(10000 + i * 7919));
    const Paint after = NextPaint(before);
    EXPECT_EQ(after.count, before.count + 1);
    EXPECT_EQ(after.area, marquee);
    total += after.microseconds;
    most = std::max(most, after.microseconds);
  }
  std::printf("[ measure  ] marquee text change: %lld us on average, %lld us at most\n",
              total / kChanges, most);
  EXPECT_LT(total / kChanges, 20000);

  RECT client{};
  // The restore box, then the maximise box in its place, clicked with the real mouse.
  for (const int command : {SC_RESTORE, SC_MAXIMIZE}) {
    const Paint before = LastPaint();
    ASSERT_TRUE(e2e::ProgramUnderTest::ClickMaximiseBox(screen_));
    const Paint resized = PaintOf(WaitFor("paint", [&](const std::string& a) {
      const Paint now = PaintOf(a);
      GetClientRect(screen_, &client);
      return now.count > before.count && now.area == Box{0, 0, client.right, client.bottom};
    }));
    EXPECT_EQ(resized.count, before.count + 1) << "one paint for the whole resize";
    EXPECT_EQ(IsZoomed(screen_) != FALSE, command == SC_MAXIMIZE);
    std::printf("[ measure  ] repaint after %s to %ldx%ld: %lld us\n",
                command == SC_RESTORE ? "restoring" : "maximising", client.right, client.bottom,
                resized.microseconds);
    // The next change is painted on its own: nothing of the resize was left to paint.
    Ask(std::string("settext\t") + kMarquee + "\t" + std::to_string(command));
    const Paint label = NextPaint(resized);
    EXPECT_EQ(label.count, resized.count + 1);
    EXPECT_EQ(label.area, Geometry(kMarquee));
  }
}

TEST_F(DrawScreenE2e, TheShippedProgramRefusesTheDriversWritesAndBoundsTheNumbersOfAQuestion) {
  const std::string grid = kWinnersGrid;
  const std::string marquee = Ask(std::string("text\t") + kMarquee);
  ASSERT_FALSE(marquee.empty());
  EXPECT_EQ(Ask(std::string("settext\t") + kMarquee + "\t12345"), "");
  EXPECT_EQ(Ask("fillgrid\t" + grid + "\t100000\t300"), "");
  EXPECT_EQ(Ask(std::string("text\t") + kMarquee), marquee);
  EXPECT_EQ(Ask("rows\t" + grid), "1");
  EXPECT_EQ(Ask("columns\t" + grid), "14");
  EXPECT_EQ(Ask("cell\t" + grid + "\t0\t2"), "幸运号");
  // 2^32 + 2 is no column 2, nor 2^32 row 0.
  EXPECT_EQ(Ask("cell\t" + grid + "\t0\t4294967298"), "");
  EXPECT_EQ(Ask("cell\t" + grid + "\t4294967296\t2"), "");
}

// The background picture named in the settings file holds bytes that are no picture.
class BrokenBackgroundE2e : public DrawScreenWithWritesE2e,
                            public ::testing::WithParamInterface<std::string> {
 protected:
  void BeforeStart() override {
    DrawScreenWithWritesE2e::BeforeStart();
    const std::filesystem::path picture = program_.Directory() + L"\\broken.jpg";
    std::ofstream(picture, std::ios::binary) << GetParam();
    const std::string settings =
        "[标题及背景底图设置]\r\n背景底图路径=" + platform::Narrow(picture.wstring()) + "\r\n";
    std::ofstream(std::filesystem::path(program_.Directory() + L"\\ztsz.qvd"), std::ios::binary)
        << platform::Utf8ToGbk(settings);
  }
};

TEST_P(BrokenBackgroundE2e, TheScreenIsPaintedWithoutThePictureAndGoesOnWorking) {
  // The program reports the size of the whole file, 34 for the text sample, so the bytes did
  // arrive and only the decoding can fail.
  EXPECT_EQ(Ask("picture\t动画框_底图"), std::to_string(GetParam().size()));
  const Paint before = LastPaint();
  Ask(std::string("settext\t") + kMarquee + "\t4321");
  // Any later paint will do here; the point is that painting goes on, not how often.
  EXPECT_GT(NextPaint(before).count, before.count);
  EXPECT_EQ(Ask(std::string("text\t") + kMarquee), "4321");
}

// The binary samples state their lengths because they contain zero bytes. Without the 13, the JPEG
// sample would end at its first zero and be only four bytes long.
INSTANTIATE_TEST_SUITE_P(
    NoPicture, BrokenBackgroundE2e,
    ::testing::Values(std::string("this is a text file, not a picture"),
                      // A JPEG that ends inside its header.
                      std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01", 13),
                      // A GIF that claims 65535 x 65535 pixels and stops.
                      std::string("GIF89a\xFF\xFF\xFF\xFF\x80\x00\x00", 13),
                      // A PNG signature with a broken first chunk.
                      std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\xff\xff", 18)));

}  // namespace
