// The layout of the data window: its frame, the tab control with its six pages and every
// control on them.
#pragma once

#include <vector>

#include "toolkit/layout_table.h"
#include "toolkit/window.h"

namespace manage {

tk::WindowStyle DataWindowStyle();
const std::vector<tk::ControlSpec>& DataWindowLayout();

}  // namespace manage
