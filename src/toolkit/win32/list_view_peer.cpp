// The model's columns and items go to the list view; the operator's selection comes back.
#include "toolkit/win32/list_view_peer.h"

#include <commctrl.h>

#include "platform/text.h"
#include "toolkit/win32/win32_backend.h"

namespace tk::win32 {

namespace {

// Copies the model's columns and items into a report-style list view and hands the selected row
// back to the model. Columns go first, because rebuilding them also empties the rows and makes
// ShowItems fill them again. Copies of what was last shown let an unchanged part be skipped.
// Filling runs inside Write, and OnNotify passes on no selection while Writing() holds, so the
// peer's own changes do not come back as the operator's.
int ColumnFormat(Alignment alignment) {
  switch (alignment) {
    case Alignment::Centre:
      return LVCFMT_CENTER;
    case Alignment::Right:
      return LVCFMT_RIGHT;
    case Alignment::Left:
      break;
  }
  return LVCFMT_LEFT;
}

}  // namespace

ListViewPeer::ListViewPeer(Win32Backend& backend, ListView& list, HWND top)
    : ChildWindowPeer(backend, list, top), list_(list) {
  Create({.className = WC_LISTVIEWW,
          .style = WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
          .exStyle = WS_EX_CLIENTEDGE});
  if (!handle_) return;
  // The first value is the mask, the second the new bits, so other extended styles keep their
  // state.
  SendMessageW(handle_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  ShowContent();
}

void ListViewPeer::ShowContent() {
  Write([&] {
    ShowColumns();
    ShowItems();
    // The model selects nothing of its own; a selection it dropped goes from the window too.
    if (list_.SelectedIndex() != SelectedItem()) {
      LVITEMW state{};
      // Limits the change to the selected bit; the focused item is left as it is.
      state.stateMask = LVIS_SELECTED;
      state.state = list_.SelectedIndex() >= 0 ? LVIS_SELECTED : 0;
      // With no selection this is -1, which the list view takes as all items, so the cleared bit
      // removes whatever selection there is.
      const WPARAM item = static_cast<WPARAM>(list_.SelectedIndex());
      SendMessageW(handle_, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
    }
  });
}

void ListViewPeer::ShowColumns() {
  if (shownColumns_ == list_.Columns()) return;
  // Deletes the first column until the message fails, which happens when none is left.
  while (SendMessageW(handle_, LVM_DELETECOLUMN, 0, 0)) {
  }
  int index = 0;
  for (const ListColumn& column : list_.Columns()) {
    std::wstring heading = platform::Widen(column.heading);
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    header.fmt = ColumnFormat(column.alignment);
    header.cx = column.width;
    header.pszText = heading.data();
    SendMessageW(handle_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++),
                 reinterpret_cast<LPARAM>(&header));
  }
  shownColumns_ = list_.Columns();
  // Forgetting the shown items makes ShowItems insert them again under the new columns.
  shownItems_.clear();
  // Needed here as well: if the model has no items, the cleared copy equals it and ShowItems
  // returns before it would empty the window.
  SendMessageW(handle_, LVM_DELETEALLITEMS, 0, 0);
}

void ListViewPeer::ShowItems() {
  // Compares all texts, so a single changed cell refills the whole list, while a change of
  // selection alone refills nothing.
  if (shownItems_ == list_.Items()) return;
  SendMessageW(handle_, LVM_DELETEALLITEMS, 0, 0);
  const int columns = static_cast<int>(list_.Columns().size());
  for (int i = 0; i < list_.ItemCount(); ++i) {
    std::wstring first = platform::Widen(list_.ItemText(i, 0));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = first.data();
    SendMessageW(handle_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Starts at 1 because the text of column 0 went in with the item itself.
    for (int c = 1; c < columns; ++c) {
      std::wstring text = platform::Widen(list_.ItemText(i, c));
      LVITEMW cell{};
      cell.iSubItem = c;
      cell.pszText = text.data();
      SendMessageW(handle_, LVM_SETITEMTEXTW, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&cell));
    }
  }
  shownItems_ = list_.Items();
}

// Searching from -1 includes the first item; the result is -1 when nothing is selected.
int ListViewPeer::SelectedItem() const {
  return static_cast<int>(
      SendMessageW(handle_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListViewPeer::SyncKind(Property changed) {
  if (changed == Property::Content && handle_) ShowContent();
}

std::optional<LRESULT> ListViewPeer::OnNotify(const NMHDR& header) {
  if (header.code != LVN_ITEMCHANGED) return std::nullopt;
  // The cast holds only for this code, whose notification structure begins with the NMHDR, so the
  // code is checked first.
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  // The exclusive-or keeps the bits that differ: old 0 and new LVIS_SELECTED count as a change,
  // while an item that only gains the focus does not.
  const bool selectionChanged = (change.uChanged & LVIF_STATE) &&
                                ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0;
  if (!selectionChanged || Writing()) return 0;
  // Asks the window for the selection instead of using the notified item, which may be the one
  // that has just lost it.
  list_.UserSelect(SelectedItem());
  return 0;
}

}  // namespace tk::win32
