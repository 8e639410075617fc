// Peers of the tab control and its pages: the tabs are a WC_TABCONTROL window cut down to its
// strip of tabs, and each page paints the frame of the body on its window's surface, so that
// the windowless controls on the page show through.
#pragma once

#include "toolkit/tab_control.h"
#include "toolkit/win32/native_control.h"
#include "toolkit/win32/windowless_peers.h"

namespace tk::win32 {

class TabControlPeer : public ChildWindowPeer {
 public:
  TabControlPeer(Win32Backend& backend, TabControl& tabs, HWND top);
  std::optional<LRESULT> OnNotify(const NMHDR& header) override;

 protected:
  void SyncKind(Property changed) override;
  void Placed() override;

 private:
  void ShowContent();

  TabControl& tabs_;
};

class TabPagePeer : public WindowlessPeer {
 public:
  TabPagePeer(WindowSurface& surface, TabPage& page);
  void Paint(HDC dc, const RECT& box, const RECT& dirty) override;
};

}  // namespace tk::win32
