// Radio button, combo box and slider peers: the model's state goes to the standard control,
// the user's clicks, typing, choices and thumb moves come back as the model's user events.
#include "toolkit/win32/choice_peers.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/text.h"
#include "toolkit/win32/control_geometry.h"
#include "toolkit/win32/win32_backend.h"

namespace tk::win32 {

namespace {

// Room below a combo box's field for its drop-down list.
constexpr int kDropDownHeight = 200;

}  // namespace

RadioPeer::RadioPeer(Win32Backend& backend, RadioButton& radio, HWND top)
    : ChildWindowPeer(backend, radio, top), radio_(radio) {
  Create({.className = L"BUTTON", .style = WS_TABSTOP | BS_RADIOBUTTON});
  SyncKind(Property::Content);
}

std::optional<LRESULT> RadioPeer::OnCommand(WORD code) {
  if (code != BN_CLICKED) return std::nullopt;
  radio_.UserClick();
  return 0;
}

void RadioPeer::SyncKind(Property changed) {
  if (changed != Property::Content || !handle_) return;
  SendMessageW(handle_, BM_SETCHECK, radio_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

ComboPeer::ComboPeer(Win32Backend& backend, ComboBox& combo, HWND top)
    : ChildWindowPeer(backend, combo, top), combo_(combo) {
  // Whether it takes typing is fixed when the window is made, as the system's combo box wants.
  const DWORD kind = combo.Typing() ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
  Create({.className = WC_COMBOBOXW,
          .style = WS_TABSTOP | WS_VSCROLL | kind,
          .extraHeight = kDropDownHeight});
  if (!handle_) return;
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof parts;
  if (GetComboBoxInfo(handle_, &parts) && parts.hwndItem && parts.hwndItem != handle_) {
    Adopt(parts.hwndItem);
  }
  ShowContent();
}

void ComboPeer::Placed() {
  // The field keeps the model's height; the edges take three pixels above and below.
  const RECT at = PlacementOf(control_);
  const int field = std::max<int>(at.bottom - at.top - 6, 1);
  if (SendMessageW(handle_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) != field) {
    SendMessageW(handle_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

void ComboPeer::ShowContent() {
  Write([&] {
    if (shownItems_ != combo_.Items()) {
      SendMessageW(handle_, CB_RESETCONTENT, 0, 0);
      for (const std::string& item : combo_.Items()) {
        SendMessageW(handle_, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::Widen(item).c_str()));
      }
      shownItems_ = combo_.Items();
    }
    const int selected = combo_.SelectedIndex();
    if (SendMessageW(handle_, CB_GETCURSEL, 0, 0) != selected) {
      SendMessageW(handle_, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    }
  });
  // Choosing nothing empties the field; the model's own text stays.
  if (WindowText() != combo_.Text()) ShowText();
}

void ComboPeer::SyncKind(Property changed) {
  if (changed == Property::Content && handle_) ShowContent();
}

std::optional<LRESULT> ComboPeer::OnCommand(WORD code) {
  switch (code) {
    case CBN_EDITCHANGE:
      if (!Writing()) combo_.UserSetText(WindowText());
      return 0;
    case CBN_SELCHANGE:
      if (!Writing()) {
        combo_.UserSelect(static_cast<int>(SendMessageW(handle_, CB_GETCURSEL, 0, 0)));
      }
      return 0;
  }
  return std::nullopt;
}

SliderPeer::SliderPeer(Win32Backend& backend, Slider& slider, HWND top)
    : ChildWindowPeer(backend, slider, top), slider_(slider) {
  Create({.className = TRACKBAR_CLASSW,
          .style = static_cast<DWORD>(WS_TABSTOP | TBS_NOTICKS |
                                      (slider.Vertical() ? TBS_VERT : TBS_HORZ))});
  if (handle_) ShowContent();
}

void SliderPeer::ShowContent() {
  SetStyleBits(TBS_VERT, slider_.Vertical() ? TBS_VERT : 0);
  Write([&] {
    SendMessageW(handle_, TBM_SETRANGEMIN, FALSE, slider_.Minimum());
    SendMessageW(handle_, TBM_SETRANGEMAX, FALSE, slider_.Maximum());
    SendMessageW(handle_, TBM_SETPOS, TRUE, slider_.Position());
  });
}

void SliderPeer::SyncKind(Property changed) {
  if (changed == Property::Content && handle_) ShowContent();
}

void SliderPeer::OnScroll() {
  if (Writing()) return;
  HWND handle = handle_;
  const auto position = static_cast<int>(SendMessageW(handle, TBM_GETPOS, 0, 0));
  slider_.UserSetPosition(position);
  // The handlers may have closed the window, and this peer with it. A disabled model keeps
  // its position; the thumb goes back to it.
  if (IsWindow(handle) && slider_.Position() != position) ShowContent();
}

}  // namespace tk::win32
