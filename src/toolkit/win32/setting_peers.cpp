// The settings controls' peers mirror the model; a click on a swatch is the model's click,
// which opens the colour dialog through the backend.
#include "toolkit/win32/setting_peers.h"

#include "toolkit/win32/standard_peers.h"
#include "toolkit/win32/win32_backend.h"

namespace tk::win32 {

CheckPeer::CheckPeer(Win32Backend& backend, CheckBox& check, HWND top)
    : ChildWindowPeer(backend, check, top), check_(check) {
  Create({.className = L"BUTTON", .style = WS_TABSTOP | BS_CHECKBOX});
  SyncKind(Property::Content);
}

std::optional<LRESULT> CheckPeer::OnCommand(WORD code) {
  if (code != BN_CLICKED) return std::nullopt;
  check_.UserClick();
  return 0;
}

void CheckPeer::SyncKind(Property changed) {
  if (changed != Property::Content || !handle_) return;
  SendMessageW(handle_, BM_SETCHECK, check_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

ColourPickerPeer::ColourPickerPeer(Win32Backend& backend, ColourPicker& picker, HWND top)
    : ChildWindowPeer(backend, picker, top), picker_(picker) {
  // The swatch is the control's background colour, painted by the parent's colour handling.
  Create({.className = L"STATIC", .style = SS_NOTIFY | WS_BORDER});
}

std::optional<LRESULT> ColourPickerPeer::OnCommand(WORD code) {
  if (code != STN_CLICKED) return std::nullopt;
  picker_.UserClick();
  return 0;
}

MemoPeer::MemoPeer(Win32Backend& backend, MemoBox& memo, HWND top)
    : ChildWindowPeer(backend, memo, top), memo_(memo) {
  DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | EditAlignmentStyle(memo.TextAlignment());
  if (memo.ReadOnly()) style |= ES_READONLY;
  Create({.className = L"EDIT",
          .style = style,
          .exStyle = memo.Border() ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0u});
}

std::optional<LRESULT> MemoPeer::OnCommand(WORD code) {
  if (code != EN_CHANGE) return std::nullopt;
  if (!Writing()) memo_.UserSetText(WindowText());
  return 0;
}

}  // namespace tk::win32
