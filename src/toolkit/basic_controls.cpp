#include "toolkit/basic_controls.h"

#include <algorithm>
#include <climits>

#include "platform/text.h"
#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace tk {

void Label::SetTextAlignment(Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  Notify(Property::Text);
}

void Label::SetWordWrap(bool wrap) {
  if (wordWrap_ == wrap) return;
  wordWrap_ = wrap;
  Notify(Property::Text);
}

void EditBox::SetPassword(bool password) {
  if (password_ == password) return;
  password_ = password;
  Notify(Property::ReadOnly);
}

void EditBox::SetReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  Notify(Property::ReadOnly);
}

void EditBox::SetBorder(bool border) {
  if (border_ == border) return;
  border_ = border;
  Notify(Property::ReadOnly);
}

void EditBox::SetTextAlignment(Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  Notify(Property::ReadOnly);
}

void EditBox::SetIntegerInput(bool integer, int minimum, int maximum, bool spinner) {
  integer_ = integer;
  spinner_ = integer && spinner;
  minimum_ = minimum;
  maximum_ = maximum;
  Notify(Property::Content);
}

void EditBox::SetRange(int minimum, int maximum) {
  if (minimum_ == minimum && maximum_ == maximum) return;
  minimum_ = minimum;
  maximum_ = maximum;
  Notify(Property::Content);
}

void EditBox::UserSpin(int steps) {
  if (!Enabled() || readOnly_ || !spinner_) return;
  // The text may hold a number of any size; held within int first, adding the step cannot
  // overflow, and a number beyond int lies beyond the box's range on the same side anyway.
  const long long current = std::clamp<long long>(platform::ToInteger(Text()), INT_MIN, INT_MAX);
  const long long next = std::clamp<long long>(current + steps, minimum_, maximum_);
  SetText(std::to_string(next));
}

void EditBox::UserSetText(std::string text) {
  if (readOnly_) return;
  if (integer_) {
    // Typed "12a-3" is stored as "123"; the range is not applied here.
    std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
  }
  Control::UserSetText(std::move(text));
}

void EditBox::TextChanged() {
  if (onContentChanged) onContentChanged();
}

Timer::Timer(Window& window, std::string name, Control* parent)
    : Control(window, std::move(name), parent) {
  SetVisible(false);
}

void Timer::SetInterval(int milliseconds) {
  // A non-zero interval (re)starts the timer even when it is the one it runs at.
  if (milliseconds < 0) milliseconds = 0;
  if (interval_ == 0 && milliseconds == 0) return;
  interval_ = milliseconds;
  OwnerWindow().GetUi().TimerChanged(*this);
}

void Timer::Tick() {
  // A tick arriving after the interval was set to 0 is dropped.
  if (Running() && onTick) onTick();
}

}  // namespace tk
