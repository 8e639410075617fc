// Placement of controls in their window's client area and the stacking order of painting.
#include "toolkit/win32/control_geometry.h"

#include <algorithm>

#include "toolkit/control.h"
#include "toolkit/window.h"

namespace tk::win32 {

namespace {

// Puts a control ahead of its children, so children are painted over their parent. Siblings keep
// the window's order: for A, B and A's child C the result is A, C, B.
void AppendWithChildren(const Window& window, Control& control, std::vector<Control*>& order) {
  order.push_back(&control);
  if (!control.Container()) return;
  for (const auto& child : window.Controls()) {
    if (child->Parent() == &control) AppendWithChildren(window, *child, order);
  }
}

}  // namespace

RECT ToRect(const Rect& rect) {
  return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
}

bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// Rectangles apart give crossed edges: spans 0 to 10 and 20 to 30 yield left 20, right 10. Such a
// result becomes the all-zero rectangle.
RECT Intersection(const RECT& a, const RECT& b) {
  RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
  return IsEmpty(both) ? RECT{} : both;
}

// Geometry is relative to the parent, so each ancestor's offset is added: left 5 inside a parent
// at 20 gives 25.
RECT PlacementOf(const Control& control) {
  Rect placed = control.Geometry();
  for (const Control* parent = control.Parent(); parent; parent = parent->Parent()) {
    placed.left += parent->Geometry().left;
    placed.top += parent->Geometry().top;
  }
  return ToRect(placed);
}

RECT ClippedPlacementOf(const Control& control) {
  RECT visible = PlacementOf(control);
  // Every ancestor clips, not just the nearest; the walk stops once nothing is left.
  for (const Control* parent = control.Parent(); parent && !IsEmpty(visible);
       parent = parent->Parent()) {
    visible = Intersection(visible, PlacementOf(*parent));
  }
  return IsEmpty(visible) ? RECT{} : visible;
}

RECT VisibleRectOf(const Control& control) {
  return control.Shown() ? ClippedPlacementOf(control) : RECT{};
}

std::vector<Control*> StackingOrder(const Window& window) {
  std::vector<Control*> order;
  order.reserve(window.Controls().size());
  for (const auto& control : window.Controls()) {
    // Only controls without a parent start a branch; the others are reached through their parent,
    // so none is listed twice.
    if (!control->Parent()) AppendWithChildren(window, *control, order);
  }
  return order;
}

bool IsInside(const Control& control, const Control& ancestor) {
  // The walk starts at the parent, so a control is not inside itself.
  for (const Control* parent = control.Parent(); parent; parent = parent->Parent()) {
    if (parent == &ancestor) return true;
  }
  return false;
}

}  // namespace tk::win32
