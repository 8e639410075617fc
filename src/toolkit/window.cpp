/*
 * Keeps a window's settings, controls and open state in the model and passes program-side changes
 * to the attached peer through Notify. Show and ShowModal share Open, which registers the window
 * with the Ui, has the backend create it, runs onCreated, settles the focus and then shows it.
 * Close takes this down again and hands the keyboard to another window.
 */
#include "toolkit/window.h"

#include <algorithm>

#include "toolkit/ui.h"

namespace tk {

Window::Window(Ui& ui, WindowStyle style) : ui_(ui), style_(std::move(style)) {}

Window::~Window() {
  if (open_) Close();
}

Control* Window::Find(std::string_view name) const {
  for (const auto& control : controls_) {
    if (control->Name() == name) return control.get();
  }
  return nullptr;
}

void Window::RaiseToTop(Control& control) {
  auto it = std::find_if(controls_.begin(), controls_.end(),
                         [&](const auto& c) { return c.get() == &control; });
  if (it == controls_.end()) return;
  // Raising b in [a, b, c, d] gives [a, c, d, b]; the others keep their order. FirstTabStop walks
  // the same vector, so restacking also changes which control it finds first.
  std::rotate(it, it + 1, controls_.end());
  Notify(Property::ZOrder);
}

void Window::LowerToBottom(Control& control) {
  auto it = std::find_if(controls_.begin(), controls_.end(),
                         [&](const auto& c) { return c.get() == &control; });
  if (it == controls_.end()) return;
  std::rotate(controls_.begin(), it, it + 1);
  Notify(Property::ZOrder);
}

void Window::SetCaption(std::string caption) {
  if (style_.caption == caption) return;
  style_.caption = std::move(caption);
  Notify(Property::Caption);
}

void Window::SetGeometry(const Rect& geometry) {
  if (style_.geometry == geometry) return;
  const bool sizeChanged =
      style_.geometry.width != geometry.width || style_.geometry.height != geometry.height;
  style_.geometry = geometry;
  Notify(Property::Geometry);
  // A pure move raises nothing, and the handler already reads the new geometry.
  if (sizeChanged && onResized) onResized();
}

void Window::Show(Window* owner) { Open(owner, false); }

void Window::ShowModal(Window* owner) {
  Open(owner, true);
  // An onCreated handler may have closed the window during Open, and then there is nothing to wait
  // for.
  if (open_) ui_.GetBackend().RunModal(*this);
}

void Window::Open(Window* owner, bool modal) {
  if (open_) return;
  owner_ = owner;
  // Groups as (owner || !modal) ? owner : active window, so only a modal window without an owner
  // looks up the active one.
  openedFrom_ = owner || !modal ? owner : ui_.ActiveWindow();
  modal_ = modal;
  open_ = true;
  lastFocused_ = nullptr;
  ui_.WindowOpened(*this);
  ui_.GetBackend().CreateNative(*this);
  if (onCreated) onCreated();
  if (!open_) return;
  // A window opens with the keyboard on one of its controls: the one its creation gave it,
  // else the first in tab order.
  const Control* focused = ui_.Focused();
  if (!focused || &focused->OwnerWindow() != this) {
    if (Control* first = FirstTabStop()) first->SetFocus();
  }
  ui_.GetBackend().ShowNative(*this);
}

Control* Window::FirstTabStop() const {
  for (const auto& control : controls_) {
    if (control->TakesTabStop()) return control.get();
  }
  return nullptr;
}

Control* Window::FocusOnActivation() const {
  if (lastFocused_ && lastFocused_->CanTakeFocus()) return lastFocused_;
  return FirstTabStop();
}

Window* Window::WindowBelow() const {
  if (openedFrom_ && openedFrom_->IsOpen()) return openedFrom_;
  const auto& open = ui_.OpenWindows();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (*it != this) return *it;
  }
  return nullptr;
}

void Window::Close() {
  if (!open_) return;
  // Windows owned by this one go with it, newest first.
  for (Window* other : std::vector<Window*>(ui_.OpenWindows().rbegin(), ui_.OpenWindows().rend())) {
    // If A owns B and B owns C, closing A skips C here, and B's own Close takes C along.
    if (other->owner_ == this) other->Close();
  }
  if (onDestroying) onDestroying();
  open_ = false;
  Control* focused = ui_.Focused();
  // Worked out before MoveFocus clears the focus; no focus at all also counts as active.
  const bool active = !focused || &focused->OwnerWindow() == this;
  if (focused && &focused->OwnerWindow() == this) ui_.MoveFocus(nullptr, FocusSource::Program);
  ui_.GetBackend().DestroyNative(*this);
  ui_.WindowClosed(*this);
  // The window below is active again, with the keyboard on the control that had it there.
  if (!active) return;
  if (Window* below = WindowBelow()) {
    if (Control* resumed = below->FocusOnActivation()) resumed->SetFocus();
  }
}

void Window::UserResized(const Rect& geometry, bool maximised) {
  maximised_ = maximised;
  const bool sizeChanged =
      style_.geometry.width != geometry.width || style_.geometry.height != geometry.height;
  // Stored without Notify, as the size comes from the backend itself.
  style_.geometry = geometry;
  if (sizeChanged && onResized) onResized();
}

void Window::UserCloseRequested() {
  // The close box setting limits only the user; the program can call Close regardless.
  if (style_.closeBox) Close();
}

void Window::UserKeyDown(const KeyEvent& key) {
  if (onKeyDown) onKeyDown(key);
}

void Window::AttachPeer(std::unique_ptr<WindowPeer> peer) { peer_ = std::move(peer); }

void Window::Notify(Property changed) {
  // Without a peer the change simply stays in the model.
  if (peer_) peer_->Sync(changed);
}

}  // namespace tk
