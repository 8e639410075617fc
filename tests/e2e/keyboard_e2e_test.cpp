// The operator's keyboard under Wine, with real input only: keys go to whatever holds the
// system's focus and the close box is clicked with the real mouse. Every window that a function
// key opens takes the keyboard and gives it back when it closes, so that Ctrl+Enter starts and
// stops the next draw; the program's idea of the focus is the system's; a message box belongs to
// the window that shows it; and the keys work without a database.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "e2e/draw_screen_session.h"
#include "e2e/driver.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace {

constexpr char kLevel[] = "组合框_奖项等级";
constexpr char kSlider[] = "滑块条_连续抽奖时间间隔设置";
constexpr char kOpenFailed[] =
    "连接数据库失败，请检查程序运行目录是否含有数据库文件且文件名正确，谢谢";

class KeyboardSession : public e2e::DrawScreenSession {
 public:
  std::string Ask(HWND window, const std::string& question) {
    return program_.Ask(window, question);
  }
  // The control of the window that holds the system's focus, by the window's answer to "find"
  // (a combo box's edit counts as the combo box); the empty text for the window itself or
  // when the focus is elsewhere.
  std::string ModelFocus(HWND window) { return Ask(window, "focus"); }
  bool SystemFocusIsOn(HWND window, const std::string& control) {
    HWND focus = e2e::ProgramUnderTest::SystemFocus(window);
    if (control.empty()) return focus == window;
    HWND handle = program_.Find(window, control);
    return handle && (focus == handle || IsChild(handle, focus));
  }
  // Waits until the window is the foreground window, a control of it (the expected one, when
  // one is named) has the keyboard, and the program's record of the focus names that same
  // control; returns the control's name.
  std::string WaitForKeyboardIn(HWND window, const std::string& expected = {}) {
    std::string focused;
    const bool settled = Eventually([&] {
      focused = ModelFocus(window);
      return GetForegroundWindow() == window && !focused.empty() &&
             (expected.empty() || focused == expected) && SystemFocusIsOn(window, focused);
    });
    EXPECT_TRUE(settled) << "foreground " << (GetForegroundWindow() == window) << ", the program "
                         << "thinks '" << focused << "', the system agrees "
                         << SystemFocusIsOn(window, focused);
    return focused;
  }
  // Waits until the message box is the foreground window and a button of it has the
  // keyboard, so that a real Enter goes to the box.
  bool KeyboardInBox(HWND box) {
    return Eventually([&] {
      HWND focus = e2e::ProgramUnderTest::SystemFocus(box);
      return GetForegroundWindow() == box && focus && IsChild(box, focus);
    });
  }
  // A real key that opens a window: the window once it has the keyboard, or nullptr.
  HWND OpenWithKey(int key, const char* caption) {
    program_.PressRealKey(key);
    HWND window = program_.WaitForWindow(caption);
    if (window) WaitForKeyboardIn(window);
    return window;
  }

  // The program with 30 participants, set to open its help window at start, logged in up
  // to the draw screen; the help window that opened with it.
  HWND StartWithHelpOpen() {
    EXPECT_TRUE(program_.MakeDatabase("pw", "星光电子", "2026年会", 30));
    {
      std::ofstream settings(std::filesystem::path(program_.Directory()) / L"ztsz.qvd",
                             std::ios::binary);
      settings << platform::Utf8ToGbk("[程序启动后设置]\r\n是否快捷键说明=真\r\n");
    }
    program_.Start();
    screen_ = program_.LogIn("pw", kCaption);
    EXPECT_NE(screen_, nullptr);
    return screen_ ? program_.WaitForWindow("快捷键说明") : nullptr;
  }

  // A point of the draw screen where only the background picture lies: outside the panels
  // and the large labels.
  POINT FreeBackgroundPoint() {
    constexpr const char* kCovering[] = {"外形框_抽奖信息显示", "外形框_中奖人员临时表",
                                         "外形框_抽奖信息录入", "外形框_所有中奖人员信息外形框",
                                         "外形框_本次抽奖累计", "外形框_多抽间隔时间",
                                         "外形框_控制按钮",     "透明标签_标题1",
                                         "透明标签_标题2",      "透明标签_部门姓名",
                                         "透明标签_跑马标签"};
    const auto rectOf = [&](const char* name) {
      std::istringstream fields(Ask(screen_, std::string("geometry\t") + name));
      int left = 0, top = 0, width = 0, height = 0;
      fields >> left >> top >> width >> height;
      return RECT{left, top, left + width, top + height};
    };
    std::vector<RECT> covered;
    for (const char* name : kCovering) covered.push_back(rectOf(name));
    const RECT background = rectOf("动画框_底图");
    for (int y = background.top + 10; y < background.bottom; y += 10) {
      for (int x = background.left + 10; x < background.right; x += 10) {
        const POINT at{x, y};
        if (std::none_of(covered.begin(), covered.end(),
                         [&](const RECT& r) { return PtInRect(&r, at); })) {
          return at;
        }
      }
    }
    ADD_FAILURE() << "no free place on the background";
    return {};
  }
};

struct FunctionKeyWindow {
  WORD key;
  const char* caption;
};

void PrintTo(const FunctionKeyWindow& window, std::ostream* out) { *out << window.caption; }

class FunctionKeyE2e : public ::testing::TestWithParam<FunctionKeyWindow> {};

// Opened by its key and closed once by Esc and once by its close box: each time the window
// takes the keyboard, and the draw screen has it back afterwards on the control that had it,
// so that a real Ctrl+Enter starts and stops a draw.
TEST_P(FunctionKeyE2e, TheWindowTakesTheKeyboardAndGivesItBackForTheNextDraw) {
  KeyboardSession s;
  s.StartLoggedIn(30);
  if (::testing::Test::HasFatalFailure()) return;
  s.FillRoundInputs();
  // Typing the round's inputs leaves the keyboard on the last of them, the guest combo; every
  // toggle of a draw gives it the slider.
  std::string before = "组合框_抽奖嘉宾";
  for (const char* closing : {"Esc", "the close box"}) {
    SCOPED_TRACE(closing);
    ASSERT_EQ(s.WaitForKeyboardIn(s.screen_, before), before);
    HWND window = s.OpenWithKey(GetParam().key, GetParam().caption);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsWindowEnabled(s.screen_)) << "the draw screen waits below";
    if (std::string(closing) == "Esc") {
      s.program_.PressRealKey(VK_ESCAPE);
    } else {
      ASSERT_TRUE(e2e::ProgramUnderTest::ClickCloseBox(window));
    }
    ASSERT_TRUE(s.program_.WaitForWindowGone(window));
    EXPECT_EQ(s.WaitForKeyboardIn(s.screen_, before), before);
    s.DrawOnceWithCtrlEnter(std::string("after closing it with ") + closing);
    if (::testing::Test::HasFatalFailure()) return;
    before = kSlider;
  }
  s.End();
}

INSTANTIATE_TEST_SUITE_P(Windows, FunctionKeyE2e,
                         ::testing::Values(FunctionKeyWindow{VK_F1, "快捷键说明"},
                                           FunctionKeyWindow{VK_F2, "各项基础数据预设及管理"},
                                           FunctionKeyWindow{VK_F3, "字体设置"},
                                           FunctionKeyWindow{VK_F4, "底图设置"}),
                         [](const auto& info) {
                           return "F" + std::to_string(info.param.key - VK_F1 + 1);
                         });

TEST(KeyboardE2e, TheArrowKeysCtrlTabAndF5WorkAfterTheDataWindow) {
  KeyboardSession s;
  s.StartLoggedIn(30);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(s.WaitForKeyboardIn(s.screen_, kLevel), kLevel);
  HWND data = s.OpenWithKey(VK_F2, "各项基础数据预设及管理");
  ASSERT_NE(data, nullptr);
  s.program_.PressRealKey(VK_ESCAPE);
  ASSERT_TRUE(s.program_.WaitForWindowGone(data));
  ASSERT_EQ(s.WaitForKeyboardIn(s.screen_, kLevel), kLevel);

  // The combo box with the keyboard keeps the arrow keys for itself.
  const auto position = [&] {
    return std::stoi(s.Ask(s.screen_, std::string("position\t") + kSlider));
  };
  const int start = position();
  s.program_.PressRealKey(VK_DOWN);
  EXPECT_NE(s.program_.WaitForAnswerThat(s.screen_, std::string("text\t") + kLevel,
                                         [](const std::string& text) { return !text.empty(); }),
            "")
      << "Down picks a prize level in the combo box";
  EXPECT_EQ(position(), start);

  // A left click on the background gives the slider the keyboard; the arrow keys then move it
  // by the dispatcher's 100 and the slider's own step.
  const POINT free = s.FreeBackgroundPoint();
  s.program_.ClickAt(s.screen_, free.x, free.y);
  ASSERT_EQ(s.WaitForKeyboardIn(s.screen_, kSlider), kSlider);
  s.program_.PressRealKey(VK_UP);
  ASSERT_TRUE(s.Eventually([&] { return position() <= start - 100; })) << "Up lengthens";
  const int lengthened = position();
  EXPECT_GE(lengthened, start - 101);
  s.program_.PressRealKey(VK_RIGHT);
  EXPECT_TRUE(s.Eventually([&] { return position() >= lengthened + 100; })) << "Right shortens";

  data = s.OpenWithKey(VK_F2, "各项基础数据预设及管理");
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(e2e::ProgramUnderTest::ClickCloseBox(data));
  ASSERT_TRUE(s.program_.WaitForWindowGone(data));
  ASSERT_EQ(s.WaitForKeyboardIn(s.screen_, kSlider), kSlider);
  s.program_.PressRealKeys({VK_CONTROL, VK_TAB});
  EXPECT_EQ(s.program_.WaitForAnswer(s.screen_, std::string("text\t") + kLevel, ""), "")
      << "Ctrl+Tab calls the next guest";
  EXPECT_EQ(s.Ask(s.screen_, "text\t透明标签_跑马标签"), "****");

  const std::string normal = s.Ask(s.screen_, "geometry\t外形框_中奖人员临时表");
  s.program_.PressRealKey(VK_F5);
  EXPECT_NE(s.program_.WaitForAnswerThat(s.screen_, "geometry\t外形框_中奖人员临时表",
                                         [&](const std::string& g) { return g != normal; }),
            normal)
      << "F5 enlarges the round list";
  s.program_.PressRealKey(VK_F5);
  EXPECT_EQ(s.program_.WaitForAnswer(s.screen_, "geometry\t外形框_中奖人员临时表", normal), normal);

  s.FillRoundInputs();
  s.DrawOnceWithCtrlEnter("after the data window");
  s.End();
}

// With the help window opened at start still open, the draw screen's messages belong to the
// draw screen, which takes no input while one is up.
TEST(KeyboardE2e, ADrawMessageBelongsToTheDrawScreenWhileTheHelpFromTheStartIsOpen) {
  KeyboardSession s;
  HWND help = s.StartWithHelpOpen();
  ASSERT_NE(help, nullptr);
  ASSERT_EQ(s.WaitForKeyboardIn(s.screen_, kLevel), kLevel);

  e2e::ProgramUnderTest::PressRealKeys({VK_CONTROL, VK_RETURN});
  auto box = s.program_.WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "温馨提示：");
  EXPECT_EQ(GetWindow(box->handle, GW_OWNER), s.screen_);
  EXPECT_FALSE(IsWindowEnabled(s.screen_)) << "the draw screen takes no input under its box";
  EXPECT_TRUE(s.Eventually([&] { return s.ModelFocus(s.screen_).empty(); }))
      << "the box has the keyboard, no control of the program";
  ASSERT_TRUE(s.KeyboardInBox(box->handle));
  s.program_.PressRealKey(VK_RETURN);
  ASSERT_TRUE(s.program_.WaitForNoMessageBox());
  EXPECT_EQ(s.WaitForKeyboardIn(s.screen_, kLevel), kLevel) << "the empty input has the keyboard";
  EXPECT_TRUE(IsWindowEnabled(s.screen_));
  s.End();
}

// The help window from the start stays open while the operator, on the draw screen, opens the
// help with F1 and closes it with Esc: the draw screen, whose key opened it, is the front window
// again with the keyboard, so that Ctrl+Enter starts and stops a draw.
TEST(KeyboardE2e, AfterF1AndEscTheDrawScreenHasTheKeyboardWhileTheHelpFromTheStartIsOpen) {
  KeyboardSession s;
  HWND atStart = s.StartWithHelpOpen();
  ASSERT_NE(atStart, nullptr);
  s.FillRoundInputs();

  const POINT free = s.FreeBackgroundPoint();
  POINT onScreen = free;
  ClientToScreen(s.screen_, &onScreen);
  RECT helpRect{};
  GetWindowRect(atStart, &helpRect);
  ASSERT_FALSE(PtInRect(&helpRect, onScreen)) << "the help window covers the free place";
  s.program_.ClickAt(s.screen_, free.x, free.y);
  ASSERT_EQ(s.WaitForKeyboardIn(s.screen_, kSlider), kSlider);
  s.program_.PressRealKey(VK_F1);
  HWND byKey = nullptr;
  ASSERT_TRUE(s.Eventually([&] {
    HWND front = GetForegroundWindow();
    wchar_t caption[32] = {};
    GetWindowTextW(front, caption, 32);
    if (front != atStart && platform::Narrow(caption) == "快捷键说明") byKey = front;
    return byKey != nullptr;
  })) << "F1 opened no second help window in front";
  EXPECT_TRUE(s.Eventually([&] { return !IsWindowEnabled(s.screen_); }))
      << "the draw screen waits below";
  s.WaitForKeyboardIn(byKey);
  s.program_.PressRealKey(VK_ESCAPE);
  ASSERT_TRUE(s.program_.WaitForWindowGone(byKey));

  EXPECT_EQ(s.WaitForKeyboardIn(s.screen_, kSlider), kSlider);
  EXPECT_NE(GetForegroundWindow(), atStart);
  EXPECT_TRUE(IsWindowVisible(atStart)) << "the help window from the start stays open";
  s.DrawOnceWithCtrlEnter("after F1 and Esc");
  EXPECT_EQ(s.program_.WaitForAnswer(s.screen_, "rows\t高级表格_所有中奖人员信息表格", "2"), "2");
  s.End();
}

// Without a database the draw screen still takes the keyboard after the failure message, and
// F1 opens the help window.
TEST(KeyboardE2e, F1WorksAfterTheNoDatabaseMessage) {
  KeyboardSession s;
  s.program_.Start();
  auto box = s.program_.WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, kOpenFailed);
  ASSERT_TRUE(s.KeyboardInBox(box->handle));
  s.program_.PressRealKey(VK_RETURN);
  ASSERT_TRUE(s.program_.WaitForNoMessageBox());
  s.screen_ = s.program_.WaitForWindow("");
  ASSERT_NE(s.screen_, nullptr);
  s.WaitForKeyboardIn(s.screen_);
  HWND help = s.OpenWithKey(VK_F1, "快捷键说明");
  ASSERT_NE(help, nullptr);
  s.program_.PressRealKey(VK_ESCAPE);
  ASSERT_TRUE(s.program_.WaitForWindowGone(help));
  s.WaitForKeyboardIn(s.screen_);
  s.End();
}

}  // namespace
