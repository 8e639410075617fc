// The login window's settings and its layout table.
#pragma once

#include <vector>

#include "toolkit/layout_table.h"
#include "toolkit/window.h"

namespace frame {

tk::WindowStyle LoginWindowStyle();
const std::vector<tk::ControlSpec>& LoginWindowLayout();

}  // namespace frame
