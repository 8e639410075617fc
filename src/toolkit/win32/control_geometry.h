// Where a control sits in its top-level window: containers are windowless, so every control
// is placed in the window's client area at the sum of its parents' offsets, and shows only
// the part that all its parents' rectangles let through.
#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/types.h"

namespace tk {
class Control;
class Window;
}  // namespace tk

namespace tk::win32 {

// The control's rectangle in the client area of its window.
RECT PlacementOf(const Control& control);
// The part of the placement inside every parent; empty when the control is not shown.
RECT VisibleRectOf(const Control& control);
// The placement inside the parents, whether shown or not.
RECT ClippedPlacementOf(const Control& control);

// The window's controls bottom first: the top-level ones in the window's stacking order,
// each container directly followed by its children in the same order.
std::vector<Control*> StackingOrder(const Window& window);
// Whether `ancestor` holds `control`, directly or through other containers.
bool IsInside(const Control& control, const Control& ancestor);

RECT ToRect(const Rect& rect);
bool IsEmpty(const RECT& rect);
RECT Intersection(const RECT& a, const RECT& b);

}  // namespace tk::win32
