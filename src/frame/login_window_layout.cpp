/*
 * Describes the login window as data: one function returns the frame settings, the other a table
 * with one row per control, which the LoginWindow constructor hands to tk::BuildControls.
 * LoginWindow finds its boxes and buttons by the names in these rows, so a name must change in
 * both places.
 */
#include "frame/login_window_layout.h"

namespace frame {

using tk::ControlKind;

namespace {
const tk::Font kFont{"宋体", 16};
const tk::Colour kBlack = tk::Rgb(0, 0, 0);
const tk::Colour kWhite = tk::Rgb(255, 255, 255);
}  // namespace

tk::WindowStyle LoginWindowStyle() {
  tk::WindowStyle style;
  style.caption = "系统登陆";
  style.geometry = {0, 0, 252, 151};
  style.border = tk::BorderStyle::Fixed;
  style.minimiseBox = false;
  style.maximiseBox = false;
  style.closeBox = false;
  style.centred = true;
  // With the close box off as well, neither it nor Escape bypasses the confirm and cancel
  // handlers.
  style.escCloses = false;
  style.inTaskbar = true;
  style.font = kFont;
  return style;
}

const std::vector<tk::ControlSpec>& LoginWindowLayout() {
  static const std::vector<tk::ControlSpec> rows = {
      {ControlKind::Label, "标签1", "", {17, 14, 59, 24}, "用户名：", kFont, kBlack},
      {ControlKind::EditBox, "编辑框_姓名", "", {85, 16, 142, 21}, "管理员", kFont, kBlack,
       tk::kDefaultColour, tk::kReadOnly},
      {ControlKind::Label, "标签2", "", {17, 46, 59, 24}, "密  码：", kFont, kBlack},
      {ControlKind::EditBox, "编辑框_密码", "", {85, 48, 142, 21}, "", kFont, kBlack, kWhite,
       tk::kPassword},
      {ControlKind::Button, "按钮_确认", "", {84, 77, 65, 31}, "确认", kFont},
      {ControlKind::Button, "按钮_取消", "", {165, 77, 65, 31}, "取消", kFont},
  };
  return rows;
}

}  // namespace frame
