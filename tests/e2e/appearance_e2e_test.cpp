// The appearance windows under Wine: F3 changes a title size that the screen and ztsz.qvd
// follow, F4 applies and stores 中国大红, F1 shows the help whose check box makes the next
// start open it beside the draw screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/draw_screen_session.h"
#include "e2e/driver.h"
#include "e2e/skin_probe.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace {

class AppearanceSession : public e2e::DrawScreenSession {
 public:
  std::filesystem::path SettingsPath() const {
    return std::filesystem::path(program_.Directory()) / L"ztsz.qvd";
  }
  void WriteSettings(const std::string& utf8) {
    std::ofstream(SettingsPath(), std::ios::binary) << platform::Utf8ToGbk(utf8);
  }
  std::string Settings() {
    std::ifstream in(SettingsPath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return platform::GbkToUtf8(bytes.str());
  }
  // A function key as the draw screen's focused control receives it; the window it opens.
  HWND PressOnScreen(int key, const char* caption) {
    std::string focused;
    EXPECT_TRUE(Eventually([&] { return !(focused = program_.Ask(screen_, "focus")).empty(); }));
    program_.PressKey(program_.Find(screen_, focused), key);
    return program_.WaitForWindow(caption);
  }
  std::string Ask(HWND window, const std::string& verb, const char* name) {
    return program_.Ask(window, verb + "\t" + name);
  }
  void CloseWithEsc(HWND window, const char* control) {
    program_.PressKey(program_.Find(window, control), VK_ESCAPE);
    EXPECT_TRUE(program_.WaitForWindowGone(window));
  }
  // Waits until the middle of the window is its own, so that nothing covers it.
  bool OnTop(HWND window) {
    return Eventually([&] { return IsWindowVisible(window) && RootAtMiddle(window) == window; });
  }
  std::string Where(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    std::ostringstream where;
    where << "shown " << IsWindowVisible(window) << " at " << frame.left << "," << frame.top
          << "; its middle belongs to "
          << (RootAtMiddle(window) == screen_ ? "the draw screen" : "another window")
          << "; owned by the draw screen " << (GetWindow(window, GW_OWNER) == screen_);
    return where.str();
  }
  static HWND RootAtMiddle(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const POINT middle{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    return GetAncestor(WindowFromPoint(middle), GA_ROOT);
  }
};

TEST(AppearanceE2e, F3ChangesTheTitleSizeOnTheScreenAndInTheSettingsFile) {
  AppearanceSession s;
  s.StartLoggedIn(5);
  if (::testing::Test::HasFatalFailure()) return;
  HWND fonts = s.PressOnScreen(VK_F3, "字体设置");
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(s.Ask(fonts, "text", "编辑框_标题"), "36");
  s.program_.Type(s.program_.Find(fonts, "编辑框_标题"), "48");
  EXPECT_EQ(s.program_.WaitForAnswer(fonts, "position\t滑块条_标题", "48"), "48");
  for (const char* title : {"透明标签_标题1", "透明标签_标题2"}) {
    EXPECT_EQ(s.program_.WaitForAnswer(s.screen_, std::string("font\t") + title,
                                       "时尚中黑简体\t64\t0\t123903"),
              "时尚中黑简体\t64\t0\t123903");
  }
  EXPECT_EQ(s.Settings(),
            "[标题设置]\r\n字体名称=时尚中黑简体\r\n字体大小=48\r\n加粗=假\r\n"
            "文本颜色=123903\r\n");
  s.Shoot(fonts, "font-settings-window");
  s.CloseWithEsc(fonts, "编辑框_标题");
  s.End();
}

// The title style is a list without typing: a character typed into it with the keyboard
// picks the item that begins with it, and the titles and the settings file follow at once.
TEST(AppearanceE2e, ACharacterTypedIntoTheTitleStyleListPicksItsItem) {
  AppearanceSession s;
  s.StartLoggedIn(5);
  if (::testing::Test::HasFatalFailure()) return;
  auto& program = s.program_;
  ASSERT_TRUE(s.Eventually([&] {
    return GetForegroundWindow() == s.screen_ && !program.Ask(s.screen_, "focus").empty();
  }));
  e2e::ProgramUnderTest::PressRealKeys({VK_F3});
  HWND fonts = program.WaitForWindow("字体设置");
  ASSERT_NE(fonts, nullptr);
  HWND list = program.Find(fonts, "组合框_标题");
  ASSERT_NE(list, nullptr);
  // The window opens with the keyboard on the face box, and Tab takes it to the style list.
  ASSERT_TRUE(s.Eventually([&] {
    return GetForegroundWindow() == fonts && program.Ask(fonts, "focus") == "字体选择框_标题";
  }));
  e2e::ProgramUnderTest::PressRealKeys({VK_TAB});
  ASSERT_TRUE(s.Eventually([&] {
    return program.Ask(fonts, "focus") == "组合框_标题" &&
           e2e::ProgramUnderTest::SystemFocus(fonts) == list;
  }));
  const struct {
    const char* typed;
    const char* item;
    const char* bold;
    const char* stored;
  } steps[] = {{"加", "加粗", "1", "加粗=真"}, {"常", "常规", "0", "加粗=假"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    e2e::ProgramUnderTest::TypeRealText(step.typed);
    EXPECT_EQ(program.WaitForAnswer(fonts, "text	组合框_标题", step.item), step.item);
    // The list's own field, asked across the processes by the system's message.
    wchar_t shown[32] = {};
    SendMessageW(list, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(platform::Narrow(shown), step.item);
    const auto boldField = [&] {
      std::istringstream fields(s.Ask(s.screen_, "font", "透明标签_标题1"));
      std::string field;
      for (int i = 0; i < 3; ++i) std::getline(fields, field, '\t');
      return field;
    };
    EXPECT_TRUE(s.Eventually([&] { return boldField() == step.bold; })) << boldField();
    EXPECT_TRUE(s.Eventually([&] {
      return s.Settings().find(std::string("[标题设置]")) != std::string::npos &&
             s.Settings().find(step.stored) != std::string::npos;
    })) << s.Settings();
  }
  e2e::ProgramUnderTest::PressRealKeys({VK_ESCAPE});
  EXPECT_TRUE(program.WaitForWindowGone(fonts));
  s.End();
}

TEST(AppearanceE2e, F4ShowsTheStoredSkinAndChinaRedIsAppliedAndStored) {
  AppearanceSession s;
  s.WriteSettings("[皮肤设置]\r\n皮肤名称=温馨家园\r\n");
  s.StartLoggedIn(5);
  if (::testing::Test::HasFatalFailure()) return;
  HWND skins = s.PressOnScreen(VK_F4, "底图设置");
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(s.Ask(skins, "checked", "单选框_温馨家园"), "1");
  EXPECT_EQ(s.Ask(skins, "state", "单选框_温馨家园").substr(2, 1), "0");
  RECT frame{};
  GetWindowRect(skins, &frame);
  RECT screenFrame{};
  GetWindowRect(s.screen_, &screenFrame);
  EXPECT_EQ(frame.top, screenFrame.bottom - screenFrame.top - 171 - 30);
  s.program_.Click(s.program_.Find(skins, "单选框_中国大红"));
  EXPECT_EQ(s.program_.WaitForAnswer(skins, "checked\t单选框_中国大红", "1"), "1");
  EXPECT_TRUE(
      s.Eventually([&] { return s.Settings().find("皮肤名称=中国大红") != std::string::npos; }));
  s.Shoot(skins, "background-window");
  s.CloseWithEsc(skins, "单选框_中国大红");
  s.End();
}

TEST(AppearanceE2e, TheHelpCheckBoxMakesTheNextStartOpenTheHelpBesideTheDrawScreen) {
  std::string stored;
  {
    AppearanceSession s;
    s.StartLoggedIn(5);
    if (::testing::Test::HasFatalFailure()) return;
    HWND help = s.PressOnScreen(VK_F1, "快捷键说明");
    ASSERT_NE(help, nullptr);
    EXPECT_NE(s.Ask(help, "text", "编辑框_快捷键说明").find("\"Ctrl+Tab\"键"), std::string::npos);
    EXPECT_EQ(s.Ask(help, "checked", "选择框_启动时是否显示"), "0");
    s.program_.Click(s.program_.Find(help, "选择框_启动时是否显示"));
    EXPECT_EQ(s.program_.WaitForAnswer(help, "checked\t选择框_启动时是否显示", "1"), "1");
    EXPECT_EQ(s.Settings(), "[程序启动后设置]\r\n是否快捷键说明=真\r\n");
    s.CloseWithEsc(help, "选择框_启动时是否显示");
    s.End();
    stored = s.Settings();
  }
  AppearanceSession next;
  next.WriteSettings(stored);
  next.StartLoggedIn(5);
  if (::testing::Test::HasFatalFailure()) return;
  HWND help = next.program_.WaitForWindow("快捷键说明");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(next.Ask(help, "checked", "选择框_启动时是否显示"), "1");
  // It stands over the draw screen, and both windows stay usable: the draw screen takes
  // typing while the help is open.
  EXPECT_TRUE(next.OnTop(help)) << next.Where(help);
  EXPECT_EQ(e2e::WaitForPixel(help, 575, 100, RGB(255, 255, 255)), RGB(255, 255, 255))
      << "the help's text box is not on the screen";
  HWND count = next.program_.Find(next.screen_, "编辑框_抽奖人数");
  EXPECT_TRUE(next.program_.Type(count, "2"));
  EXPECT_EQ(next.program_.WaitForAnswer(next.screen_, "text\t编辑框_抽奖人数", "2"), "2");
  // Under Wine the click on the draw screen lifts it above the help that it owns, which the
  // system would keep above its owner; the help stays open and shown.
  EXPECT_TRUE(IsWindowVisible(help)) << next.Where(help);
  EXPECT_EQ(GetWindow(help, GW_OWNER), next.screen_);
  next.Shoot(help, "shortcut-help-window-at-start");
  // The help goes with the draw screen that owns it.
  next.End();
  EXPECT_FALSE(IsWindow(help));
}

}  // namespace
