// The progress bar: a position between a minimum and a maximum, shown as a filled share.
#pragma once

#include "toolkit/control.h"

namespace tk {

class ProgressBar : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ProgressBar; }
  bool Focusable() const override { return false; }

  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  void SetRange(int minimum, int maximum);
  int Position() const { return position_; }
  // A position past either end stops at that end.
  void SetPosition(int position);

 private:
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
};

}  // namespace tk
