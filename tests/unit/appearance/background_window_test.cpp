// The background and skin window: the stored path and skin choice shown at opening, the skin
// radio that can be clicked, the restore of the default look and the picture path handler.
#include "appearance/background_window.h"

#include <gtest/gtest.h>

#include "toolkit/choice_controls.h"
#include "toolkit/data_grid.h"
#include "toolkit/picture_controls.h"
#include "toolkit/setting_controls.h"
#include "unit/appearance/window_fixture.h"

namespace {

constexpr char kCaption[] = "底图设置";
constexpr const char* kRadios[] = {"单选框_中国大红", "单选框_温馨家园", "单选框_美丽黑色",
                                   "单选框_QQ2008",   "单选框_紫色流光", "单选框_七彩条幅"};

// Binds the shared window helper to this window's caption and opener. The tests compare the whole
// list from Checked, so a second checked radio or none at all fails as surely as a wrong one.
class BackgroundWindowTest : public testing_support::AppearanceWindowFixture {
 protected:
  void InBackgroundWindow(const std::function<void(tk::Window&)>& step) {
    InWindow(kCaption, appearance::OpenBackgroundWindow, step);
  }
  // The names of the checked radios.
  static std::vector<std::string> Checked(tk::Window& w) {
    std::vector<std::string> checked;
    for (const char* radio : kRadios) {
      if (w.Get<tk::RadioButton>(radio).Checked()) checked.emplace_back(radio);
    }
    return checked;
  }
  // Binary mode keeps the bytes as given. The stream is a temporary, closed at the end of its
  // statement, so the file is complete when the path is returned.
  std::string WritePicture(const char* name, const std::string& bytes) {
    const auto path = directory_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

// Purple is expected for a missing file, a missing section, a name in other letter case and a name
// that is only part of a known one.
TEST_F(BackgroundWindowTest, TheStoredSkinNameChecksItsRadioByteForByteAndAnythingElsePurple) {
  const struct {
    const char* settings;  // null: no settings file
    const char* checked;
  } cases[] = {
      {nullptr, "单选框_紫色流光"},
      {"[其他]\r\nx=1\r\n", "单选框_紫色流光"},
      {"[皮肤设置]\r\n皮肤名称=温馨家园\r\n", "单选框_温馨家园"},
      {"[皮肤设置]\r\n皮肤名称=QQ2008\r\n", "单选框_QQ2008"},
      {"[皮肤设置]\r\n皮肤名称=qq2008\r\n", "单选框_紫色流光"},
      {"[皮肤设置]\r\n皮肤名称=中国\r\n", "单选框_紫色流光"},
      {"[皮肤设置]\r\n皮肤名称=七彩条幅\r\n", "单选框_七彩条幅"},
      {"[皮肤设置]\r\n皮肤名称=紫色流光\r\n", "单选框_紫色流光"},
  };
  for (const auto& c : cases) {
    // Removed first so that the case without settings does not see the file of an earlier case.
    std::filesystem::remove(directory_ / "ztsz.qvd");
    if (c.settings) WriteSettings(c.settings);
    const std::string before = SettingsText();
    InBackgroundWindow([&](tk::Window& w) {
      EXPECT_EQ(Checked(w), std::vector<std::string>{c.checked}) << c.checked;
    });
    // Opening the window must neither rewrite the settings nor create the file where there was
    // none.
    EXPECT_EQ(SettingsText(), before);
    EXPECT_EQ(SettingsExist(), c.settings != nullptr);
  }
}

TEST_F(BackgroundWindowTest, OnlyChinaRedAndTheRestoreButtonCanBeOperated) {
  InBackgroundWindow([&](tk::Window& w) {
    for (const char* radio : kRadios) {
      // The conversion to std::string makes this compare the text; two char pointers would compare
      // addresses.
      EXPECT_EQ(w.Find(radio)->Enabled(), std::string(radio) == "单选框_中国大红") << radio;
    }
    EXPECT_FALSE(w.Find("带按钮编辑框_背景底图")->Enabled());
    EXPECT_TRUE(w.Find("按钮_一键恢复默认值")->Enabled());
  });
}

// The top is the screen height less the window's 171 and a gap of 30: 768 gives 567, and 150 gives
// -51, so the result is not clamped at zero. The left edge centres the width: (1024 - 462) / 2 =
// 281. A stored path that is missing or names a directory leaves the box empty.
TEST_F(BackgroundWindowTest, OpeningShowsAnExistingStoredPathAndStandsThirtyPixelsAboveTheEnd) {
  const std::string picture = WritePicture("底图.jpg", "jpeg bytes");
  const struct {
    std::string stored;
    std::string shown;
    int screenHeight;
    int top;
  } cases[] = {{picture, picture, 768, 567},
               {(directory_ / "gone.jpg").string(), "", 1050, 849},
               {directory_.string(), "", 150, -51}};
  for (const auto& c : cases) {
    WriteSettings("[标题及背景底图设置]\r\n背景底图路径=" + c.stored + "\r\n");
    // Set before the window opens, since its position is derived from this geometry.
    screen_.GetWindow().SetGeometry({0, 0, 1024, c.screenHeight});
    InBackgroundWindow([&](tk::Window& w) {
      EXPECT_EQ(w.Find("带按钮编辑框_背景底图")->Text(), c.shown) << c.stored;
      EXPECT_EQ(w.Geometry(), (tk::Rect{281, c.top, 462, 171})) << c.stored;
    });
  }
}

TEST_F(BackgroundWindowTest, ChinaRedStoresItsNameAndGivesTheRoundListTheRedScheme) {
  WriteSettings("[皮肤设置]\r\n皮肤名称=美丽黑色\r\n");
  // The second round opens with the red skin already stored, and a click must still apply the
  // scheme. Resetting the colours each time keeps the first round's result from satisfying the
  // second.
  for (int click = 0; click < 2; ++click) {
    screen_.RoundGrid().SetColours({});
    InBackgroundWindow([&](tk::Window& w) { backend_.Click(*w.Find("单选框_中国大红")); });
    EXPECT_EQ(Setting("皮肤设置", "皮肤名称"), "中国大红");
    const tk::GridColours& colours = screen_.RoundGrid().Colours();
    EXPECT_EQ(colours.gridLines, 12632256u);
    EXPECT_EQ(colours.cellBack, 255u);
    EXPECT_EQ(colours.cellText, 65535u);
    EXPECT_EQ(colours.headerText, 33023u);
    EXPECT_EQ(colours.headerBack, 255u);
    // The selection swaps the two cell colours.
    EXPECT_EQ(colours.selectionBack, 65535u);
    EXPECT_EQ(colours.selectionText, 255u);
    EXPECT_EQ(screen_.RoundGridSchemeColour(), 128u);
  }
}

// Unlike a click on the radio, the restore checks and stores the red skin without recolouring the
// grid. The values 1 and 2 are markers that would be lost if the scheme were applied.
TEST_F(BackgroundWindowTest, TheRestoreShowsTheTitlesAndStoresChinaRedButLeavesPictureAndGrid) {
  WriteSettings("[标题是否显示]\r\n是否显示=假\r\n[皮肤设置]\r\n皮肤名称=温馨家园\r\n");
  screen_.Title1().SetVisible(false);
  screen_.Title2().SetVisible(false);
  screen_.Get<tk::AnimationBox>("动画框_底图").SetPicture("picture");
  screen_.RoundGrid().SetColours({.gridLines = 1, .cellBack = 2});
  InBackgroundWindow([&](tk::Window& w) {
    backend_.Click(*w.Find("按钮_一键恢复默认值"));
    EXPECT_EQ(Checked(w), std::vector<std::string>{"单选框_中国大红"});
    EXPECT_TRUE(screen_.Title1().Visible());
    EXPECT_TRUE(screen_.Title2().Visible());
  });
  // Comparing the whole text also shows that the sections keep their order and nothing is added.
  EXPECT_EQ(SettingsText(), "[标题是否显示]\r\n是否显示=真\r\n[皮肤设置]\r\n皮肤名称=中国大红\r\n");
  EXPECT_EQ(screen_.Get<tk::AnimationBox>("动画框_底图").Picture(), "picture");
  EXPECT_EQ(screen_.RoundGrid().Colours().gridLines, 1u);
  EXPECT_EQ(screen_.RoundGrid().Colours().cellBack, 2u);
  // The large labels lie above the picture again.
  const auto& controls = screen_.GetWindow().Controls();
  // The control list runs from the bottom of the stack to the top.
  EXPECT_EQ(controls.front()->Name(), "动画框_底图");
  EXPECT_EQ(controls.back()->Name(), "透明标签_跑马标签");
}

TEST_F(BackgroundWindowTest, AChosenPictureIsStoredAndShownAndACancelledDialogChangesNothing) {
  // The length is given because the bytes contain a zero, at which a plain literal would end.
  const std::string picture = WritePicture("新底图.png", std::string("\x89PNG\0bytes", 10));
  screen_.Get<tk::AnimationBox>("动画框_底图").SetPicture("old");
  InBackgroundWindow([&](tk::Window& w) {
    // Nothing in the program enables the box; the handler is exercised as if it were enabled.
    auto& box = w.Get<tk::BrowseEdit>("带按钮编辑框_背景底图");
    // The box is still disabled here, so this must open no dialog; the count of two at the end
    // confirms it.
    box.UserBrowse();
    box.SetEnabled(true);
    // An empty optional stands for a cancelled dialog.
    backend_.ExpectFileDialog(std::nullopt);
    box.UserBrowse();
    // No settings were written in this test, so storing anything on cancel would show as a new
    // file.
    EXPECT_FALSE(SettingsExist());
    EXPECT_EQ(screen_.Get<tk::AnimationBox>("动画框_底图").Picture(), "old");
    backend_.ExpectFileDialog(picture);
    box.UserBrowse();
    EXPECT_EQ(box.Text(), picture);
  });
  EXPECT_EQ(backend_.FileDialogs().size(), 2u);
  EXPECT_EQ(Setting("标题及背景底图设置", "背景底图路径"), picture);
  // The animation box holds the contents of the file, while the settings hold its path.
  EXPECT_EQ(screen_.Get<tk::AnimationBox>("动画框_底图").Picture(),
            std::string("\x89PNG\0bytes", 10));
}

}  // namespace
