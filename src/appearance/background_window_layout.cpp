// Only the radio 中国大红 and the restore button can be operated: the other skin radios and
// the picture path box are disabled, and nothing enables them.
#include "appearance/background_window_layout.h"

namespace appearance {

using tk::ControlKind;
using tk::ControlSpec;

namespace {

// Holds the window's frame and its controls as plain data, from which BackgroundWindow builds the
// real ones. A row without a parent sits on the window; a row with one is placed relative to that
// group box, so the restore button at 7, 8 in the group at 314, 59 stands near 321, 67 of the
// window.
const tk::Font kSong16{"宋体", 16};

ControlSpec Group(const char* name, tk::Rect geometry) {
  return {.kind = ControlKind::GroupBox, .name = name, .geometry = geometry};
}

// The caption is more than display: BackgroundWindow looks up the embedded skin by it and stores
// it as the skin's name, so a changed text changes both.
ControlSpec Skin(const char* name, tk::Rect geometry, const char* text, unsigned options) {
  return {.kind = ControlKind::RadioButton,
          .name = name,
          .parent = "分组框_皮肤设置",
          .geometry = geometry,
          .text = text,
          .font = kSong16,
          .options = options};
}

}  // namespace

tk::WindowStyle BackgroundWindowStyle() {
  tk::WindowStyle style;
  style.caption = "底图设置";
  style.geometry = {0, 0, 462, 171};
  style.border = tk::BorderStyle::Fixed;
  style.closeBox = true;
  style.escCloses = true;
  style.inTaskbar = true;
  style.font = kSong16;
  return style;
}

// The rows are made on the first call and live until the program ends, so callers may keep the
// reference.
const std::vector<ControlSpec>& BackgroundWindowLayout() {
  static const std::vector<ControlSpec> rows = {
      Group("分组框_底图设置", {12, 2, 435, 54}),
      {.kind = ControlKind::Label,
       .name = "标签2",
       .parent = "分组框_底图设置",
       .geometry = {8, 20, 72, 20},
       .text = "背景底图：",
       .font = kSong16,
       .textColour = tk::Rgb(0, 0, 0)},
      {.kind = ControlKind::BrowseEdit,
       .name = "带按钮编辑框_背景底图",
       .parent = "分组框_底图设置",
       .geometry = {85, 20, 341, 20},
       .options = tk::kDisabled},
      Group("分组框_皮肤设置", {12, 59, 292, 76}),
      Skin("单选框_中国大红", {12, 16, 87, 24}, "中国大红", 0),
      Skin("单选框_QQ2008", {104, 16, 87, 24}, "QQ2008", tk::kDisabled),
      Skin("单选框_美丽黑色", {197, 16, 87, 24}, "美丽黑色", tk::kDisabled),
      Skin("单选框_七彩条幅", {12, 44, 87, 24}, "七彩条幅", tk::kDisabled),
      Skin("单选框_温馨家园", {104, 44, 87, 24}, "温馨家园", tk::kDisabled),
      Skin("单选框_紫色流光", {197, 44, 87, 24}, "紫色流光", tk::kDisabled),
      Group("分组框_一键恢复默认值", {314, 59, 134, 76}),
      {.kind = ControlKind::Button,
       .name = "按钮_一键恢复默认值",
       .parent = "分组框_一键恢复默认值",
       .geometry = {7, 8, 120, 61},
       .text = "一键恢复底图及皮肤默认值",
       .font = kSong16},
  };
  return rows;
}

}  // namespace appearance
