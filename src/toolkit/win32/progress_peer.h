// Peer of the progress bar: the standard PROGRESS_CLASS window.
#pragma once

#include "toolkit/progress_bar.h"
#include "toolkit/win32/native_control.h"

namespace tk::win32 {

class ProgressPeer : public ChildWindowPeer {
 public:
  ProgressPeer(Win32Backend& backend, ProgressBar& bar, HWND top);

 protected:
  void SyncKind(Property changed) override;

 private:
  void ShowContent();

  ProgressBar& bar_;
};

}  // namespace tk::win32
