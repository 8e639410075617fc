#include "toolkit/control.h"

#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace tk {

Control::Control(Window& window, std::string name, Control* parent)
    : window_(window), name_(std::move(name)), parent_(parent) {}

Control::~Control() = default;

void Control::SetGeometry(const Rect& geometry) {
  if (geometry_ == geometry) return;
  geometry_ = geometry;
  Notify(Property::Geometry);
}

void Control::SetLeft(int left) {
  SetGeometry({left, geometry_.top, geometry_.width, geometry_.height});
}
void Control::SetTop(int top) {
  SetGeometry({geometry_.left, top, geometry_.width, geometry_.height});
}
void Control::SetWidth(int width) {
  SetGeometry({geometry_.left, geometry_.top, width, geometry_.height});
}
void Control::SetHeight(int height) {
  SetGeometry({geometry_.left, geometry_.top, geometry_.width, height});
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Notify(Property::Visible);
  const Control* focused = window_.GetUi().Focused();
  if (!visible && focused && Holds(*focused)) LoseFocus();
}

bool Control::Holds(const Control& other) const {
  for (const Control* c = &other; c; c = c->parent_) {
    if (c == this) return true;
  }
  return false;
}

void Control::LoseFocus() {
  // The system itself takes the keyboard from a window that is hidden (to its parent, the
  // top-level window) or disabled (to no window); either way no control holds it, and the
  // keys go to the window. The backend has nothing to mirror.
  window_.GetUi().MoveFocus(nullptr, FocusSource::User);
}

// Walks up the parent chain, so one hidden ancestor hides everything inside it, whatever the own
// flags say.
bool Control::Shown() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Notify(Property::Enabled);
  if (!enabled && HasFocus()) LoseFocus();
}

void Control::SetText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  // The peer is synced before TextChanged, so handlers run when model and peer have both been
  // given the new text.
  Notify(Property::Text);
  TextChanged();
}

void Control::SetFont(Font font) {
  if (font_ == font) return;
  font_ = std::move(font);
  Notify(Property::Font);
}

void Control::SetTextColour(Colour colour) {
  if (textColour_ == colour) return;
  textColour_ = colour;
  Notify(Property::Colours);
}

void Control::SetBackColour(Colour colour) {
  if (backColour_ == colour) return;
  backColour_ = colour;
  Notify(Property::Colours);
}

bool Control::CanTakeFocus() const { return Focusable() && Shown() && Enabled(); }

void Control::SetFocus() {
  if (!Focusable()) return;
  window_.GetUi().MoveFocus(this, FocusSource::Program);
}

bool Control::HasFocus() const { return window_.GetUi().Focused() == this; }

void Control::UserClick() {
  if (!Enabled() || !Shown()) return;
  if (onClick) onClick();
}

void Control::UserKeyDown(const KeyEvent& key) {
  if (!Enabled()) return;
  if (onKeyDown) onKeyDown(key);
}

void Control::UserMouseUp(const MouseEvent& mouse) {
  if (!Enabled() || !Shown()) return;
  if (onMouseUp) onMouseUp(mouse);
}

void Control::UserDoubleClick() {
  if (!Enabled() || !Shown()) return;
  if (onDoubleClick) onDoubleClick();
}

void Control::UserSetText(std::string text) {
  if (text_ == text) return;
  syncing_from_user_ = true;
  text_ = std::move(text);
  // The flag is cleared before TextChanged runs; otherwise a handler that calls SetText to correct
  // the input would not reach the peer.
  syncing_from_user_ = false;
  TextChanged();
}

void Control::AttachPeer(std::unique_ptr<ControlPeer> peer) { peer_ = std::move(peer); }

void Control::Notify(Property changed) {
  // Without a peer the change is just stored in the model.
  if (peer_ && !syncing_from_user_) peer_->Sync(changed);
}

}  // namespace tk
