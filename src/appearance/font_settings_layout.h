// The layout of the font settings window "字体设置": three font groups of the same shape and
// the group of the two text colours.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "toolkit/layout_table.h"
#include "toolkit/window.h"

namespace appearance {

// One font group: the controls of its box, its settings section, the labels it styles on the
// draw screen and the values its restore button writes.
struct FontGroup {
  const char* groupBox;
  const char* caption;
  tk::Rect geometry;
  std::string_view section;
  const char* faceBox;
  const char* styleCombo;
  bool styleTyping;  // the style's text can also be typed, besides picked from the list
  const char* picker;
  tk::Colour layoutColour;
  const char* slider;
  int layoutPosition;
  const char* sizeBox;
  const char* layoutSize;
  const char* restoreButton;
  // 字体选择：, 字体形状：, 颜色值：, 字体大小：
  std::array<const char*, 4> captionLabels;
  int firstRowTop;
  int secondRowTop;
  std::span<const char* const> targets;
  const char* restoreFace;
  const char* restoreSize;
  const char* restoreBold;  // null: the restore leaves 加粗 as it is
  const char* restoreColour;
};

// One of the two text colours: its picker, its key in the colour section, the labels it
// colours and the colour its restore button sets.
struct ColourSetting {
  const char* picker;
  tk::Colour layoutColour;
  std::string_view key;
  std::span<const char* const> targets;
  const char* restoreButton;
  tk::Colour restoreColour;
};

extern const FontGroup kTitleGroup;
extern const FontGroup kNameLabelGroup;
extern const FontGroup kMarqueeGroup;
extern const ColourSetting kStatisticsColour;
extern const ColourSetting kCumulativeColour;

tk::WindowStyle FontSettingsWindowStyle();
const std::vector<tk::ControlSpec>& FontSettingsWindowLayout();

}  // namespace appearance
