// The page view's window, a window class of our own ("PrizeDrawPageView"): the page as white
// paper with a shadow on a grey desk, scaled by the zoom and the screen's resolution, with
// scroll bars when it is larger than the window, painted through a back buffer.
#pragma once

#include <windows.h>

#include <string>

#include "toolkit/page_view.h"
#include "toolkit/win32/gdi_handles.h"
#include "toolkit/win32/native_control.h"

namespace tk::win32 {

class PageViewPeer : public ChildWindowPeer {
 public:
  PageViewPeer(Win32Backend& backend, PageView& view, HWND top);
  ~PageViewPeer() override;

  // What the paints cost, and the zoom in percent of the page's real size.
  struct PaintRecord {
    unsigned count = 0;
    long long microseconds = 0;
  };
  const PaintRecord& LastPaint() const { return painted_; }
  int ShownPercent() const;

 protected:
  void SyncKind(Property changed) override;

 private:
  // The window class is registered with the first page view.
  static void RegisterWindowClass(HINSTANCE instance);
  static LRESULT CALLBACK WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The scale for the zoom and the client size, the scroll ranges, and a repaint.
  void Refresh();
  double ScaleFor(int clientWidth, int clientHeight) const;
  SIZE ContentSize() const;
  RECT PageBox(const RECT& client) const;
  void Paint();
  void ScrollTo(int x, int y);
  void Scrolled(int bar, WORD request);

  PageView& view_;
  double scale_ = 1;  // of the page's real size
  int dpiX_ = 96;
  int dpiY_ = 96;
  int offsetX_ = 0;
  int offsetY_ = 0;
  PageZoom shownZoom_;
  bool refreshing_ = false;
  DibSurface buffer_;
  PaintRecord painted_;
};

// Answers an end-to-end driver's question about a page view (see automation_protocol.h).
std::string AboutPageView(const std::string& verb, const PageView& view);

}  // namespace tk::win32
