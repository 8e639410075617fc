/*
 * Turns a scroll request into a position computed from the bar's current state. Results are not
 * limited to the range: at position 10, a line of 20 up gives -10.
 */
#include "toolkit/win32/scroll_request.h"

namespace tk::win32 {

std::optional<int> RequestedScrollPosition(HWND handle, int bar, WORD request, int line) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(handle, bar, &info);
  const int page = static_cast<int>(info.nPage);
  switch (request) {
    case SB_LINEUP:
      return info.nPos - line;
    case SB_LINEDOWN:
      return info.nPos + line;
    case SB_PAGEUP:
      return info.nPos - page;
    case SB_PAGEDOWN:
      return info.nPos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // Read from the bar because the message itself carries only 16 bits of position.
      return info.nTrackPos;
    case SB_TOP:
      return info.nMin;
    case SB_BOTTOM:
      return info.nMax;
    default:
      return std::nullopt;
  }
}

}  // namespace tk::win32
