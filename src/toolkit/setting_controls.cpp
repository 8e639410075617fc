// The settings controls keep their state in the model; the colour dialog and the list of
// installed faces come from the backend.
#include "toolkit/setting_controls.h"

#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace tk {

// An unchanged value returns early, so Notify runs only for a real change.
void CheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Notify(Property::Content);
}

void CheckBox::UserClick() {
  if (!Enabled() || !Shown()) return;
  // The new state is stored before onClick runs, so a handler that reads Checked() sees the
  // toggled value.
  SetChecked(!checked_);
  if (onClick) onClick();
}

FontBox::FontBox(Window& window, std::string name, Control* parent)
    : ComboBox(window, std::move(name), parent) {
  for (std::string& face : window.GetUi().GetBackend().InstalledFontFaces()) {
    AddItem(std::move(face));
  }
}

void FontBox::SetFace(const std::string& face) {
  const auto& items = Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == face) {
      SetSelectedIndex(static_cast<int>(i));
      return;
    }
  }
  // No item carries this face: the selection is cleared and the face stays as the box's text,
  // which Face() returns.
  SetSelectedIndex(-1);
  SetText(face);
}

void ColourPicker::UserClick() {
  if (!Enabled() || !Shown()) return;
  const std::optional<Colour> chosen =
      OwnerWindow().GetUi().GetBackend().ShowColourDialog(&OwnerWindow(), Value());
  // An empty result or the colour already shown ends here, so onColourChanged runs only after
  // Value() has taken a different colour.
  if (!chosen || *chosen == Value()) return;
  SetValue(*chosen);
  if (onColourChanged) onColourChanged();
}

void BrowseEdit::UserBrowse() {
  if (!Enabled() || !Shown()) return;
  if (onBrowseClicked) onBrowseClicked();
}

}  // namespace tk
