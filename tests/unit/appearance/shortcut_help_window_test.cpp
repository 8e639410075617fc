// The shortcut help window: its fixed text, the check box read at every opening and stored at
// every click, and its opening at start when the settings file asks for it.
#include "appearance/shortcut_help_window.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "support/draw_fixture.h"
#include "toolkit/setting_controls.h"
#include "toolkit/ui.h"
#include "unit/appearance/window_fixture.h"

namespace {

// Opens the help window two ways: modally through InHelpWindow, and by starting the whole program
// with a settings file that may ask for it. Both routes find the window by its caption and the
// check box by its control name. The settings file has to be in place before either opening,
// because the box takes its state from it at that moment. Modal checks belong inside the step:
// once InHelpWindow returns, the window is closed again.
constexpr char kCaption[] = "快捷键说明";
constexpr char kCheckBox[] = "选择框_启动时是否显示";

class ShortcutHelpWindowTest : public testing_support::AppearanceWindowFixture {
 protected:
  void InHelpWindow(const std::function<void(tk::Window&)>& step) {
    InWindow(kCaption, appearance::OpenShortcutHelpModally, step);
  }
};

TEST_F(ShortcutHelpWindowTest, HoldsTheSevenKeysBetweenAnEmptyFirstLineAndAnEmptyLastLine) {
  InHelpWindow([&](tk::Window& w) {
    EXPECT_EQ(w.Find("编辑框_快捷键说明")->Text(),
              "\r\n"
              " 1、\"F1\"键……………………………>> 打开\"快捷键说明窗口\"\r\n"
              " 2、\"F2\"键……………………………>> 打开“各项基础数据预设及管理窗口”\r\n"
              " 3、\"F3\"键……………………………>> 打开“字体设置窗口”\r\n"
              " 4、\"F4\"键……………………………>> 打开“底图设置窗口”\r\n"
              " 5、\"F5\"键……………………………>> “中奖人员临时表”拉高或还原；\r\n"
              " 6、\"Ctrl+Enter\"键…………………>> “开始抽奖”或“停止抽奖”\r\n"
              " 7、\"Ctrl+Tab\"键……………………>> 换下一位抽奖嘉宾；\r\n"
              "\r\n");
    EXPECT_EQ(w.Geometry().width, 585);
    EXPECT_EQ(w.Geometry().height, 218);
    EXPECT_EQ(w.Owner(), nullptr);
    EXPECT_TRUE(w.IsModal());
  });
}

TEST_F(ShortcutHelpWindowTest, TheCheckBoxShowsTheStoredChoiceAndEveryClickStoresTheNewState) {
  const struct {
    const char* settings;  // null: no settings file
    bool ticked;
  } cases[] = {{nullptr, false},
               {"[程序启动后设置]\r\n是否快捷键说明=真\r\n", true},
               {"[程序启动后设置]\r\n是否快捷键说明=假\r\n", false},
               {"[程序启动后设置]\r\n是否快捷键说明=是\r\n", false}};
  for (const auto& c : cases) {
    // A click in the previous case has written this file, so it is removed first; otherwise the
    // case without a file would read that leftover.
    std::filesystem::remove(directory_ / "ztsz.qvd");
    if (c.settings) WriteSettings(c.settings);
    InHelpWindow([&](tk::Window& w) {
      auto& box = w.Get<tk::CheckBox>(kCheckBox);
      EXPECT_EQ(box.Checked(), c.ticked);
      backend_.Click(box);
      // The first click reverses the starting state and the second restores it, so each case sees
      // both words written. With 是 stored the box starts clear, and the clicks store 真, then 假.
      EXPECT_EQ(Setting("程序启动后设置", "是否快捷键说明"), c.ticked ? "假" : "真");
      backend_.Click(box);
      EXPECT_EQ(Setting("程序启动后设置", "是否快捷键说明"), c.ticked ? "真" : "假");
    });
  }
}

class HelpAtStartTest : public testing_support::DrawFixture {
 protected:
  // Looks the window up afresh on each call and gives null while it is not open, so no pointer
  // outlives a closed window or a reset program.
  tk::Window* Help() { return program_->State().ui.WindowByCaption(kCaption); }
};

TEST_F(HelpAtStartTest, OnlyTheWordTrueOpensTheHelpNonModallyOverTheDrawScreen) {
  const struct {
    const char* value;  // null: no settings file
    bool opened;
  } cases[] = {{"真", true}, {"假", false}, {"1", false}, {nullptr, false}};
  for (const auto& c : cases) {
    std::filesystem::remove(directory_ / "ztsz.qvd");
    // Each case starts a program of its own with two new participants, so the database of the last
    // one must go too.
    std::filesystem::remove(DatabasePath());
    if (c.value) {
      std::ofstream(directory_ / "ztsz.qvd", std::ios::binary) << platform::Utf8ToGbk(
          std::string("[程序启动后设置]\r\n是否快捷键说明=") + c.value + "\r\n");
    }
    StartWith(Numbered(2));
    // Stops the test on a mismatch, because the checks below use the window pointer.
    ASSERT_EQ(Help() != nullptr, c.opened) << (c.value ? c.value : "no file");
    if (c.opened) {
      EXPECT_FALSE(Help()->IsModal());
      EXPECT_EQ(Help()->Owner(), &Screen().GetWindow());
      EXPECT_TRUE(Help()->Get<tk::CheckBox>(kCheckBox).Checked());
    }
    // The draw screen stays usable, and its focus is where the start-up put it.
    EXPECT_TRUE(At("组合框_奖项等级").HasFocus());
    backend_.PressKey(At("组合框_奖项等级"), 0x74);
    EXPECT_EQ(Screen().Keys().roundGridEnlarged, 1);
    // The help window is owned by the draw screen and has to close along with it.
    Screen().GetWindow().Close();
    EXPECT_EQ(Help(), nullptr);
    program_.reset();
  }
}

TEST_F(HelpAtStartTest, TheDrawScreensMessagesBelongToItWhileTheHelpIsOpen) {
  std::ofstream(directory_ / "ztsz.qvd", std::ios::binary)
      << platform::Utf8ToGbk("[程序启动后设置]\r\n是否快捷键说明=真\r\n");
  StartWith(Numbered(2));
  ASSERT_NE(Help(), nullptr);
  // The keyboard focus is put in the help window first, so an owner chosen by focus would be the
  // wrong window.
  backend_.Focus(*Help()->Find(kCheckBox));
  backend_.ExpectMessageBox("奖项等级内容不能为空，请选择或输入本次抽奖奖项等级！", "温馨提示：",
                            0x11);
  backend_.Click(At("超级按钮_开始停止"));
  ASSERT_EQ(backend_.MessageBoxes().size(), 1u);
  EXPECT_EQ(backend_.MessageBoxes().back().owner, &Screen().GetWindow());
}

}  // namespace
