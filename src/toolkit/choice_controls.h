// Controls that hold a choice: radio buttons in a group, the editable drop-down combo box and
// the slider.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control.h"

namespace tk {

// Radio buttons with the same parent form one group: checking one clears the others.
class RadioButton : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::RadioButton; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // A click checks the button, then raises onClick.
  void UserClick() override;
  // The group's stop is its checked button, or each button while none is checked.
  bool TakesTabStop() const override;

 private:
  void ClearSiblings();
  bool checked_ = false;
};

// A drop-down combo box: a text of its own and a list of plain items. It is editable unless
// it is made a drop-down list, whose text is always its selected item's and into which typing
// picks items.
class ComboBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ComboBox; }
  bool Typing() const { return typing_; }
  void SetTyping(bool typing);

  const std::vector<std::string>& Items() const { return items_; }
  void ClearItems();
  void AddItem(std::string item);
  int SelectedIndex() const { return selected_; }
  // Selecting an item takes its text into the box; -1 selects nothing.
  void SetSelectedIndex(int index);
  void UserSelect(int index);
  // Typing: an editable box takes the text; a drop-down list takes each character in turn as
  // the system's list does. It selects the next item after its current one that begins with
  // the character, ignoring the case of the letters A to Z and starting again at the top past
  // the end, and raises onSelectionChanged, also when that is the current item again; with no
  // such item the character changes nothing.
  void UserSetText(std::string text) override;

  std::function<void()> onContentChanged;
  std::function<void()> onSelectionChanged;

 protected:
  void TextChanged() override;

 private:
  void UserTypeCharacter(std::string_view character);

  std::vector<std::string> items_;
  int selected_ = -1;
  // Where the list's search for a typed character starts after: the selected item, else the
  // one that was selected last; the first item of a new or emptied list.
  int current_ = 0;
  bool typing_ = true;
};

// A slider between a minimum and a maximum; vertical ones have the minimum at the top.
class Slider : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Slider; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  void SetRange(int minimum, int maximum);
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical);
  int Position() const { return position_; }
  // A program write moves the thumb silently; a move by the user raises onPositionChanged.
  void SetPosition(int position);
  void UserSetPosition(int position);

  std::function<void()> onPositionChanged;

 private:
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  bool vertical_ = false;
};

}  // namespace tk
