// The standard controls: label, edit box (plain, password, read-only, integer with spinner),
// push button and window timer.
#pragma once

#include <functional>
#include <string>

#include "toolkit/control.h"

namespace tk {

enum class Alignment { Left, Centre, Right };

class Label : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Label; }
  bool Focusable() const override { return false; }
  Alignment TextAlignment() const { return alignment_; }
  void SetTextAlignment(Alignment alignment);
  // A left-aligned label cuts off a text too long for it, unless it wraps the text onto as
  // many lines as it needs.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);

 private:
  Alignment alignment_ = Alignment::Left;
  bool wordWrap_ = false;
};

class EditBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::EditBox; }

  bool Password() const { return password_; }
  void SetPassword(bool password);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  bool Border() const { return border_; }
  void SetBorder(bool border);
  Alignment TextAlignment() const { return alignment_; }
  void SetTextAlignment(Alignment alignment);

  // An integer input: only digits can be typed, and a spinner, where it has one, steps the
  // value within [minimum, maximum]. A program write is taken as it is.
  bool IntegerInput() const { return integer_; }
  bool HasSpinner() const { return spinner_; }
  void SetIntegerInput(bool integer, int minimum, int maximum, bool spinner = true);
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  void SetRange(int minimum, int maximum);
  // The spinner's arrows: one step up or down, kept inside the range.
  void UserSpin(int steps);

  // Raised after every change of the text, by the user or by the program.
  std::function<void()> onContentChanged;

  void UserSetText(std::string text) override;

 protected:
  void TextChanged() override;

 private:
  bool password_ = false;
  bool readOnly_ = false;
  bool border_ = true;
  bool integer_ = false;
  bool spinner_ = false;
  Alignment alignment_ = Alignment::Left;
  int minimum_ = 0;
  int maximum_ = 0;
};

class Button : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::Button; }
};

// A window timer: ticks every Interval() milliseconds; an interval of 0 stops it.
class Timer : public Control {
 public:
  Timer(Window& window, std::string name, Control* parent);
  ControlKind Kind() const override { return ControlKind::Timer; }
  bool Focusable() const override { return false; }

  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  bool Running() const { return interval_ > 0; }

  std::function<void()> onTick;
  // Called by a backend when the interval has passed.
  void Tick();

 private:
  int interval_ = 0;
};

}  // namespace tk
