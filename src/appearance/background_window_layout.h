// The layout of the background and skin window "底图设置": the picture path, the six skin
// radios and the button that restores the default look.
#pragma once

#include <vector>

#include "toolkit/layout_table.h"
#include "toolkit/window.h"

namespace appearance {

tk::WindowStyle BackgroundWindowStyle();
const std::vector<tk::ControlSpec>& BackgroundWindowLayout();

}  // namespace appearance
