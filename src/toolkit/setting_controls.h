// Controls of the settings windows: the check box, the font-face box, the colour picker, the
// edit box with a browse button and the multi-line text box.
#pragma once

#include <functional>
#include <string>

#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/control.h"

namespace tk {

// A box that the user ticks and clears; a program write changes it silently.
class CheckBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::CheckBox; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // A click toggles the box, then raises onClick.
  void UserClick() override;

 private:
  bool checked_ = false;
};

// A drop-down list of the faces of the fonts installed on the machine, as the backend names
// them. A face that is not installed can still be shown; it is then no item of the list.
class FontBox : public ComboBox {
 public:
  FontBox(Window& window, std::string name, Control* parent);
  ControlKind Kind() const override { return ControlKind::FontBox; }
  const std::string& Face() const { return Text(); }
  // Silent: selects the face's item when there is one.
  void SetFace(const std::string& face);
};

// A swatch of one colour; a click opens the system's colour dialog, and a colour chosen
// there that differs from the shown one raises onColourChanged. A program write is silent.
class ColourPicker : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ColourPicker; }
  Colour Value() const { return BackColour(); }
  void SetValue(Colour colour) { SetBackColour(colour); }
  void UserClick() override;

  std::function<void()> onColourChanged;
};

// An edit box with a small button at its right end; the button raises onBrowseClicked.
class BrowseEdit : public EditBox {
 public:
  using EditBox::EditBox;
  ControlKind Kind() const override { return ControlKind::BrowseEdit; }
  void UserBrowse();

  std::function<void()> onBrowseClicked;
};

// An edit box of several lines; its lines are separated by a carriage return and a line feed.
class MemoBox : public EditBox {
 public:
  using EditBox::EditBox;
  ControlKind Kind() const override { return ControlKind::MemoBox; }
};

}  // namespace tk
