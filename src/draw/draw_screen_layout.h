// The draw screen's window settings and its layout table.
#pragma once

#include <vector>

#include "toolkit/layout_table.h"
#include "toolkit/window.h"

namespace draw {

tk::WindowStyle DrawScreenStyle();
const std::vector<tk::ControlSpec>& DrawScreenLayout();

}  // namespace draw
