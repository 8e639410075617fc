#include "toolkit/layout_table.h"

#include "toolkit/basic_controls.h"
#include "toolkit/window.h"

namespace tk {

namespace {

Control& AddOfKind(Window& window, const ControlSpec& row, Control* parent) {
  switch (row.kind) {
    case ControlKind::Label:
      return window.Add<Label>(row.name, row.geometry, parent);
    case ControlKind::EditBox:
      return window.Add<EditBox>(row.name, row.geometry, parent);
    case ControlKind::Button:
      return window.Add<Button>(row.name, row.geometry, parent);
    case ControlKind::Timer:
      return window.Add<Timer>(row.name, row.geometry, parent);
  }
  return window.Add<Label>(row.name, row.geometry, parent);
}

}  // namespace

void BuildControls(Window& window, std::span<const ControlSpec> rows) {
  for (const ControlSpec& row : rows) {
    Control* parent = row.parent.empty() ? nullptr : window.Find(row.parent);
    Control& control = AddOfKind(window, row, parent);
    control.SetText(row.text);
    control.SetFont(row.font.face.empty() ? window.Style().font : row.font);
    control.SetTextColour(row.textColour);
    control.SetBackColour(row.backColour);
    if (row.options & kHidden) control.SetVisible(false);
    if (row.options & kDisabled) control.SetEnabled(false);
    if (auto* edit = dynamic_cast<EditBox*>(&control)) {
      edit->SetReadOnly(row.options & kReadOnly);
      edit->SetPassword(row.options & kPassword);
      edit->SetBorder(!(row.options & kNoBorder));
    }
    if (auto* label = dynamic_cast<Label*>(&control); label && (row.options & kCentred)) {
      label->SetTextAlignment(Alignment::Centre);
    }
  }
}

}  // namespace tk
