#include "toolkit/choice_controls.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/utf8.h"
#include "toolkit/window.h"

namespace tk {

void RadioButton::SetChecked(bool checked) {
  if (checked) ClearSiblings();
  if (checked_ == checked) return;
  checked_ = checked;
  Notify(Property::Content);
}

void RadioButton::ClearSiblings() {
  for (const auto& control : OwnerWindow().Controls()) {
    auto* radio = dynamic_cast<RadioButton*>(control.get());
    // The recursion stops after one level, because a call with false clears no siblings.
    if (radio && radio != this && radio->Parent() == Parent()) radio->SetChecked(false);
  }
}

bool RadioButton::TakesTabStop() const {
  if (!CanTakeFocus()) return false;
  if (checked_) return true;
  for (const auto& control : OwnerWindow().Controls()) {
    const auto* radio = dynamic_cast<const RadioButton*>(control.get());
    if (radio && radio->Parent() == Parent() && radio->Checked()) return false;
  }
  return true;
}

void RadioButton::UserClick() {
  if (!Enabled() || !Shown()) return;
  SetChecked(true);
  if (onClick) onClick();
}

void ComboBox::ClearItems() {
  items_.clear();
  selected_ = -1;
  current_ = 0;
  Notify(Property::Content);
}

void ComboBox::AddItem(std::string item) {
  items_.push_back(std::move(item));
  Notify(Property::Content);
}

void ComboBox::SetSelectedIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  selected_ = index;
  if (index >= 0) current_ = index;
  Notify(Property::Content);
  if (index >= 0) SetText(items_[static_cast<std::size_t>(index)]);
}

void ComboBox::UserSelect(int index) {
  if (!Enabled() || index < 0 || index >= static_cast<int>(items_.size())) return;
  SetSelectedIndex(index);
  if (onSelectionChanged) onSelectionChanged();
}

void ComboBox::SetTyping(bool typing) {
  if (typing_ == typing) return;
  typing_ = typing;
  Notify(Property::Content);
}

void ComboBox::UserSetText(std::string text) {
  if (!typing_) {
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t begin = at;
      platform::DecodeUtf8(text, at);
      UserTypeCharacter(std::string_view(text).substr(begin, at - begin));
    }
    return;
  }
  selected_ = -1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == text) selected_ = static_cast<int>(i);
  }
  Control::UserSetText(std::move(text));
}

void ComboBox::UserTypeCharacter(std::string_view character) {
  if (!Enabled() || items_.empty()) return;
  const std::string wanted = platform::LowerAscii(character);
  const int count = static_cast<int>(items_.size());
  for (int step = 1; step <= count; ++step) {
    const int index = (current_ + step) % count;
    const std::string& item = items_[static_cast<std::size_t>(index)];
    if (platform::LowerAscii(std::string_view(item).substr(0, wanted.size())) == wanted) {
      UserSelect(index);
      return;
    }
  }
}

void ComboBox::TextChanged() {
  if (onContentChanged) onContentChanged();
}

void Slider::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  Notify(Property::Content);
  // Moves the thumb into the new range: position 80 becomes 50 when the range shrinks to 0 to 50.
  SetPosition(position_);
}

void Slider::SetVertical(bool vertical) {
  vertical_ = vertical;
  Notify(Property::Content);
}

void Slider::SetPosition(int position) {
  position = std::clamp(position, minimum_, maximum_);
  if (position_ == position) return;
  position_ = position;
  Notify(Property::Content);
}

void Slider::UserSetPosition(int position) {
  if (!Enabled()) return;
  const int before = position_;
  SetPosition(position);
  // Compared after clamping, so pushing past an end already reached raises nothing.
  if (position_ != before && onPositionChanged) onPositionChanged();
}

}  // namespace tk
