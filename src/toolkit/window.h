// A top-level window of the window model: its frame settings, its controls (owned, found by
// name), its events, and showing it non-modally or modally.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/types.h"

namespace tk {

class Ui;

enum class BorderStyle { Fixed, Sizeable };

struct WindowStyle {
  std::string caption = {};
  Rect geometry = {};  // outer position and size
  BorderStyle border = BorderStyle::Fixed;
  bool minimiseBox = false;
  bool maximiseBox = false;
  bool closeBox = true;
  bool movable = true;
  bool centred = false;
  bool maximisedAtStart = false;
  bool escCloses = false;
  bool inTaskbar = true;
  Colour background = kDefaultColour;
  Font font = {};  // the font of controls that set none of their own
};

// A backend's counterpart of a window.
class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  virtual void Sync(Property changed) = 0;
};

class Window {
 public:
  Window(Ui& ui, WindowStyle style);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Ui& GetUi() const { return ui_; }
  const WindowStyle& Style() const { return style_; }

  template <class C>
  C& Add(std::string name, const Rect& geometry, Control* parent = nullptr) {
    auto control = std::make_unique<C>(*this, std::move(name), parent);
    control->SetGeometry(geometry);
    C& added = *control;
    controls_.push_back(std::move(control));
    return added;
  }

  Control* Find(std::string_view name) const;
  // Stacking order: the controls are kept bottom first.
  void RaiseToTop(Control& control);
  void LowerToBottom(Control& control);
  template <class C>
  C& Get(std::string_view name) const {
    C* control = dynamic_cast<C*>(Find(name));
    assert(control && "no control of that name and kind");
    return *control;
  }
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  const std::string& Caption() const { return style_.caption; }
  void SetCaption(std::string caption);
  // Outer size and position; a user's resize is reported through UserResized.
  const Rect& Geometry() const { return style_.geometry; }
  void SetGeometry(const Rect& geometry);
  bool Maximised() const { return maximised_; }

  // Creates the native window, raises onCreated, then shows it (maximised if the style says).
  void Show(Window* owner = nullptr);
  // The same, then waits until the window is closed.
  void ShowModal(Window* owner = nullptr);
  // Raises onDestroying, then destroys the window.
  void Close();
  bool IsOpen() const { return open_; }
  bool IsModal() const { return modal_; }
  Window* Owner() const { return owner_; }

  std::function<void()> onCreated;
  std::function<void()> onResized;
  std::function<void()> onDestroying;
  // A key pressed anywhere in the window, before the focused control sees it.
  std::function<void(const KeyEvent&)> onKeyPreview;
  // A key pressed while the window itself holds the keyboard focus (no control of it does).
  std::function<void(const KeyEvent&)> onKeyDown;

  // The first control in tab order that can take the keyboard now, or nothing.
  Control* FirstTabStop() const;
  // The control that gets the keyboard when the window is active again: the one of its
  // controls that had it last, while it still can take it, else the first in tab order.
  Control* FocusOnActivation() const;
  // Kept by the focus: the control of this window that had the keyboard last.
  void RememberFocus(Control& control) { lastFocused_ = &control; }
  // The window that is active again once this one has closed: its owner; for a modal window
  // without one, the window whose handler opened it (the one that had the keyboard then);
  // else the newest other open window; nothing when it is the last.
  Window* WindowBelow() const;

  // Reported by backends.
  void UserResized(const Rect& geometry, bool maximised);
  void UserCloseRequested();
  void UserKeyDown(const KeyEvent& key);

  void AttachPeer(std::unique_ptr<WindowPeer> peer);
  WindowPeer* Peer() const { return peer_.get(); }
  void Notify(Property changed);

 private:
  void Open(Window* owner, bool modal);

  Ui& ui_;
  WindowStyle style_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::unique_ptr<WindowPeer> peer_;
  Window* owner_ = nullptr;
  Window* openedFrom_ = nullptr;
  Control* lastFocused_ = nullptr;
  bool open_ = false;
  bool modal_ = false;
  bool maximised_ = false;
};

}  // namespace tk
