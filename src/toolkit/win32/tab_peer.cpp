// The tab strip mirrors the pages' texts and the selected page; the operator's choice of a
// tab comes back as the model's selection.
#include "toolkit/win32/tab_peer.h"

#include <commctrl.h>

#include "platform/text.h"
#include "toolkit/win32/control_geometry.h"
#include "toolkit/win32/gdi_cache.h"
#include "toolkit/win32/gdi_handles.h"
#include "toolkit/win32/win32_backend.h"

namespace tk::win32 {

namespace {

// The selected tab stands two pixels above the others and joins the body below the strip.
constexpr int kSelectedTabRise = 2;

}  // namespace

TabControlPeer::TabControlPeer(Win32Backend& backend, TabControl& tabs, HWND top)
    : ChildWindowPeer(backend, tabs, top), tabs_(tabs) {
  Create({.className = WC_TABCONTROLW, .style = WS_TABSTOP | TCS_TABS});
  if (!handle_) return;
  SendMessageW(handle_, TCM_SETITEMSIZE, 0,
               MAKELPARAM(0, TabControl::kTabStripHeight - kSelectedTabRise));
  ShowContent();
  Placed();
}

void TabControlPeer::ShowContent() {
  Write([&] {
    SendMessageW(handle_, TCM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const TabPage* page : tabs_.Pages()) {
      std::wstring text = platform::Widen(page->Text());
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      SendMessageW(handle_, TCM_INSERTITEMW, static_cast<WPARAM>(index++),
                   reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(handle_, TCM_SETCURSEL, static_cast<WPARAM>(tabs_.SelectedIndex()), 0);
  });
}

void TabControlPeer::SyncKind(Property changed) {
  if (changed == Property::Content && handle_) ShowContent();
}

void TabControlPeer::Placed() {
  // Only the strip of tabs is the window's own; below it the pages' controls show.
  const RECT at = PlacementOf(control_);
  UniqueRegion strip(
      CreateRectRgn(0, 0, at.right - at.left, TabControl::kTabStripHeight + kSelectedTabRise));
  if (SetWindowRgn(handle_, strip.get(), TRUE)) strip.release();
}

std::optional<LRESULT> TabControlPeer::OnNotify(const NMHDR& header) {
  if (header.code != TCN_SELCHANGE) return std::nullopt;
  if (Writing()) return 0;
  tabs_.UserSelect(static_cast<int>(SendMessageW(handle_, TCM_GETCURSEL, 0, 0)));
  // A disabled model keeps its page; the strip goes back to it.
  if (SendMessageW(handle_, TCM_GETCURSEL, 0, 0) != tabs_.SelectedIndex()) ShowContent();
  return 0;
}

TabPagePeer::TabPagePeer(WindowSurface& surface, TabPage& page) : WindowlessPeer(surface, page) {}

void TabPagePeer::Paint(HDC dc, const RECT& box, const RECT&) {
  RECT frame = box;
  DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
}

}  // namespace tk::win32
