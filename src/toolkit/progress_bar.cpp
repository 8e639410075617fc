// The bar's range and its position held within it.
#include "toolkit/progress_bar.h"

#include <algorithm>

namespace tk {

void ProgressBar::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  Notify(Property::Content);
  SetPosition(position_);
}

void ProgressBar::SetPosition(int position) {
  position = std::clamp(position, minimum_, maximum_);
  if (position_ == position) return;
  position_ = position;
  Notify(Property::Content);
}

}  // namespace tk
