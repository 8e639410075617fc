/*
 * Supplies the start settings of the draw screen's window and the table of control rows from which
 * the DrawScreen constructor builds its controls.
 */
#include "draw/draw_screen_layout.h"

namespace draw {

using tk::ControlKind;
using tk::Rgb;

tk::WindowStyle DrawScreenStyle() {
  tk::WindowStyle style;
  style.caption = "";
  style.geometry = {50, 50, 933, 625};
  style.border = tk::BorderStyle::Sizeable;
  style.minimiseBox = true;
  style.maximiseBox = true;
  style.closeBox = true;
  style.maximisedAtStart = true;
  style.font = {"宋体", 12};
  return style;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid for callers.
const std::vector<tk::ControlSpec>& DrawScreenLayout() {
  static const std::vector<tk::ControlSpec> rows = {
      {ControlKind::Label, "透明标签_标题1", "", {166, 8, 600, 50}, "某某公司", {"时尚中黑简体", 40},
       Rgb(255, 227, 1), tk::kDefaultColour, tk::kCentred},
      {ControlKind::Label, "透明标签_标题2", "", {166, 62, 600, 40}, "年终晚会抽奖活动",
       {"时尚中黑简体", 30}, Rgb(255, 227, 1), tk::kDefaultColour, tk::kCentred},
  };
  return rows;
}

}  // namespace draw
