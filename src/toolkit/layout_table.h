// Window layouts as tables: one row a control, with its kind, name, parent, geometry, text,
// font, colours and pictures, so that a window's layout reads as a list beside its handlers.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/list_view.h"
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
  kCentred = 1u << 5,        // text centred across
  kVCentred = 1u << 6,       // text centred top to bottom
  kStretched = 1u << 7,      // picture stretched to the box
  kChecked = 1u << 8,        // radio button or check box checked
  kVertical = 1u << 9,       // slider upright
  kIntegerInput = 1u << 10,  // edit box for whole numbers
  kSpinner = 1u << 11,       // with an up-down spinner over [minimum, maximum]
  kListOnly = 1u << 12,      // combo box: a drop-down list that takes no typing
};

struct ControlSpec {
  ControlKind kind = ControlKind::Label;
  std::string name = {};
  std::string parent = {};  // empty: the window itself
  Rect geometry = {};
  std::string text = {};
  Font font = {};  // an empty face takes the window's font
  Colour textColour = kDefaultColour;
  Colour backColour = kDefaultColour;
  unsigned options = 0;
  std::vector<std::string> pictures = {};  // resource names
  Colour lineColour = kNoColour;
  int minimum = 0;  // slider, spinner and progress bar range, slider and bar position
  int maximum = 0;
  int position = 0;
  std::vector<ListColumn> columns = {};  // a list view's columns
};

// Adds the rows' controls to the window in table order (a parent before its children).
// Pictures are read by name with `loadPicture`.
void BuildControls(Window& window, std::span<const ControlSpec> rows);

}  // namespace tk
