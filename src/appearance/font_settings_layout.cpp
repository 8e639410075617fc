// The font settings window's frame and controls as layout rows; each font group's rows are
// made from its descriptor, as the three groups differ only there.
#include "appearance/font_settings_layout.h"

#include "appearance/look_targets.h"
#include "appearance/settings_keys.h"

namespace appearance {

using tk::ControlKind;
using tk::ControlSpec;
using tk::Rgb;

namespace {

// Turns five descriptors into the rows of one fixed window. Rows expands the three font groups and
// the two colour settings in turn, and FontSettingsWindowLayout keeps the result. The same
// descriptors later tell FontSettingsWindow which controls to bind, which labels to style and
// which values to restore, so a control name in a descriptor serves both the build and the lookup.
const tk::Font kSong16{"宋体", 16};
// The descriptors further down copy these colours, so they stay above them: objects at namespace
// scope in one file are initialised in the order they are defined.
const tk::Colour kBlack = Rgb(0, 0, 0);
const tk::Colour kWhite = Rgb(255, 255, 255);
const tk::Colour kYellow = Rgb(255, 255, 0);

// A FontGroup holds a span, not a copy, so these arrays must live as long as the descriptors do.
constexpr std::array<const char*, 1> kNameLabelTargets = {"透明标签_部门姓名"};
constexpr std::array<const char*, 1> kMarqueeTargets = {"透明标签_跑马标签"};

ControlSpec Caption(const char* name, const char* parent, tk::Rect geometry, const char* text) {
  return {.kind = ControlKind::Label,
          .name = name,
          .parent = parent,
          .geometry = geometry,
          .text = text,
          .textColour = kBlack};
}

ControlSpec Push(const char* name, const char* parent, tk::Rect geometry) {
  return {.kind = ControlKind::Button,
          .name = name,
          .parent = parent,
          .geometry = geometry,
          .text = "恢复默认值"};
}

ControlSpec Picker(const char* name, const char* parent, tk::Rect geometry, tk::Colour colour) {
  return {.kind = ControlKind::ColourPicker,
          .name = name,
          .parent = parent,
          .geometry = geometry,
          .backColour = colour};
}

void AddFontGroup(std::vector<ControlSpec>& rows, const FontGroup& g) {
  const int r1 = g.firstRowTop;
  const int r2 = g.secondRowTop;
  rows.insert(rows.end(),
              {
                  {.kind = ControlKind::GroupBox,
                   .name = g.groupBox,
                   .geometry = g.geometry,
                   .text = g.caption},
                  Caption(g.captionLabels[0], g.groupBox, {14, r1, 79, 24}, "字体选择："),
                  {.kind = ControlKind::FontBox,
                   .name = g.faceBox,
                   .parent = g.groupBox,
                   .geometry = {96, r1, 147, 24},
                   .text = "宋体"},
                  Caption(g.captionLabels[1], g.groupBox, {249, r1, 78, 24}, "字体形状："),
                  {.kind = ControlKind::ComboBox,
                   .name = g.styleCombo,
                   .parent = g.groupBox,
                   .geometry = {329, r1, 53, 24},
                   .textColour = kBlack,
                   .backColour = kWhite,
                   .options = g.styleTyping ? 0u : tk::kListOnly},
                  Caption(g.captionLabels[2], g.groupBox, {396, r1, 60, 24}, "颜色值："),
                  Picker(g.picker, g.groupBox, {459, r1, 45, 24}, g.layoutColour),
                  Caption(g.captionLabels[3], g.groupBox, {14, r2, 79, 24}, "字体大小："),
                  {.kind = ControlKind::Slider,
                   .name = g.slider,
                   .parent = g.groupBox,
                   .geometry = {88, r2 - 2, 232, 24},
                   .minimum = 1,
                   .maximum = 100,
                   .position = g.layoutPosition},
                  {.kind = ControlKind::EditBox,
                   .name = g.sizeBox,
                   .parent = g.groupBox,
                   .geometry = {329, r2, 35, 24},
                   .text = g.layoutSize,
                   .textColour = kBlack,
                   .backColour = kWhite,
                   .options = tk::kIntegerInput | tk::kSpinner | tk::kCentred,
                   .minimum = 0,
                   .maximum = 100},
                  Push(g.restoreButton, g.groupBox, {398, r2, 104, 24}),
              });
}

void AddColourRow(std::vector<ControlSpec>& rows, const ColourSetting& c, const char* label,
                  const char* text, int top) {
  // Must match the name of the group box that Rows adds before it calls this function.
  constexpr char kGroup[] = "分组框_统计标签颜色显示及底图颜色设置";
  rows.insert(rows.end(), {
                              Caption(label, kGroup, {14, top, 268, 24}, text),
                              Picker(c.picker, kGroup, {288, top, 96, 24}, c.layoutColour),
                              Push(c.restoreButton, kGroup, {398, top, 104, 24}),
                          });
}

// The four boxes stack without touching: 8 + 101 = 109, then 125 + 101 = 226, then 233 + 101 =
// 334, and the colour group starts at 343. A taller group means moving those below it.
std::vector<ControlSpec> Rows() {
  std::vector<ControlSpec> rows;
  AddFontGroup(rows, kTitleGroup);
  AddFontGroup(rows, kNameLabelGroup);
  AddFontGroup(rows, kMarqueeGroup);
  rows.push_back({.kind = ControlKind::GroupBox,
                  .name = "分组框_统计标签颜色显示及底图颜色设置",
                  .geometry = {8, 343, 517, 92},
                  .text = "统计标签颜色显示及累计标签底图颜色设置"});
  // Tops 25 and 56 with a height of 24 end at 49 and 80, inside the box's 92.
  AddColourRow(rows, kStatisticsColour, "标签13", "中奖人员信息统计标签文本—颜色值：", 25);
  AddColourRow(rows, kCumulativeColour, "标签14", "本次中奖人员累计标签文本—颜色值：", 56);
  return rows;
}

}  // namespace

const FontGroup kTitleGroup{
    .groupBox = "分组框_标题字体设置",
    .caption = "标题字体设置",
    .geometry = {8, 8, 517, 101},
    .section = settings::kTitleSection,
    .faceBox = "字体选择框_标题",
    .styleCombo = "组合框_标题",
    .styleTyping = false,
    .picker = "颜色选择器_标题",
    .layoutColour = kYellow,
    .slider = "滑块条_标题",
    .layoutPosition = 36,
    .sizeBox = "编辑框_标题",
    .layoutSize = "36",
    .restoreButton = "按钮_标题恢复默认值",
    .captionLabels = {"标签1", "标签2", "标签3", "标签4"},
    .firstRowTop = 27,
    .secondRowTop = 60,
    .targets = kTitleLabels,
    .restoreFace = "时尚中黑简体",
    .restoreSize = "70",
    .restoreBold = "假",
    .restoreColour = "123903",
};

const FontGroup kNameLabelGroup{
    .groupBox = "分组框_部门姓名字体设置",
    .caption = "部门姓名字体设置",
    .geometry = {8, 125, 517, 101},
    .section = settings::kNameLabelSection,
    .faceBox = "字体选择框_部门姓名",
    .styleCombo = "组合框_部门姓名",
    .styleTyping = true,
    .picker = "颜色选择器_部门姓名",
    .layoutColour = kWhite,
    .slider = "滑块条_部门姓名",
    .layoutPosition = 1,
    .sizeBox = "编辑框_部门姓名",
    .layoutSize = "",
    .restoreButton = "按钮_部门姓名恢复默认值",
    .captionLabels = {"标签8", "标签7", "标签6", "标签5"},
    .firstRowTop = 27,
    .secondRowTop = 60,
    .targets = kNameLabelTargets,
    .restoreFace = "时尚中黑简体",
    .restoreSize = "30",
    .restoreBold = nullptr,
    .restoreColour = "16777215",
};

const FontGroup kMarqueeGroup{
    .groupBox = "分组框_幸运号跑马标签字体设置",
    .caption = "幸运号跑马标签字体设置",
    .geometry = {8, 233, 517, 101},
    .section = settings::kMarqueeSection,
    .faceBox = "字体选择框_幸运号跑马标签",
    .styleCombo = "组合框_幸运号跑马标签",
    .styleTyping = true,
    .picker = "颜色选择器_幸运号跑马标签",
    .layoutColour = kYellow,
    .slider = "滑块条_幸运号跑马标签",
    .layoutPosition = 1,
    .sizeBox = "编辑框_幸运号跑马标签",
    .layoutSize = "",
    .restoreButton = "按钮_幸运号跑马标签恢复默认值",
    .captionLabels = {"标签12", "标签11", "标签10", "标签9"},
    .firstRowTop = 24,
    .secondRowTop = 57,
    .targets = kMarqueeTargets,
    .restoreFace = "时尚中黑简体",
    .restoreSize = "43",
    .restoreBold = "假",
    .restoreColour = "123903",
};

// restoreColour is a colour, not a setting text as in FontGroup: the restore puts it straight into
// the picker and ApplyColour turns it into text.
const ColourSetting kStatisticsColour{
    .picker = "颜色选择器_中奖人员信息统计标签文本",
    .layoutColour = kBlack,
    .key = settings::kStatisticsTextColourKey,
    .targets = kStatisticsLabels,
    .restoreButton = "按钮_中奖人员信息统计标签恢复默认值",
    .restoreColour = 0,
};

const ColourSetting kCumulativeColour{
    .picker = "颜色选择器_中奖人员信息累计标签文本",
    .layoutColour = Rgb(128, 0, 0),
    .key = settings::kCumulativeTextColourKey,
    .targets = kCumulativeLabels,
    .restoreButton = "按钮_本次中奖人员累计标签文本颜色设置",
    .restoreColour = 128,
};

tk::WindowStyle FontSettingsWindowStyle() {
  tk::WindowStyle style;
  style.caption = "字体设置";
  style.geometry = {0, 0, 537, 474};
  style.border = tk::BorderStyle::Fixed;
  style.closeBox = true;
  style.escCloses = true;
  style.inTaskbar = true;
  style.font = kSong16;
  return style;
}

// Rows runs on the first call and its result is kept, so the reference handed out stays good.
const std::vector<ControlSpec>& FontSettingsWindowLayout() {
  static const std::vector<ControlSpec> rows = Rows();
  return rows;
}

}  // namespace appearance
