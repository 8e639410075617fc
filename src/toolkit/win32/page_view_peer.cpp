// Painting, zoom and scrolling of the page view window.
#include "toolkit/win32/page_view_peer.h"

#include "toolkit/win32/scroll_request.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "toolkit/win32/gdi_drawing.h"
#include "toolkit/win32/page_painter.h"
#include "toolkit/win32/paint_clock.h"
#include "toolkit/win32/win32_backend.h"

namespace tk::win32 {

namespace {

// Turns a page, a zoom and a window size into a scale, two scroll offsets and a buffered picture
// of the page. Window messages reach WindowProc, which finds its object through the window's user
// data and passes them to HandleMessage. Size and content changes go through Refresh, which sets
// scale_ and the scroll ranges; scrolling goes through ScrollTo, which moves the offsets. Both
// just invalidate the window, and Paint draws later from the state they left. ContentSize and
// PageBox work from scale_, so scale_ has to be set before they are asked.
constexpr wchar_t kPageViewClass[] = L"PrizeDrawPageView";
constexpr int kMargin = 16;  // desk around the page, in pixels
// The shadow falls to the right and below, so sizes count it once per direction while the margin
// counts twice: 2 * 16 + 4 = 36 pixels around the page.
constexpr int kShadow = 4;
constexpr int kLineStep = 40;
constexpr int kWheelLines = 3;
const COLORREF kDesk = RGB(128, 128, 128);
const COLORREF kShadowColour = RGB(72, 72, 72);
const COLORREF kPaper = RGB(255, 255, 255);

// The device context of a window's client area, released at the end of the scope.
class ClientDc {
 public:
  explicit ClientDc(HWND handle) : handle_(handle), dc_(GetDC(handle)) {}
  ~ClientDc() {
    if (dc_) ReleaseDC(handle_, dc_);
  }
  // A copy would release the same device context a second time.
  ClientDc(const ClientDc&) = delete;
  ClientDc& operator=(const ClientDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND handle_;
  HDC dc_;
};

}  // namespace

void PageViewPeer::RegisterWindowClass(HINSTANCE instance) {
  // The static's initialiser runs once per process, so later page views reuse the class registered
  // with the first caller's instance.
  static const bool registered = [instance] {
    WNDCLASSEXW viewClass{};
    viewClass.cbSize = sizeof viewClass;
    viewClass.lpfnWndProc = &PageViewPeer::WindowProc;
    viewClass.hInstance = instance;
    viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    viewClass.lpszClassName = kPageViewClass;
    return RegisterClassExW(&viewClass) != 0;
  }();
  static_cast<void>(registered);
}

// shownZoom_ starts as the view's zoom, so that SyncKind can tell a new page from a new zoom at
// the first content change.
PageViewPeer::PageViewPeer(Win32Backend& backend, PageView& view, HWND top)
    : ChildWindowPeer(backend, view, top), view_(view), shownZoom_(view.Zoom()) {
  RegisterWindowClass(backend.Instance());
  Create({.className = kPageViewClass, .style = WS_TABSTOP | WS_VSCROLL | WS_HSCROLL});
  if (!handle_) return;
  {
    const ClientDc screen(handle_);
    if (screen.Get()) {
      // Without a device context the members keep their 96 dpi. The values must be in place before
      // Refresh, whose scale and content size depend on them.
      dpiX_ = GetDeviceCaps(screen.Get(), LOGPIXELSX);
      dpiY_ = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    }
  }
  // Messages sent while the window was being created found no pointer and got default handling, so
  // the layout they would have caused is done by the Refresh that follows.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  Refresh();
}

PageViewPeer::~PageViewPeer() {
  // The window outlives this object by the base's destructor; it must not call back.
  if (handle_ && IsWindow(handle_)) SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

LRESULT CALLBACK PageViewPeer::WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null before the constructor stores the pointer and again after the destructor clears it.
  auto* self = reinterpret_cast<PageViewPeer*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (!self) return DefWindowProcW(handle, message, wParam, lParam);
  return Guarded([&] { return self->HandleMessage(message, wParam, lParam); });
}

// Reports the scale in use, fitted or clamped, not the percentage asked for: a fitted scale of
// 0.666 gives 67.
int PageViewPeer::ShownPercent() const { return static_cast<int>(std::lround(scale_ * 100)); }

void PageViewPeer::SyncKind(Property changed) {
  if (changed != Property::Content || !handle_) return;
  if (view_.Zoom() == shownZoom_) {
    // Another page: it shows from its top.
    offsetY_ = 0;
    Refresh();
    return;
  }
  // Another zoom keeps the point in the middle of the window where it was on the page.
  RECT client{};
  GetClientRect(handle_, &client);
  // Measured before Refresh, which replaces the scale_ this size is computed from.
  const SIZE before = ContentSize();
  const double middleX = (offsetX_ + client.right / 2.0) / std::max<LONG>(before.cx, 1);
  const double middleY = (offsetY_ + client.bottom / 2.0) / std::max<LONG>(before.cy, 1);
  shownZoom_ = view_.Zoom();
  Refresh();
  // Read again because Refresh may have shown or hidden a scroll bar and so changed the client
  // area.
  GetClientRect(handle_, &client);
  const SIZE after = ContentSize();
  ScrollTo(static_cast<int>(middleX * after.cx - client.right / 2.0),
           static_cast<int>(middleY * after.cy - client.bottom / 2.0));
}

// Gives the factor on the page's real size, 1 being 100 percent, from the zoom and the window's
// outer size.
double PageViewPeer::ScaleFor(int width, int height) const {
  const PageDrawing& page = view_.Page();
  const PageZoom& zoom = view_.Zoom();
  const double minimum = PageView::kMinimumPercent / 100.0;
  const double maximum = PageView::kMaximumPercent / 100.0;
  // A page without a size cannot be fitted; taking the plain percentage here also keeps zero out
  // of the divisions below.
  if (zoom.fit == ZoomFit::None || page.width <= 0 || page.height <= 0) {
    return std::clamp(zoom.percent / 100.0, minimum, maximum);
  }
  // The page's size in pixels at its real size.
  const double realWidth = static_cast<double>(page.width) * dpiX_ / kPageUnitsPerInch;
  const double realHeight = static_cast<double>(page.height) * dpiY_ / kPageUnitsPerInch;
  const int room = 2 * kMargin + kShadow;
  // The room of a vertical scroll bar is kept free, so that fitting never makes one come
  // and go.
  const double across = (width - GetSystemMetrics(SM_CXVSCROLL) - room) / realWidth;
  double scale = across;
  if (zoom.fit == ZoomFit::WholePage) {
    // The tighter direction decides. With 836 by 636 pixels and a real size of 800 by 1200, the
    // ratios are 800 / 800 = 1 and 600 / 1200 = 0.5, so the scale is 0.5.
    scale = std::min((width - room) / realWidth, (height - room) / realHeight);
  }
  // The limits hold for fitted zooms too, so a page fitted into a very small window can still be
  // larger than it and need scrolling.
  return std::clamp(scale, minimum, maximum);
}

// The scaled page with its margins and shadow, in pixels. A page 8 inches wide at 96 dpi and scale
// 0.5 takes 384 + 32 + 4 = 420. PageBox subtracts the same extras again, so the two must change
// together.
SIZE PageViewPeer::ContentSize() const {
  const PageDrawing& page = view_.Page();
  const double width = static_cast<double>(page.width) * dpiX_ / kPageUnitsPerInch * scale_;
  const double height = static_cast<double>(page.height) * dpiY_ / kPageUnitsPerInch * scale_;
  return {static_cast<LONG>(std::lround(width)) + 2 * kMargin + kShadow,
          static_cast<LONG>(std::lround(height)) + 2 * kMargin + kShadow};
}

void PageViewPeer::Refresh() {
  // Showing or hiding a scroll bar resizes the client area, which asks for this again.
  if (refreshing_) return;
  refreshing_ = true;
  RECT outer{};
  GetWindowRect(handle_, &outer);
  // The outer size stays the same when scroll bars come and go, so the scale does not depend on
  // whether they are showing.
  scale_ = ScaleFor(outer.right - outer.left, outer.bottom - outer.top);
  const SIZE content = ContentSize();
  // A bar that appears or goes changes the client size, so the ranges are set twice.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client{};
    GetClientRect(handle_, &client);
    // A larger window or smaller content can leave the old offset beyond the new end, so it is
    // pulled back before the bar is told.
    offsetX_ = std::clamp(offsetX_, 0, std::max<int>(0, content.cx - client.right));
    offsetY_ = std::clamp(offsetY_, 0, std::max<int>(0, content.cy - client.bottom));
    // The range is inclusive, hence the - 1. With 1000 pixels of content and 600 of client, the
    // bar runs to 999 with a page of 600 and stops at 999 - 600 + 1 = 400, the same limit as the
    // clamp. When the page covers the whole range, Windows hides the bar.
    SCROLLINFO across{sizeof across,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      content.cx - 1,
                      static_cast<UINT>(std::max<LONG>(client.right, 1)),
                      offsetX_,
                      0};
    SetScrollInfo(handle_, SB_HORZ, &across, TRUE);
    SCROLLINFO down{sizeof down,
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    content.cy - 1,
                    static_cast<UINT>(std::max<LONG>(client.bottom, 1)),
                    offsetY_,
                    0};
    SetScrollInfo(handle_, SB_VERT, &down, TRUE);
  }
  InvalidateRect(handle_, nullptr, FALSE);
  refreshing_ = false;
}

// Places the paper in client coordinates, each direction on its own. With 420 pixels of content in
// a client 800 wide, left is (800 - 384 - 4) / 2 = 206; with a client of 300 it is 16 minus the
// offset.
RECT PageViewPeer::PageBox(const RECT& client) const {
  const SIZE content = ContentSize();
  const int width = content.cx - 2 * kMargin - kShadow;
  const int height = content.cy - 2 * kMargin - kShadow;
  // A page smaller than the window sits in its middle.
  const int left =
      content.cx <= client.right ? (client.right - width - kShadow) / 2 : kMargin - offsetX_;
  const int top =
      content.cy <= client.bottom ? (client.bottom - height - kShadow) / 2 : kMargin - offsetY_;
  return {left, top, left + width, top + height};
}

void PageViewPeer::Paint() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(handle_, &paint);
  if (!screen) return;
  const long long started = PaintTicks();
  RECT client{};
  GetClientRect(handle_, &client);
  // The buffer is kept between paints and replaced when the client size differs.
  if (buffer_.Width() != client.right || buffer_.Height() != client.bottom) {
    buffer_ = DibSurface(client.right, client.bottom);
  }
  if (buffer_.Valid()) {
    HDC dc = buffer_.Dc();
    // Everything is redrawn from the desk up, so nothing left in the buffer from an earlier paint
    // shows through.
    Fill(dc, client, kDesk);
    const RECT page = PageBox(client);
    RECT shadow = page;
    OffsetRect(&shadow, kShadow, kShadow);
    Fill(dc, shadow, kShadowColour);
    Fill(dc, page, kPaper);
    {
      SavedDcState clipped(dc);
      // DrawPage leaves clipping to its caller; without this, operations reaching past the paper
      // would mark the shadow and desk.
      IntersectClipRect(dc, page.left, page.top, page.right, page.bottom);
      const PageMapping mapping{static_cast<double>(page.left), static_cast<double>(page.top),
                                scale_ * dpiX_ / kPageUnitsPerInch,
                                scale_ * dpiY_ / kPageUnitsPerInch};
      DrawPage(dc, view_.Page(), mapping);
    }
    const RECT& area = paint.rcPaint;
    // Just the invalid part is copied to the screen, although the whole buffer was drawn.
    BitBlt(screen, area.left, area.top, area.right - area.left, area.bottom - area.top, dc,
           area.left, area.top, SRCCOPY);
  }
  EndPaint(handle_, &paint);
  painted_.count++;
  painted_.microseconds = PaintMicroseconds(PaintTicks() - started);
}

// Takes any position and clamps it, so callers may add or subtract steps without checking the
// ends: with a limit of 400, a request for 450 stops at 400.
void PageViewPeer::ScrollTo(int x, int y) {
  RECT client{};
  GetClientRect(handle_, &client);
  const SIZE content = ContentSize();
  const int clampedX = std::clamp(x, 0, std::max<int>(0, content.cx - client.right));
  const int clampedY = std::clamp(y, 0, std::max<int>(0, content.cy - client.bottom));
  // At an end of the range nothing moves, and no repaint is asked for.
  if (clampedX == offsetX_ && clampedY == offsetY_) return;
  offsetX_ = clampedX;
  offsetY_ = clampedY;
  SetScrollPos(handle_, SB_HORZ, offsetX_, TRUE);
  SetScrollPos(handle_, SB_VERT, offsetY_, TRUE);
  InvalidateRect(handle_, nullptr, FALSE);
}

void PageViewPeer::Scrolled(int bar, WORD request) {
  const std::optional<int> wanted = RequestedScrollPosition(handle_, bar, request, kLineStep);
  // No position means the request asks for no movement.
  if (!wanted) return;
  const int position = *wanted;
  if (bar == SB_VERT) {
    ScrollTo(offsetX_, position);
  } else {
    ScrollTo(position, offsetY_);
  }
}

LRESULT PageViewPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Refresh();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased; Paint covers the whole client area, and erasing first
      // would flicker.
      return 1;
    case WM_GETDLGCODE:
      // In a dialog-style message loop the arrows would otherwise move the focus and never arrive
      // as WM_KEYDOWN.
      return DLGC_WANTARROWS;
    case WM_VSCROLL:
      Scrolled(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_HSCROLL:
      Scrolled(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // Turning the wheel away from the user gives a positive delta and moves towards the top; one
      // full notch is 3 * 40 = 120 pixels.
      ScrollTo(offsetX_,
               offsetY_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelLines * kLineStep);
      return 0;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP:
          ScrollTo(offsetX_, offsetY_ - kLineStep);
          return 0;
        case VK_DOWN:
          ScrollTo(offsetX_, offsetY_ + kLineStep);
          return 0;
        case VK_LEFT:
          ScrollTo(offsetX_ - kLineStep, offsetY_);
          return 0;
        case VK_RIGHT:
          ScrollTo(offsetX_ + kLineStep, offsetY_);
          return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      // Default handling does not focus a clicked child window, and the arrow keys need the focus.
      SetFocus(handle_);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // The position is in client pixels, not page units; the last value is true for the left
      // button and false for the right.
      view_.UserMouseUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_LBUTTONUP});
      return 0;
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

// Answers "pagepaint" with paint count, microseconds of the last paint and percent, separated by
// tabs, such as 12, 850 and 100. Another verb, or a view without a page view peer, gives an empty
// string.
std::string AboutPageView(const std::string& verb, const PageView& view) {
  const auto* peer = dynamic_cast<const PageViewPeer*>(view.Peer());
  if (verb != "pagepaint" || !peer) return {};
  const auto& paint = peer->LastPaint();
  return std::to_string(paint.count) + "\t" + std::to_string(paint.microseconds) + "\t" +
         std::to_string(peer->ShownPercent());
}

}  // namespace tk::win32
