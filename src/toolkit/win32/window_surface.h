// The surface of a top-level window: one double-buffered paint of the window's background
// and its windowless controls in stacking order, each clipped to its parents, and the mouse
// on that surface (picture buttons' hover and press, mouse up and double click).
#pragma once

#include <windows.h>

#include "toolkit/win32/gdi_handles.h"

namespace tk {
class Control;
class Window;
}  // namespace tk

namespace tk::win32 {

class GdiCache;

class WindowSurface {
 public:
  WindowSurface(GdiCache& gdi, Window& window, HWND handle);
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;

  GdiCache& Gdi() const { return gdi_; }
  // Marks part of the client area for the next paint.
  void Invalidate(const RECT& area);
  void InvalidateAll();
  // A container moved, changed its size or was shown or hidden: its children follow.
  void ContainerChanged(const Control& container);

  // WM_PAINT.
  void Paint();
  // WM_ERASEBKGND: only the erase of the back buffer that the paint asks for fills anything
  // (with the window's background colour), so the screen is never erased and painted twice.
  // A skin that recolours the platform's face colour sees the erase as usual.
  bool Erase(HDC dc) const;
  // Mouse messages of the window's own client area; true when the message was used.
  bool OnMouse(UINT message, LPARAM lParam);

  // What the last paint cost, for measurements.
  struct PaintRecord {
    unsigned count = 0;
    long long microseconds = 0;
    RECT area{};
  };
  const PaintRecord& LastPaint() const { return last_; }

 private:
  Control* TopmostAt(POINT at) const;
  void PointerMoved(POINT at);
  void ShowPointer(Control* button, POINT at);
  void Repaint(HDC dc, const RECT& area);

  GdiCache& gdi_;
  Window& window_;
  HWND handle_;
  DibSurface buffer_;
  Control* over_ = nullptr;     // the picture button under the pointer
  Control* pressed_ = nullptr;  // the picture button the left button went down on
  bool tracking_ = false;
  bool erasingBuffer_ = false;
  PaintRecord last_;
};

}  // namespace tk::win32
