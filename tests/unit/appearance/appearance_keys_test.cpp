// F1, F3 and F4 on the running draw screen: each opens its window modally, the change made
// there reaches the screen and the file, and none of them opens while a run of draws goes on.
#include <gtest/gtest.h>

#include "draw/shortcut_keys.h"
#include "support/draw_fixture.h"
#include "toolkit/choice_controls.h"
#include "toolkit/ui.h"

namespace {

constexpr int kF1 = 0x70;
constexpr int kF3 = 0x72;
constexpr int kF4 = 0x73;

class AppearanceKeysTest : public testing_support::DrawFixture {
 protected:
  tk::Ui& Ui() { return program_->State().ui; }
};

TEST_F(AppearanceKeysTest, EachKeyOpensItsWindowModallyAndTheKeyboardComesBack) {
  StartWith(Numbered(2));
  const struct {
    int key;
    const char* caption;
    bool owned;
  } cases[] = {{kF1, "快捷键说明", false}, {kF3, "字体设置", true}, {kF4, "底图设置", true}};
  for (const auto& c : cases) {
    bool opened = false;
    backend_.WhenModal([&] {
      tk::Window* window = Ui().WindowByCaption(c.caption);
      ASSERT_NE(window, nullptr) << c.caption;
      opened = window->IsModal();
      EXPECT_EQ(window->Owner() == &Screen().GetWindow(), c.owned) << c.caption;
      window->Close();
    });
    backend_.PressKey(At("组合框_奖项等级"), c.key);
    EXPECT_TRUE(opened) << c.caption;
    EXPECT_TRUE(At("组合框_奖项等级").HasFocus()) << c.caption;
    // Another modifier state matches nothing.
    backend_.PressKey(At("组合框_奖项等级"), c.key, true);
    EXPECT_EQ(Ui().OpenWindows().size(), 1u) << c.caption;
  }
}

TEST_F(AppearanceKeysTest, TheFontWindowChangesTheLiveScreenAndTheSettingsFile) {
  StartWith(Numbered(2));
  backend_.WhenModal([&] {
    tk::Window* window = Ui().WindowByCaption("字体设置");
    ASSERT_NE(window, nullptr);
    window->Get<tk::Slider>("滑块条_标题").UserSetPosition(48);
    backend_.PressKey(tk::kKeyEscape);
  });
  backend_.PressKey(At("组合框_奖项等级"), kF3);
  EXPECT_EQ(Screen().Title1().GetFont().height, 64);
  EXPECT_EQ(Screen().Title2().GetFont().height, 64);
  EXPECT_EQ(program_->State().settings.ReadSetting("标题设置", "字体大小"), "48");
}

TEST_F(AppearanceKeysTest, NoWindowOpensWhileARunOfDrawsGoesOn) {
  StartWith(Numbered(3));
  FillInputs();
  Press();
  ASSERT_EQ(Screen().Draw().drawInProgress, 1);
  for (int key : {kF1, kF3, kF4}) backend_.PressKey(At("滑块条_连续抽奖时间间隔设置"), key);
  EXPECT_EQ(Ui().OpenWindows().size(), 1u);
}

}  // namespace
