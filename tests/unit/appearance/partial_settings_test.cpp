// A settings file that holds only some items of the look, as the first change of the draw
// interval leaves it, or no file at all: what the file holds reaches the draw screen at start,
// what it lacks leaves the screen's layout look, and the font window shows that look and keeps
// it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "appearance/look_at_start.h"
#include "appearance/look_targets.h"
#include "appearance/settings_file.h"
#include "draw/draw_screen_layout.h"
#include "platform/gbk.h"
#include "support/draw_fixture.h"
#include "toolkit/choice_controls.h"
#include "toolkit/picture_controls.h"
#include "toolkit/setting_controls.h"
#include "toolkit/ui.h"

namespace {

constexpr int kF3 = 0x72;
constexpr char kIntervalOnly[] = "[连续抽奖时间间隔设置]\r\n时间=1000\r\n";
constexpr tk::Colour kGolden = tk::Rgb(255, 227, 1);

// What one control of the look shows: font and text colour, and for the round counter's panel
// its fill and its line.
struct Look {
  tk::Font font;
  tk::Colour text = 0;
  tk::Colour back = 0;
  tk::Colour line = 0;
  bool operator==(const Look&) const = default;
};

void PrintTo(const Look& look, std::ostream* out) {
  *out << "{" << look.font.face << " " << look.font.height << "px"
       << (look.font.bold ? " bold" : "") << ", text " << look.text << ", back " << look.back
       << ", line " << look.line << "}";
}

using ScreenLook = std::map<std::string, Look>;

std::vector<std::string> LookControls() {
  std::vector<std::string> names(appearance::kTitleLabels.begin(), appearance::kTitleLabels.end());
  names.insert(names.end(),
               {"透明标签_部门姓名", "透明标签_跑马标签", appearance::kCumulativePanel});
  names.insert(names.end(), appearance::kStatisticsLabels.begin(),
               appearance::kStatisticsLabels.end());
  names.insert(names.end(), appearance::kCumulativeLabels.begin(),
               appearance::kCumulativeLabels.end());
  return names;
}

// The look the draw screen's layout gives those controls.
ScreenLook LayoutLook() {
  const tk::Font windowFont = draw::DrawScreenStyle().font;
  ScreenLook look;
  for (const std::string& name : LookControls()) {
    for (const tk::ControlSpec& row : draw::DrawScreenLayout()) {
      if (row.name != name) continue;
      look[name] = {row.font.face.empty() ? windowFont : row.font, row.textColour, row.backColour,
                    row.kind == tk::ControlKind::ShapeBox ? row.lineColour : 0};
    }
  }
  return look;
}

tk::Font PointFont(const std::string& face, int size, bool bold) {
  return appearance::ToToolkitFont({.bold = bold, .size = size, .face = face});
}

struct PartialFile {
  const char* name;
  const char* settings;  // the file's lines after the interval's
  // What the screen shows differently from its layout at start.
  std::function<void(ScreenLook&)> stored;
};

void PrintTo(const PartialFile& file, std::ostream* out) { *out << file.name; }

const PartialFile kPartialFiles[] = {
    {"IntervalOnly", "", [](ScreenLook&) {}},
    {"TitleGroupComplete",
     "[标题设置]\r\n字体名称=黑体\r\n字体大小=50\r\n加粗=真\r\n文本颜色=255\r\n",
     [](ScreenLook& look) {
       for (const char* title : appearance::kTitleLabels) {
         look[title].font = PointFont("黑体", 50, true);
         look[title].text = 255;
       }
     }},
    {"MarqueeColourOnly", "[幸运号跑马标签设置]\r\n文本颜色=255\r\n",
     [](ScreenLook& look) { look["透明标签_跑马标签"].text = 255; }},
    {"NameSizeAndWeightOnly", "[部门姓名设置]\r\n字体大小=31\r\n加粗=真\r\n",
     [](ScreenLook& look) {
       look["透明标签_部门姓名"].font = PointFont("时尚中黑简体", 31, true);
     }},
    // A stored empty face is a face like any other: it is applied as it is.
    {"NameEmptyFaceStored", "[部门姓名设置]\r\n字体名称=\r\n",
     [](ScreenLook& look) { look["透明标签_部门姓名"].font.face = ""; }},
    {"StatisticsColourOnly",
     "[统计标签颜色显示及底图颜色设置]\r\n中奖人员信息统计标签文本—颜色值=255\r\n",
     [](ScreenLook& look) {
       for (const char* label : appearance::kStatisticsLabels) look[label].text = 255;
     }},
    {"CumulativeAndPanelColours",
     "[统计标签颜色显示及底图颜色设置]\r\n中奖人员信息累计标签文本颜色—颜色值=128\r\n"
     "中奖人员信息累计标签背景颜色—颜色值=123903\r\n",
     [](ScreenLook& look) {
       for (const char* label : appearance::kCumulativeLabels) look[label].text = 128;
       look[appearance::kCumulativePanel].back = kGolden;
       look[appearance::kCumulativePanel].line = kGolden;
     }},
};

class PartialSettingsTest : public testing_support::DrawFixture {
 protected:
  void WriteSettings(const std::string& utf8) {
    std::ofstream(directory_ / "ztsz.qvd", std::ios::binary) << platform::Utf8ToGbk(utf8);
  }
  std::string SettingsBytes() const {
    std::ifstream in(directory_ / "ztsz.qvd", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string Setting(const char* section, const char* key) {
    return program_->State().settings.ReadSetting(section, key);
  }
  tk::Ui& Ui() { return program_->State().ui; }

  ScreenLook Shown() {
    ScreenLook look;
    for (const std::string& name : LookControls()) {
      const tk::Control& control = At(name.c_str());
      const auto* shape = dynamic_cast<const tk::ShapeBox*>(&control);
      look[name] = {control.GetFont(), control.TextColour(), control.BackColour(),
                    shape ? shape->LineColour() : 0};
    }
    return look;
  }

  // F3 where the keyboard is, the step inside the font window, then Esc where its keyboard is.
  void InFontWindow(const std::function<void(tk::Window&)>& step) {
    bool ran = false;
    backend_.WhenModal([&] {
      tk::Window* window = Ui().WindowByCaption("字体设置");
      ASSERT_NE(window, nullptr);
      ran = true;
      step(*window);
      ASSERT_NE(Ui().Focused(), nullptr);
      backend_.PressKey(*Ui().Focused(), tk::kKeyEscape);
    });
    ASSERT_NE(Ui().Focused(), nullptr);
    backend_.PressKey(*Ui().Focused(), kF3);
    EXPECT_TRUE(ran);
    EXPECT_EQ(Ui().WindowByCaption("字体设置"), nullptr);
  }
};

class PartialFileTest : public PartialSettingsTest,
                        public ::testing::WithParamInterface<PartialFile> {
 protected:
  void SetUp() override {
    WriteSettings(std::string(kIntervalOnly) + GetParam().settings);
    StartWith(Numbered(2));
  }
};

TEST_P(PartialFileTest, TheStartTakesWhatTheFileHoldsAndKeepsTheLayoutLookForTheRest) {
  ScreenLook expected = LayoutLook();
  GetParam().stored(expected);
  const ScreenLook shown = Shown();
  for (const auto& [name, look] : expected) EXPECT_EQ(shown.at(name), look) << name;
}

TEST_P(PartialFileTest, F3ThenEscLeavesTheDrawScreenAndTheFileAsTheyWere) {
  const ScreenLook before = Shown();
  const std::string bytes = SettingsBytes();
  InFontWindow([](tk::Window&) {});
  const ScreenLook after = Shown();
  for (const auto& [name, look] : before) EXPECT_EQ(after.at(name), look) << name;
  EXPECT_EQ(SettingsBytes(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, PartialFileTest, ::testing::ValuesIn(kPartialFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The controls of a group show the screen's look for each item the file lacks and the stored
// value for each item it holds.
TEST_F(PartialSettingsTest, TheFontWindowShowsTheScreenLookWhereTheFileLacksAnItem) {
  WriteSettings(std::string(kIntervalOnly) + "[部门姓名设置]\r\n文本颜色=255\r\n");
  StartWith(Numbered(2));
  const struct {
    const char* faceBox;
    const char* style;
    const char* picker;
    const char* sizeBox;
    const char* slider;
    const char* face;
    const char* styleText;
    tk::Colour colour;
    const char* size;
  } groups[] = {
      {"字体选择框_标题", "组合框_标题", "颜色选择器_标题", "编辑框_标题", "滑块条_标题",
       "时尚中黑简体", "常规", kGolden, "36"},
      {"字体选择框_部门姓名", "组合框_部门姓名", "颜色选择器_部门姓名", "编辑框_部门姓名",
       "滑块条_部门姓名", "时尚中黑简体", "常规", 255, "22"},
      {"字体选择框_幸运号跑马标签", "组合框_幸运号跑马标签", "颜色选择器_幸运号跑马标签",
       "编辑框_幸运号跑马标签", "滑块条_幸运号跑马标签", "时尚中黑简体", "常规", kGolden, "36"},
  };
  InFontWindow([&](tk::Window& w) {
    for (const auto& g : groups) {
      EXPECT_EQ(w.Get<tk::FontBox>(g.faceBox).Face(), g.face) << g.faceBox;
      EXPECT_EQ(w.Find(g.style)->Text(), g.styleText) << g.style;
      EXPECT_EQ(w.Get<tk::ColourPicker>(g.picker).Value(), g.colour) << g.picker;
      EXPECT_EQ(w.Find(g.sizeBox)->Text(), g.size) << g.sizeBox;
      EXPECT_EQ(std::to_string(w.Get<tk::Slider>(g.slider).Position()), g.size) << g.slider;
    }
    EXPECT_EQ(w.Get<tk::ColourPicker>("颜色选择器_中奖人员信息统计标签文本").Value(),
              tk::Rgb(0, 0, 0));
    EXPECT_EQ(w.Get<tk::ColourPicker>("颜色选择器_中奖人员信息累计标签文本").Value(),
              tk::Rgb(255, 255, 0));
  });
}

// A start with a file that holds only the interval, or with no file at all.
struct StartFile {
  const char* name;
  const char* settings;  // null: no settings file
};

void PrintTo(const StartFile& file, std::ostream* out) { *out << file.name; }

class FirstChangeTest : public PartialSettingsTest,
                        public ::testing::WithParamInterface<StartFile> {
 protected:
  void SetUp() override {
    if (GetParam().settings) WriteSettings(GetParam().settings);
    StartWith(Numbered(2));
  }
  // The file's lines from before the window opened.
  std::string Before() const { return GetParam().settings ? GetParam().settings : ""; }
};

// A first change writes the group's four items from controls that show the screen's look, so
// the labels change only in what the operator changed, now and at the next start.
TEST_P(FirstChangeTest, AFirstChangeAltersOnlyWhatTheOperatorChanged) {
  ScreenLook expected = LayoutLook();
  for (const char* title : appearance::kTitleLabels) expected[title].text = tk::Rgb(0, 128, 255);
  expected["透明标签_跑马标签"].font = PointFont("时尚中黑简体", 40, false);
  InFontWindow([&](tk::Window& w) {
    backend_.ExpectColourDialog(tk::Rgb(0, 128, 255));
    backend_.Click(w.Get<tk::ColourPicker>("颜色选择器_标题"));
    w.Get<tk::Slider>("滑块条_幸运号跑马标签").UserSetPosition(40);
  });
  const ScreenLook shown = Shown();
  for (const auto& [name, look] : expected) EXPECT_EQ(shown.at(name), look) << name;
  EXPECT_EQ(platform::GbkToUtf8(SettingsBytes()),
            Before() +
                "[标题设置]\r\n字体名称=时尚中黑简体\r\n字体大小=36\r\n加粗=假\r\n"
                "文本颜色=16744448\r\n"
                "[幸运号跑马标签设置]\r\n字体名称=时尚中黑简体\r\n字体大小=40\r\n加粗=假\r\n"
                "文本颜色=123903\r\n");

  // What the next start makes of the file: the same look.
  const appearance::SettingsFile& settings = program_->State().settings;
  appearance::ApplyTitleLookFromSettings(Screen(), settings);
  appearance::ApplyNameLabelLookFromSettings(Screen(), settings);
  appearance::ApplyMarqueeLookFromSettings(Screen(), settings);
  const ScreenLook restarted = Shown();
  for (const auto& [name, look] : expected) EXPECT_EQ(restarted.at(name), look) << name;
}

// Making the marquee bold changes its weight alone: its face, size and colour stay as the
// screen showed them, on the screen and in the file; the colour settings show the screen's.
TEST_P(FirstChangeTest, MakingTheMarqueeBoldKeepsItsFaceSizeAndColour) {
  const Look marquee = Shown().at("透明标签_跑马标签");
  InFontWindow([&](tk::Window& w) {
    EXPECT_EQ(w.Get<tk::ColourPicker>("颜色选择器_中奖人员信息统计标签文本").Value(),
              At(appearance::kStatisticsLabels.front()).TextColour());
    EXPECT_EQ(w.Get<tk::ColourPicker>("颜色选择器_中奖人员信息累计标签文本").Value(),
              At(appearance::kCumulativeLabels.front()).TextColour());
    w.Get<tk::ComboBox>("组合框_幸运号跑马标签").UserSelect(1);
  });
  Look bold = marquee;
  bold.font.bold = true;
  EXPECT_EQ(Shown().at("透明标签_跑马标签"), bold);
  EXPECT_EQ(platform::GbkToUtf8(SettingsBytes()),
            Before() +
                "[幸运号跑马标签设置]\r\n字体名称=时尚中黑简体\r\n字体大小=36\r\n加粗=真\r\n"
                "文本颜色=123903\r\n");
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstChangeTest,
                         ::testing::Values(StartFile{"IntervalOnly", kIntervalOnly},
                                           StartFile{"NoFile", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name group's restore writes its three items; a weight the file lacks stays missing, and
// the name line keeps the weight it shows.
TEST_F(PartialSettingsTest, TheNameRestoreWritesThreeItemsAndLeavesAMissingWeightMissing) {
  WriteSettings(kIntervalOnly);
  StartWith(Numbered(2));
  InFontWindow([&](tk::Window& w) {
    backend_.Click(*w.Find("按钮_部门姓名恢复默认值"));
    EXPECT_EQ(w.Find("编辑框_部门姓名")->Text(), "30");
    EXPECT_EQ(w.Find("组合框_部门姓名")->Text(), "常规");
  });
  EXPECT_EQ(platform::GbkToUtf8(SettingsBytes()),
            std::string(kIntervalOnly) +
                "[部门姓名设置]\r\n字体名称=时尚中黑简体\r\n字体大小=30\r\n"
                "文本颜色=16777215\r\n");
  EXPECT_EQ(At("透明标签_部门姓名").GetFont(), PointFont("时尚中黑简体", 30, false));
  EXPECT_EQ(At("透明标签_部门姓名").TextColour(), tk::Rgb(255, 255, 255));
}

}  // namespace
