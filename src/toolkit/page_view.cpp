// The page view's model: the page it shows and its zoom.
#include "toolkit/page_view.h"

#include <algorithm>

namespace tk {

void PageView::SetPage(PageDrawing page) {
  page_ = std::move(page);
  Notify(Property::Content);
}

void PageView::SetZoom(PageZoom zoom) {
  zoom.percent = std::clamp(zoom.percent, kMinimumPercent, kMaximumPercent);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  Notify(Property::Content);
}

}  // namespace tk
