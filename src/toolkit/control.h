// The base of every control of the window model: the state a control holds, the events it
// raises and the entry points through which a backend reports what the user did.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/types.h"

namespace tk {

class Window;

enum class ControlKind {
  Label,
  EditBox,
  Button,
  Timer,
  TransparentLabel,
  PictureButton,
  ShapeBox,
  PictureBox,
  AnimationBox,
  Slider,
  GroupBox,
  RadioButton,
  ComboBox,
  DataGrid,
  TabControl,
  TabPage,
  ListView,
  ProgressBar,
  PageView,
  CheckBox,
  FontBox,
  ColourPicker,
  BrowseEdit,
  MemoBox,
};

struct MouseEvent {
  int x = 0;  // client position within the control
  int y = 0;
  bool left = true;
};

// A backend's counterpart of one control; it mirrors each change of the model.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Sync(Property changed) = 0;
};

class Control {
 public:
  Control(Window& window, std::string name, Control* parent);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual ControlKind Kind() const = 0;
  // Whether the control can hold the keyboard focus at all.
  virtual bool Focusable() const { return true; }
  // Whether it can take the keyboard now: focusable, shown and enabled.
  bool CanTakeFocus() const;
  // Whether Tab stops on it now; a group of radio buttons is one stop.
  virtual bool TakesTabStop() const { return CanTakeFocus(); }

  const std::string& Name() const { return name_; }
  Window& OwnerWindow() const { return window_; }
  Control* Parent() const { return parent_; }

  const Rect& Geometry() const { return geometry_; }
  void SetGeometry(const Rect& geometry);
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  bool Visible() const { return visible_; }
  // Hiding the control, or a container around the control that holds the keyboard, leaves
  // the keyboard with the window itself; showing it again does not bring the keyboard back.
  void SetVisible(bool visible);
  // Shown on screen: visible itself and inside a visible parent.
  bool Shown() const;
  bool Enabled() const { return enabled_; }
  // Disabling the control that holds the keyboard leaves it with no control, as hiding does.
  void SetEnabled(bool enabled);

  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  const Font& GetFont() const { return font_; }
  void SetFont(Font font);
  Colour TextColour() const { return textColour_; }
  void SetTextColour(Colour colour);
  Colour BackColour() const { return backColour_; }
  void SetBackColour(Colour colour);

  void SetFocus();
  bool HasFocus() const;

  // Events; each has at most one handler, as each control event has one handler.
  std::function<void()> onClick;
  std::function<void(const KeyEvent&)> onKeyDown;
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;
  std::function<void(const MouseEvent&)> onMouseUp;
  std::function<void()> onDoubleClick;

  // What the user did, reported by a backend. They change the model without echoing the
  // change back to the peer, then raise the control's events.
  virtual void UserClick();
  void UserKeyDown(const KeyEvent& key);
  virtual void UserSetText(std::string text);
  void UserMouseUp(const MouseEvent& mouse);
  void UserDoubleClick();
  // Whether the control draws itself inside its parent's surface (no native child window).
  virtual bool Windowless() const { return false; }
  // Whether other controls can sit inside it.
  virtual bool Container() const { return false; }

  void AttachPeer(std::unique_ptr<ControlPeer> peer);
  ControlPeer* Peer() const { return peer_.get(); }

 protected:
  void Notify(Property changed);
  // Runs after the text changed, by the program or by the user.
  virtual void TextChanged() {}
  void StoreText(std::string text) { text_ = std::move(text); }

 private:
  // Whether the other control is this one or lies inside it.
  bool Holds(const Control& other) const;
  void LoseFocus();

  Window& window_;
  std::string name_;
  Control* parent_;
  Rect geometry_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  Font font_;
  Colour textColour_ = kDefaultColour;
  Colour backColour_ = kDefaultColour;
  std::unique_ptr<ControlPeer> peer_;
  bool syncing_from_user_ = false;
};

}  // namespace tk
