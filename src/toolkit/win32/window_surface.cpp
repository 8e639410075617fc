// Painting a top-level window's windowless controls through one back buffer, and routing the
// mouse to the topmost windowless control under the pointer.
#include "toolkit/win32/window_surface.h"

#include <windowsx.h>

#include <utility>

#include "toolkit/control.h"
#include "toolkit/win32/control_geometry.h"
#include "toolkit/win32/gdi_cache.h"
#include "toolkit/win32/paint_clock.h"
#include "toolkit/win32/windowless_peers.h"
#include "toolkit/window.h"

namespace tk::win32 {

namespace {

PictureButtonPeer* ButtonPeerOf(Control* control) {
  return control ? dynamic_cast<PictureButtonPeer*>(control->Peer()) : nullptr;
}

}  // namespace

WindowSurface::WindowSurface(GdiCache& gdi, Window& window, HWND handle)
    : gdi_(gdi), window_(window), handle_(handle) {}

// FALSE asks for no erase on the screen, since the background is filled in the buffer during
// Paint.
void WindowSurface::Invalidate(const RECT& area) {
  if (!IsEmpty(area)) InvalidateRect(handle_, &area, FALSE);
}

void WindowSurface::InvalidateAll() { InvalidateRect(handle_, nullptr, FALSE); }

void WindowSurface::ContainerChanged(const Control& container) {
  for (const auto& control : window_.Controls()) {
    if (!IsInside(*control, container)) continue;
    if (auto* peer = dynamic_cast<NativeControl*>(control->Peer())) peer->AncestorChanged();
  }
}

void WindowSurface::Paint() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(handle_, &paint);
  if (!screen) return;
  const RECT area = paint.rcPaint;
  if (!IsEmpty(area)) {
    const long long started = PaintTicks();
    RECT client{};
    GetClientRect(handle_, &client);
    if (buffer_.Width() != client.right || buffer_.Height() != client.bottom) {
      buffer_ = DibSurface(client.right, client.bottom);
    }
    if (buffer_.Valid()) {
      Repaint(buffer_.Dc(), area);
      BitBlt(screen, area.left, area.top, area.right - area.left, area.bottom - area.top,
             buffer_.Dc(), area.left, area.top, SRCCOPY);
    }
    last_.count++;
    last_.microseconds = PaintMicroseconds(PaintTicks() - started);
    last_.area = area;
  }
  EndPaint(handle_, &paint);
}

void WindowSurface::Repaint(HDC dc, const RECT& area) {
  SavedDcState state(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  // The flag tells this message from the system's own: both reach Erase through
  // HandleWindowMessage, and only this one is filled. Filling the screen directly would flicker
  // before the finished buffer is copied over it.
  erasingBuffer_ = true;
  SendMessageW(handle_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  erasingBuffer_ = false;
  // Later controls paint over earlier ones. TopmostAt walks the same order backwards, so the mouse
  // meets the control that is seen on top.
  for (Control* control : StackingOrder(window_)) {
    if (!control->Windowless()) continue;
    auto* peer = dynamic_cast<WindowlessPeer*>(control->Peer());
    const RECT visible = VisibleRectOf(*control);
    const RECT dirty = Intersection(visible, area);
    if (!peer || IsEmpty(dirty)) continue;
    // IntersectClipRect can only shrink the clip, so the state is saved for each control;
    // otherwise the next would be cut to this one's area.
    SavedDcState one(dc);
    IntersectClipRect(dc, dirty.left, dirty.top, dirty.right, dirty.bottom);
    peer->Paint(dc, PlacementOf(*control), dirty);
  }
}

bool WindowSurface::Erase(HDC dc) const {
  if (!erasingBuffer_) return false;
  RECT area{};
  GetClipBox(dc, &area);
  SetDCBrushColor(dc, ColourOr(window_.Style().background, COLOR_BTNFACE));
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  return true;
}

Control* WindowSurface::TopmostAt(POINT at) const {
  const std::vector<Control*> order = StackingOrder(window_);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Control* control = *it;
    if (!control->Windowless() || !control->Enabled()) continue;
    const RECT visible = VisibleRectOf(*control);
    if (PtInRect(&visible, at)) return control;
  }
  return nullptr;
}

void WindowSurface::ShowPointer(Control* button, POINT at) {
  PictureButtonPeer* peer = ButtonPeerOf(button);
  if (!peer) return;
  const RECT visible = VisibleRectOf(*button);
  const bool inside = PtInRect(&visible, at) != FALSE;
  // With A pressed and the pointer over B, B gets false, false and A gets false, true; back over A
  // it gets true, true. Other buttons thus show no hover during a press.
  peer->SetPointer(inside && (pressed_ == nullptr || pressed_ == button), pressed_ == button);
}

void WindowSurface::PointerMoved(POINT at) {
  Control* under = TopmostAt(at);
  Control* button = under && under->Kind() == ControlKind::PictureButton ? under : nullptr;
  if (button != over_) {
    Control* before = std::exchange(over_, button);
    ShowPointer(before, at);
  }
  ShowPointer(over_, at);
  if (pressed_ && pressed_ != over_) ShowPointer(pressed_, at);
  // One request brings one WM_MOUSELEAVE, whose case clears tracking_; the next move over a button
  // asks again, as it does after a failed call.
  if (over_ && !tracking_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle_, 0};
    tracking_ = TrackMouseEvent(&track) != FALSE;
  }
}

bool WindowSurface::OnMouse(UINT message, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_MOUSEMOVE:
      PointerMoved(at);
      return true;
    case WM_MOUSELEAVE: {
      tracking_ = false;
      Control* before = std::exchange(over_, nullptr);
      ShowPointer(before, {-1, -1});
      return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      Control* target = TopmostAt(at);
      if (target && target->Kind() == ControlKind::PictureButton) {
        pressed_ = target;
        over_ = target;
        // With the capture, the release arrives here even when the pointer has left the window.
        SetCapture(handle_);
        ShowPointer(target, at);
      }
      // A double click is also a second press of a picture button.
      if (message == WM_LBUTTONDBLCLK && target) target->UserDoubleClick();
      return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // pressed_ is emptied first because ReleaseCapture sends WM_CAPTURECHANGED at once, and that
      // case must find no press left to cancel. A right release leaves a press as it is.
      Control* pressed = message == WM_LBUTTONUP ? std::exchange(pressed_, nullptr) : nullptr;
      bool clicked = false;
      if (pressed) {
        const RECT visible = VisibleRectOf(*pressed);
        // Leaving the button before the release gives up the click.
        clicked = PtInRect(&visible, at) != FALSE;
        if (GetCapture() == handle_) ReleaseCapture();
        ShowPointer(pressed, at);
      }
      // The handlers may close the window: nothing of this surface is touched after them.
      if (Control* target = TopmostAt(at)) {
        // A release at 130, 75 on a control placed at 100, 50 is passed on as 30, 25.
        const RECT box = PlacementOf(*target);
        target->UserMouseUp({at.x - box.left, at.y - box.top, message == WM_LBUTTONUP});
      }
      if (clicked && pressed->OwnerWindow().IsOpen()) pressed->UserClick();
      return true;
    }
    case WM_CAPTURECHANGED:
      // Capture lost with a press pending, for example to another window, ends the press without a
      // click. The message carries no position, so the pointer is asked for it.
      if (Control* pressed = std::exchange(pressed_, nullptr)) {
        POINT now{};
        GetCursorPos(&now);
        ScreenToClient(handle_, &now);
        ShowPointer(pressed, now);
      }
      return true;
  }
  return false;
}

}  // namespace tk::win32
