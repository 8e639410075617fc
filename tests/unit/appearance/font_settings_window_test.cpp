// The font settings window driven as an operator would: its place, the load from the settings
// file, every change applied to the draw screen and written at once, and the restore buttons.
#include "appearance/font_settings_window.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string_view>

#include "appearance/look_at_start.h"
#include "appearance/look_targets.h"
#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/setting_controls.h"
#include "unit/appearance/window_fixture.h"

namespace {

constexpr char kCaption[] = "字体设置";
// A colour value holds red in its lowest byte, then green, then blue, so this is 255 + 227 * 256 +
// 1 * 65536 = 123903, the decimal text that the tests put into and expect from the settings file.
constexpr tk::Colour kGolden = tk::Rgb(255, 227, 1);
// The settings file shows this one as 65535, from 255 + 255 * 256 with no blue part. The title and
// marquee groups have this colour before any file is loaded.
constexpr tk::Colour kYellow = tk::Rgb(255, 255, 0);

tk::Font PointFont(const char* face, int size, bool bold) {
  return appearance::ToToolkitFont({.bold = bold, .size = size, .face = face});
}

// Counts the times the settings file is written: each write moves a complete new file into its
// place. The moves out of the temporary name are watched too, so that no two events in a row
// are alike (the system would merge them).
class SettingsWriteCounter {
 public:
  explicit SettingsWriteCounter(const std::filesystem::path& directory)
      : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(watch_, 0);
    EXPECT_GE(inotify_add_watch(watch_, directory.c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0);
  }
  ~SettingsWriteCounter() { close(watch_); }
  SettingsWriteCounter(const SettingsWriteCounter&) = delete;
  SettingsWriteCounter& operator=(const SettingsWriteCounter&) = delete;

  // The writes since the last call.
  int Writes() {
    int writes = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(watch_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_MOVED_TO) && event->len > 0 &&
            std::string_view(event->name) == "ztsz.qvd") {
          ++writes;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return writes;
  }

 private:
  int watch_;
};

class FontSettingsWindowTest : public testing_support::AppearanceWindowFixture {
 protected:
  // Runs a step against the open font window. Checks on controls must stand inside the step, where
  // the window is at hand; checks on the draw screen and the file can also follow the call,
  // because they outlive the window.
  void InFontWindow(const std::function<void(tk::Window&)>& step) {
    InWindow(kCaption, appearance::OpenFontSettingsWindow, step);
  }
  static tk::EditBox& Edit(tk::Window& w, const char* name) { return w.Get<tk::EditBox>(name); }
  static tk::Slider& Slider(tk::Window& w, const char* name) { return w.Get<tk::Slider>(name); }
  static tk::ColourPicker& Picker(tk::Window& w, const char* name) {
    return w.Get<tk::ColourPicker>(name);
  }
};

TEST_F(FontSettingsWindowTest, TheTitleStyleIsAListWithoutTypingAndTheOtherTwoStylesTakeTyping) {
  InFontWindow([&](tk::Window& w) {
    const struct {
      const char* combo;
      bool typing;
    } cases[] = {
        {"组合框_标题", false}, {"组合框_部门姓名", true}, {"组合框_幸运号跑马标签", true}};
    for (const auto& c : cases) {
      auto& combo = w.Get<tk::ComboBox>(c.combo);
      backend_.Type(combo, "斜体");
      EXPECT_EQ(combo.Text(), c.typing ? "斜体" : "常规") << c.combo;
    }
    EXPECT_FALSE(SettingsExist()) << "typing runs no handler";

    // A character typed into the list picks the item that begins with it, as a choice from
    // the list does.
    backend_.Type(w.Get<tk::ComboBox>("组合框_标题"), "加");
    EXPECT_EQ(w.Find("组合框_标题")->Text(), "加粗");
    EXPECT_EQ(Setting("标题设置", "加粗"), "真");
    EXPECT_TRUE(screen_.Title1().GetFont().bold);
  });
}

TEST_F(FontSettingsWindowTest, StandsAtTheLeftEdgeThirtyPixelsAboveTheBottomOfTheDrawScreen) {
  const struct {
    int screenHeight;
    // The expected top is the screen height less the window's 474 and the gap of 30: 768 - 504 =
    // 264. A height of 503 gives -1, so a screen that is too low pushes the window above the top
    // edge instead of being clamped to 0.
    int top;
  } cases[] = {{768, 264}, {1050, 546}, {503, -1}};
  for (const auto& c : cases) {
    // The screen is placed at x = 40 while the expected left stays 0, so the two cannot agree by
    // accident.
    screen_.GetWindow().SetGeometry({40, 0, 1024, c.screenHeight});
    InFontWindow([&](tk::Window& w) {
      EXPECT_EQ(w.Geometry(), (tk::Rect{0, c.top, 537, 474})) << c.screenHeight;
      EXPECT_TRUE(w.IsModal());
    });
  }
}

// Without a settings file each control shows the look of the draw screen, 48 pixels being 36
// points and 29 pixels 22 points, as for a file that lacks every item.
TEST_F(FontSettingsWindowTest,
       WithoutASettingsFileTheControlsShowTheScreenLookAndNothingIsWritten) {
  const tk::Font titleFont = At("透明标签_标题1").GetFont();
  InFontWindow([&](tk::Window& w) {
    EXPECT_EQ(w.Get<tk::FontBox>("字体选择框_标题").Face(), "时尚中黑简体");
    EXPECT_EQ(w.Find("组合框_标题")->Text(), "常规");
    EXPECT_EQ(Picker(w, "颜色选择器_标题").Value(), kGolden);
    EXPECT_EQ(Picker(w, "颜色选择器_部门姓名").Value(), tk::Rgb(255, 255, 255));
    EXPECT_EQ(Edit(w, "编辑框_标题").Text(), "36");
    EXPECT_EQ(Slider(w, "滑块条_标题").Position(), 36);
    EXPECT_EQ(Edit(w, "编辑框_部门姓名").Text(), "22");
    EXPECT_EQ(Slider(w, "滑块条_部门姓名").Position(), 22);
    EXPECT_EQ(w.Get<tk::FontBox>("字体选择框_幸运号跑马标签").Face(), "时尚中黑简体");
    EXPECT_EQ(Edit(w, "编辑框_幸运号跑马标签").Text(), "36");
    EXPECT_EQ(Slider(w, "滑块条_幸运号跑马标签").Position(), 36);
    EXPECT_EQ(Picker(w, "颜色选择器_中奖人员信息统计标签文本").Value(), tk::Rgb(0, 0, 0));
    EXPECT_EQ(Picker(w, "颜色选择器_中奖人员信息累计标签文本").Value(), kYellow);
  });
  EXPECT_FALSE(SettingsExist());
  EXPECT_EQ(At("透明标签_标题1").GetFont(), titleFont);
}

TEST_F(FontSettingsWindowTest, OpeningLoadsEachGroupAndChangesNeitherTheScreenNorTheFile) {
  WriteSettings(
      "[标题设置]\r\n字体名称=时尚中黑简体\r\n字体大小=70\r\n加粗=真\r\n文本颜色=123903\r\n"
      "[统计标签颜色显示及底图颜色设置]\r\n中奖人员信息统计标签文本—颜色值=255\r\n");
  const std::string stored = SettingsText();
  const tk::Font titleFont = At("透明标签_标题1").GetFont();
  InFontWindow([&](tk::Window& w) {
    EXPECT_EQ(w.Get<tk::FontBox>("字体选择框_标题").Face(), "时尚中黑简体");
    EXPECT_EQ(w.Find("组合框_标题")->Text(), "加粗");
    EXPECT_EQ(Picker(w, "颜色选择器_标题").Value(), kGolden);
    EXPECT_EQ(Edit(w, "编辑框_标题").Text(), "70");
    EXPECT_EQ(Slider(w, "滑块条_标题").Position(), 70);
    // The name group has no items: its controls show the name line's look, 29 pixels being
    // 22 points.
    EXPECT_EQ(Picker(w, "颜色选择器_部门姓名").Value(), tk::Rgb(255, 255, 255));
    EXPECT_EQ(w.Find("组合框_部门姓名")->Text(), "常规");
    EXPECT_EQ(w.Get<tk::FontBox>("字体选择框_部门姓名").Face(), "时尚中黑简体");
    EXPECT_EQ(Edit(w, "编辑框_部门姓名").Text(), "22");
    EXPECT_EQ(Slider(w, "滑块条_部门姓名").Position(), 22);
    EXPECT_EQ(Picker(w, "颜色选择器_中奖人员信息统计标签文本").Value(), tk::Rgb(255, 0, 0));
    EXPECT_EQ(Picker(w, "颜色选择器_中奖人员信息累计标签文本").Value(), kYellow);
  });
  for (const char* title : appearance::kTitleLabels) {
    EXPECT_EQ(At(title).GetFont(), titleFont) << title;
  }
  EXPECT_EQ(SettingsText(), stored);
}

TEST_F(FontSettingsWindowTest, TheSliderSetsTheSizeBoxAndWritesTheWholeGroupAloneIntoTheFile) {
  InFontWindow([&](tk::Window& w) {
    Slider(w, "滑块条_标题").UserSetPosition(70);
    Slider(w, "滑块条_标题").UserSetPosition(1);
    EXPECT_EQ(Edit(w, "编辑框_标题").Text(), "1");
  });
  for (const char* title : appearance::kTitleLabels) {
    EXPECT_EQ(At(title).GetFont(), PointFont("时尚中黑简体", 1, false)) << title;
    EXPECT_EQ(At(title).TextColour(), kGolden) << title;
  }
  EXPECT_EQ(SettingsText(),
            "[标题设置]\r\n字体名称=时尚中黑简体\r\n字体大小=1\r\n加粗=假\r\n"
            "文本颜色=123903\r\n");
}

// Whichever control of a group changes, the group's four items are written once each; a colour
// setting's one item once.
TEST_F(FontSettingsWindowTest, EachChangeWritesItsItemsOnce) {
  const struct {
    const char* change;
    std::function<void(tk::Window&)> make;
    int writes;
  } changes[] = {
      {"slider", [](tk::Window& w) { Slider(w, "滑块条_标题").UserSetPosition(50); }, 4},
      {"slider again", [](tk::Window& w) { Slider(w, "滑块条_标题").UserSetPosition(51); }, 4},
      {"size box", [this](tk::Window& w) { backend_.Type(Edit(w, "编辑框_标题"), "60"); }, 4},
      {"face", [](tk::Window& w) { w.Get<tk::FontBox>("字体选择框_标题").UserSelect(2); }, 4},
      {"style", [](tk::Window& w) { w.Get<tk::ComboBox>("组合框_标题").UserSelect(1); }, 4},
      {"colour",
       [this](tk::Window& w) {
         backend_.ExpectColourDialog(tk::Rgb(1, 2, 3));
         backend_.Click(Picker(w, "颜色选择器_标题"));
       },
       4},
      {"statistics colour",
       [this](tk::Window& w) {
         backend_.ExpectColourDialog(tk::Rgb(4, 5, 6));
         backend_.Click(Picker(w, "颜色选择器_中奖人员信息统计标签文本"));
       },
       1},
  };
  InFontWindow([&](tk::Window& w) {
    SettingsWriteCounter counter(directory_);
    for (const auto& c : changes) {
      c.make(w);
      EXPECT_EQ(counter.Writes(), c.writes) << c.change;
    }
  });
  EXPECT_EQ(Setting("标题设置", "字体大小"), "60");
  EXPECT_EQ(Setting("标题设置", "加粗"), "真");
}

TEST_F(FontSettingsWindowTest, EveryKeystrokeInASizeBoxAppliesAndTheSliderStaysInItsRange) {
  const struct {
    const char* typed;
    int size;
    int slider;
  } keystrokes[] = {{"1", 1, 1}, {"15", 15, 15}, {"150", 150, 100}, {"036", 36, 36}, {"", 0, 1}};
  InFontWindow([&](tk::Window& w) {
    for (const auto& k : keystrokes) {
      backend_.Type(Edit(w, "编辑框_幸运号跑马标签"), k.typed);
      EXPECT_EQ(At("透明标签_跑马标签").GetFont(), PointFont("时尚中黑简体", k.size, false))
          << k.typed;
      EXPECT_EQ(At("透明标签_跑马标签").TextColour(), kGolden) << k.typed;
      EXPECT_EQ(Slider(w, "滑块条_幸运号跑马标签").Position(), k.slider) << k.typed;
      EXPECT_EQ(Setting("幸运号跑马标签设置", "字体大小"), std::to_string(k.size)) << k.typed;
    }
  });
  EXPECT_EQ(SettingsText(),
            "[幸运号跑马标签设置]\r\n字体名称=时尚中黑简体\r\n字体大小=0\r\n加粗=假\r\n"
            "文本颜色=123903\r\n");
}

TEST_F(FontSettingsWindowTest, OnlyRegularIsRegularAndTypingAStyleWaitsForTheNextChange) {
  InFontWindow([&](tk::Window& w) {
    // Typed text that is not in the list changes neither screen nor file by itself. It is read
    // when another control of the group triggers the next write.
    backend_.Type(*w.Find("组合框_部门姓名"), "细体");
    EXPECT_FALSE(SettingsExist());
    w.Get<tk::FontBox>("字体选择框_部门姓名").UserSelect(2);
    EXPECT_EQ(Setting("部门姓名设置", "字体名称"), "黑体");
    // 细体 is stored as bold, since any style text other than 常规 counts as bold.
    EXPECT_EQ(Setting("部门姓名设置", "加粗"), "真");
    EXPECT_TRUE(At("透明标签_部门姓名").GetFont().bold);
    w.Get<tk::ComboBox>("组合框_部门姓名").UserSelect(0);
    EXPECT_EQ(Setting("部门姓名设置", "加粗"), "假");
    EXPECT_FALSE(At("透明标签_部门姓名").GetFont().bold);
  });
}

TEST_F(FontSettingsWindowTest, AChosenColourColoursTheGroupAndACancelledDialogChangesNothing) {
  InFontWindow([&](tk::Window& w) {
    // The answer of the dialog has to be queued before the click that opens it.
    backend_.ExpectColourDialog(tk::Rgb(0, 128, 255));
    backend_.Click(Picker(w, "颜色选择器_幸运号跑马标签"));
    EXPECT_EQ(At("透明标签_跑马标签").TextColour(), tk::Rgb(0, 128, 255));
    // Blue sits in the highest of the three bytes: 0 + 128 * 256 + 255 * 65536 = 16744448.
    EXPECT_EQ(Setting("幸运号跑马标签设置", "文本颜色"), "16744448");
    backend_.ExpectColourDialog(std::nullopt);
    backend_.Click(Picker(w, "颜色选择器_标题"));
    // An empty result means the title group was never written, so the cancelled dialog did not
    // even store the old colour.
    EXPECT_EQ(Setting("标题设置", "文本颜色"), "");
  });
  // Nothing left in the queue proves that both clicks really opened a dialog. Without this check
  // the cancelled case would also pass if no dialog appeared.
  EXPECT_EQ(backend_.PendingExpectations(), 0u);
}

TEST_F(FontSettingsWindowTest, RestoringTheTitleUndoesBoldWhileTheNameRestoreKeepsItsWeight) {
  InFontWindow([&](tk::Window& w) {
    // Both groups start out bold, so the restores can differ: the title goes back to regular,
    // while the name group keeps its weight and gets new values only for face, size and colour.
    w.Get<tk::ComboBox>("组合框_标题").UserSelect(1);
    w.Get<tk::ComboBox>("组合框_部门姓名").UserSelect(1);
    backend_.Click(*w.Find("按钮_标题恢复默认值"));
    backend_.Click(*w.Find("按钮_部门姓名恢复默认值"));
    EXPECT_EQ(w.Find("组合框_标题")->Text(), "常规");
    EXPECT_EQ(w.Find("组合框_部门姓名")->Text(), "加粗");
    EXPECT_EQ(Edit(w, "编辑框_部门姓名").Text(), "30");
    EXPECT_EQ(Slider(w, "滑块条_部门姓名").Position(), 30);
  });
  // The title section comes first because its style was changed first, and new sections are added
  // at the end of the file.
  EXPECT_EQ(SettingsText(),
            "[标题设置]\r\n字体名称=时尚中黑简体\r\n字体大小=70\r\n加粗=假\r\n文本颜色=123903\r\n"
            "[部门姓名设置]\r\n字体名称=时尚中黑简体\r\n字体大小=30\r\n加粗=真\r\n"
            "文本颜色=16777215\r\n");
  for (const char* title : appearance::kTitleLabels) {
    EXPECT_EQ(At(title).GetFont(), PointFont("时尚中黑简体", 70, false)) << title;
    EXPECT_EQ(At(title).TextColour(), kGolden) << title;
  }
  EXPECT_EQ(At("透明标签_部门姓名").GetFont(), PointFont("时尚中黑简体", 30, true));
}

TEST_F(FontSettingsWindowTest, ARestoreOfASizeAlreadyShownStillBringsTheScreenToTheDefaults) {
  // Size 43 is already the default of this group, while face, weight and colour are not.
  WriteSettings(
      "[幸运号跑马标签设置]\r\n字体名称=黑体\r\n字体大小=43\r\n加粗=真\r\n文本颜色=255\r\n");
  InFontWindow([&](tk::Window& w) {
    // Guards the premise: the restore must leave the size text unchanged, so the screen cannot
    // depend on a change of that box to be updated. A failed ASSERT leaves only this lambda, and
    // the checks after it still run.
    ASSERT_EQ(Edit(w, "编辑框_幸运号跑马标签").Text(), "43");
    backend_.Click(*w.Find("按钮_幸运号跑马标签恢复默认值"));
  });
  EXPECT_EQ(At("透明标签_跑马标签").GetFont(), PointFont("时尚中黑简体", 43, false));
  EXPECT_EQ(At("透明标签_跑马标签").TextColour(), kGolden);
}

TEST_F(FontSettingsWindowTest, TheColourRestoresWriteBlackAndDarkRedAndColourEveryTargetLabel) {
  WriteSettings(
      "[统计标签颜色显示及底图颜色设置]\r\n中奖人员信息统计标签文本—颜色值=65280\r\n"
      "中奖人员信息累计标签文本颜色—颜色值=65280\r\n");
  // Green (65280 = 255 * 256) is set on the labels directly, so a label that a restore misses
  // would keep it and fail the loops below.
  for (const char* label : appearance::kStatisticsLabels) At(label).SetTextColour(65280);
  for (const char* label : appearance::kCumulativeLabels) At(label).SetTextColour(65280);
  InFontWindow([&](tk::Window& w) {
    backend_.Click(*w.Find("按钮_中奖人员信息统计标签恢复默认值"));
    backend_.Click(*w.Find("按钮_本次中奖人员累计标签文本颜色设置"));
    EXPECT_EQ(Picker(w, "颜色选择器_中奖人员信息统计标签文本").Value(), 0u);
    // 128 is dark red, tk::Rgb(128, 0, 0), as only the lowest byte is filled.
    EXPECT_EQ(Picker(w, "颜色选择器_中奖人员信息累计标签文本").Value(), 128u);
  });
  EXPECT_EQ(Setting("统计标签颜色显示及底图颜色设置", "中奖人员信息统计标签文本—颜色值"), "0");
  EXPECT_EQ(Setting("统计标签颜色显示及底图颜色设置", "中奖人员信息累计标签文本颜色—颜色值"),
            "128");
  for (const char* label : appearance::kStatisticsLabels) {
    EXPECT_EQ(At(label).TextColour(), 0u) << label;
  }
  for (const char* label : appearance::kCumulativeLabels) {
    EXPECT_EQ(At(label).TextColour(), tk::Rgb(128, 0, 0)) << label;
  }
}

}  // namespace
