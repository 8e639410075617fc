// The Win32 counterparts of model windows and controls: each owns its window handle and
// pushes every model change to it.
#pragma once

#include <windows.h>

#include "toolkit/control.h"
#include "toolkit/window.h"

namespace tk::win32 {

class Win32Backend;

class NativeWindow : public WindowPeer {
 public:
  NativeWindow(Win32Backend& backend, Window& window, HWND handle);
  ~NativeWindow() override;
  void Sync(Property changed) override;
  HWND Handle() const { return handle_; }

 private:
  Win32Backend& backend_;
  Window& window_;
  HWND handle_;
};

class NativeControl : public ControlPeer {
 public:
  NativeControl(Win32Backend& backend, Control& control, HWND parent);
  ~NativeControl() override;
  void Sync(Property changed) override;
  HWND Handle() const { return handle_; }
  // True while the program itself writes the native text, so its change is not echoed.
  bool Writing() const { return writing_; }

 private:
  void Create(HWND parent);
  void PlaceSpinner();

  Win32Backend& backend_;
  Control& control_;
  HWND handle_ = nullptr;
  HWND spinner_ = nullptr;
  bool writing_ = false;
};

// The style bits that make a model window's frame.
DWORD FrameStyle(const WindowStyle& style);
DWORD FrameExStyle(const WindowStyle& style);

}  // namespace tk::win32
