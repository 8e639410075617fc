// The bar's range and position go to the progress window, which repaints at once: the
// program may sleep right after moving it.
#include "toolkit/win32/progress_peer.h"

#include <commctrl.h>

namespace tk::win32 {

ProgressPeer::ProgressPeer(Win32Backend& backend, ProgressBar& bar, HWND top)
    : ChildWindowPeer(backend, bar, top), bar_(bar) {
  Create({.className = PROGRESS_CLASSW});
  if (handle_) ShowContent();
}

void ProgressPeer::ShowContent() {
  SendMessageW(handle_, PBM_SETRANGE32, static_cast<WPARAM>(bar_.Minimum()), bar_.Maximum());
  SendMessageW(handle_, PBM_SETPOS, static_cast<WPARAM>(bar_.Position()), 0);
  UpdateWindow(handle_);
}

void ProgressPeer::SyncKind(Property changed) {
  if (changed == Property::Content && handle_) ShowContent();
}

}  // namespace tk::win32
