// The Win32 counterpart of one control. Windowless controls are painted by their top-level
// window; every other control owns a child window of the top-level window (containers are
// windowless), placed at the sum of its parents' offsets and shown only while the control is.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/control.h"

namespace tk::win32 {

class Win32Backend;

// The window property that leads from a child window to its model control.
inline constexpr wchar_t kControlProperty[] = L"tk.control";

// Runs a step of a window procedure; an exception never escapes into the system's code.
template <class F>
LRESULT Guarded(F step, LRESULT fallback = 0) noexcept {
  try {
    return step();
  } catch (...) {
    return fallback;
  }
}

class NativeControl : public ControlPeer {
 public:
  explicit NativeControl(Control& control) : control_(control) {}
  Control& Model() const { return control_; }

  // The child window, or nothing for a control without one.
  virtual HWND Handle() const { return nullptr; }
  // A container that holds the control moved, changed its size, or was shown or hidden.
  virtual void AncestorChanged() {}
  // Notifications that the child window sends to the top-level window.
  virtual std::optional<LRESULT> OnCommand(WORD /*code*/) { return std::nullopt; }
  virtual std::optional<LRESULT> OnNotify(const NMHDR& /*header*/) { return std::nullopt; }
  virtual void OnScroll() {}
  // Puts the control's windows above every other child window of the top-level window.
  virtual void RaiseWindows() {}

 protected:
  Control& control_;
};

// A control with nothing to show (a timer).
class InertPeer : public NativeControl {
 public:
  using NativeControl::NativeControl;
  void Sync(Property) override {}
};

class ChildWindowPeer : public NativeControl {
 public:
  ChildWindowPeer(Win32Backend& backend, Control& control, HWND top);
  ~ChildWindowPeer() override;
  ChildWindowPeer(const ChildWindowPeer&) = delete;
  ChildWindowPeer& operator=(const ChildWindowPeer&) = delete;

  HWND Handle() const override { return handle_; }
  void Sync(Property changed) override;
  void AncestorChanged() override { Place(); }
  void RaiseWindows() override;

 protected:
  struct CreateArgs {
    const wchar_t* className = L"STATIC";
    DWORD style = 0;  // WS_CHILD, WS_CLIPSIBLINGS, WS_VISIBLE and WS_DISABLED are added
    DWORD exStyle = 0;
    int extraHeight = 0;  // added to the window's height (a combo box's drop-down list)
  };
  // Makes the child window; each kind's constructor calls it once.
  void Create(const CreateArgs& args);
  // Kind-specific properties (content, read-only state, colours).
  virtual void SyncKind(Property /*changed*/) {}
  // After the window was moved, shown or hidden.
  virtual void Placed() {}
  // Lets another window that belongs to the control (a combo box's edit) pass its keys and
  // focus to the model like the control's own window.
  void Adopt(HWND part);
  // The program's own write to the window: notifications that it causes are not the user's.
  template <class F>
  void Write(F write) {
    const bool was = writing_;
    writing_ = true;
    write();
    writing_ = was;
  }
  bool Writing() const { return writing_; }
  void SetStyleBits(DWORD mask, DWORD bits);
  std::string WindowText() const;
  void ShowText();

  Win32Backend& backend_;
  HWND top_;
  HWND handle_ = nullptr;

 private:
  void Place();

  int extraHeight_ = 0;
  bool writing_ = false;
  bool clipped_ = false;
};

}  // namespace tk::win32
