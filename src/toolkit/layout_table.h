// Window layouts as tables: one row a control, with its kind, name, parent, geometry, text,
// font and colours, so that a window's layout reads as a list beside its handlers.
#pragma once

#include <span>
#include <string>

#include "toolkit/control.h"
#include "toolkit/types.h"

namespace tk {

class Window;

// Options of a row; each applies to the kinds that have the setting.
enum ControlOption : unsigned {
  kHidden = 1u << 0,
  kDisabled = 1u << 1,
  kReadOnly = 1u << 2,
  kPassword = 1u << 3,
  kNoBorder = 1u << 4,
  kCentred = 1u << 5,
};

struct ControlSpec {
  ControlKind kind;
  std::string name;
  std::string parent;  // empty: the window itself
  Rect geometry;
  std::string text;
  Font font;  // an empty face takes the window's font
  Colour textColour = kDefaultColour;
  Colour backColour = kDefaultColour;
  unsigned options = 0;
};

// Adds the rows' controls to the window in table order (a parent before its children).
void BuildControls(Window& window, std::span<const ControlSpec> rows);

}  // namespace tk
