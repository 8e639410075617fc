// The Win32 counterpart of a model window: its top-level window, the surface that paints
// its windowless controls, and the peers of its controls.
#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/win32/native_control.h"
#include "toolkit/win32/window_surface.h"
#include "toolkit/window.h"

namespace tk::win32 {

class Win32Backend;

class NativeWindow : public WindowPeer {
 public:
  NativeWindow(Win32Backend& backend, Window& window, HWND handle);
  ~NativeWindow() override;
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  void Sync(Property changed) override;
  HWND Handle() const { return handle_; }
  WindowSurface& Surface() { return surface_; }
  // The peer of one of the window's controls.
  std::unique_ptr<NativeControl> MakePeer(Control& control);
  // Stacks the child windows in the model's order, the last one on top, as the windowless
  // controls are painted.
  void StackChildWindows();

 private:
  Win32Backend& backend_;
  Window& window_;
  HWND handle_;
  WindowSurface surface_;
};

// The style bits that make a model window's frame.
DWORD FrameStyle(const WindowStyle& style);
DWORD FrameExStyle(const WindowStyle& style);

}  // namespace tk::win32
