// Peer of the list view: a WC_LISTVIEW window in report form with one heading per column.
#pragma once

#include <string>
#include <vector>

#include "toolkit/list_view.h"
#include "toolkit/win32/native_control.h"

namespace tk::win32 {

class ListViewPeer : public ChildWindowPeer {
 public:
  ListViewPeer(Win32Backend& backend, ListView& list, HWND top);
  std::optional<LRESULT> OnNotify(const NMHDR& header) override;

 protected:
  void SyncKind(Property changed) override;

 private:
  void ShowContent();
  void ShowColumns();
  void ShowItems();
  int SelectedItem() const;

  ListView& list_;
  std::vector<ListColumn> shownColumns_;
  std::vector<std::vector<std::string>> shownItems_;
};

}  // namespace tk::win32
