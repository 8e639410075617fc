// The page view: one page of a document shown as paper on a grey desk, at a zoom that is
// either a percentage of the page's real size or whatever fits the view's width or the page.
#pragma once

#include "toolkit/control.h"
#include "toolkit/page_drawing.h"

namespace tk {

enum class ZoomFit { None, Width, WholePage };

struct PageZoom {
  ZoomFit fit = ZoomFit::Width;
  int percent = 100;  // of the real size, when fit is None
  bool operator==(const PageZoom&) const = default;
};

class PageView : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::PageView; }

  static constexpr int kMinimumPercent = 10;
  static constexpr int kMaximumPercent = 400;

  const PageDrawing& Page() const { return page_; }
  // Shows another page from its top.
  void SetPage(PageDrawing page);
  const PageZoom& Zoom() const { return zoom_; }
  // A percentage outside the range stops at its end.
  void SetZoom(PageZoom zoom);

 private:
  PageDrawing page_;
  PageZoom zoom_;
};

}  // namespace tk
