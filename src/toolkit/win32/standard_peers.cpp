// Label, edit box and push button peers: each model change goes to the standard control,
// and what the user does there comes back as the model's user events.
#include "toolkit/win32/standard_peers.h"

#include <commctrl.h>

#include <algorithm>

#include "toolkit/win32/control_geometry.h"
#include "toolkit/win32/win32_backend.h"

namespace tk::win32 {

namespace {

DWORD StaticStyle(const Label& label) {
  switch (label.TextAlignment()) {
    case Alignment::Centre:
      return SS_CENTER;
    case Alignment::Right:
      return SS_RIGHT;
    case Alignment::Left:
      break;
  }
  // Unless asked to wrap, a left-aligned label clips a text too long for it instead of
  // wrapping it out of sight.
  return label.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
}

// The width of a spinner's arrows, as the system draws them.
constexpr int kSpinnerWidth = 16;

DWORD EditStyle(const EditBox& edit) {
  DWORD style = EditAlignmentStyle(edit.TextAlignment());
  if (edit.Password()) style |= ES_PASSWORD;
  if (edit.ReadOnly()) style |= ES_READONLY;
  if (edit.IntegerInput()) style |= ES_NUMBER;
  return style;
}

constexpr DWORD kEditStyleMask =
    ES_LEFT | ES_CENTER | ES_RIGHT | ES_PASSWORD | ES_READONLY | ES_NUMBER;

}  // namespace

DWORD EditAlignmentStyle(Alignment alignment) {
  switch (alignment) {
    case Alignment::Centre:
      return ES_CENTER;
    case Alignment::Right:
      return ES_RIGHT;
    case Alignment::Left:
      break;
  }
  return ES_LEFT;
}

LabelPeer::LabelPeer(Win32Backend& backend, Label& label, HWND top)
    : ChildWindowPeer(backend, label, top), label_(label) {
  Create({.className = L"STATIC", .style = SS_NOTIFY | SS_NOPREFIX | StaticStyle(label)});
}

std::optional<LRESULT> LabelPeer::OnCommand(WORD code) {
  if (code != STN_CLICKED) return std::nullopt;
  label_.UserClick();
  return 0;
}

void LabelPeer::SyncKind(Property changed) {
  if (changed == Property::Text) {
    SetStyleBits(SS_TYPEMASK, StaticStyle(label_));
  }
}

EditPeer::EditPeer(Win32Backend& backend, EditBox& edit, HWND top)
    : ChildWindowPeer(backend, edit, top), edit_(edit) {
  Create({.className = L"EDIT",
          .style = WS_TABSTOP | ES_AUTOHSCROLL | EditStyle(edit),
          .exStyle = edit.Border() ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0u});
  if (handle_ && edit.Password()) SendMessageW(handle_, EM_SETPASSWORDCHAR, L'*', 0);
  MatchSpinner();
}

EditPeer::~EditPeer() {
  if (spinner_ && IsWindow(spinner_)) DestroyWindow(spinner_);
}

void EditPeer::MatchSpinner() {
  if (!handle_) return;
  if (edit_.HasSpinner() && !spinner_) {
    spinner_ =
        CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_CLIPSIBLINGS | UDS_ARROWKEYS, 0, 0,
                        0, 0, top_, nullptr, backend_.Instance(), nullptr);
    if (!spinner_) return;
    SetPropW(spinner_, kControlProperty, &edit_);
    // The spinner's own position never moves (see OnNotify); the model keeps the value.
    SendMessageW(spinner_, UDM_SETRANGE32, 0, 100);
    SendMessageW(spinner_, UDM_SETPOS32, 0, 50);
    // Attached without an alignment style, so that the arrow keys of the edit step it but the
    // spinner never takes any of the edit's width.
    SendMessageW(spinner_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(handle_), 0);
  } else if (!edit_.HasSpinner() && spinner_) {
    RemovePropW(spinner_, kControlProperty);
    DestroyWindow(spinner_);
    spinner_ = nullptr;
    Sync(Property::Geometry);  // the edit takes its whole width back
    return;
  }
  Placed();
}

void EditPeer::Placed() {
  if (!spinner_) return;
  // The edit keeps the whole rectangle for its text; the spinner stands right beside it.
  const RECT at = PlacementOf(control_);
  SetWindowPos(spinner_, nullptr, at.right, at.top, kSpinnerWidth,
               std::max<int>(0, at.bottom - at.top), SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(spinner_, control_.Shown() ? SW_SHOWNA : SW_HIDE);
  EnableWindow(spinner_, control_.Enabled() && !edit_.ReadOnly());
}

void EditPeer::RaiseWindows() {
  ChildWindowPeer::RaiseWindows();
  if (spinner_) {
    SetWindowPos(spinner_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

std::optional<LRESULT> EditPeer::OnCommand(WORD code) {
  if (code != EN_CHANGE) return std::nullopt;
  if (Writing()) return 0;
  HWND handle = handle_;
  const std::string typed = WindowText();
  edit_.UserSetText(typed);
  // The handlers may have closed the window, and this peer with it.
  if (!IsWindow(handle)) return 0;
  // The model may refuse the text (read-only) or keep only part of it (digits), and the
  // handlers may correct it.
  if (WindowText() != edit_.Text()) ShowText();
  // Writing a text puts the caret at its start; after a correction the typing goes on at the
  // end of the corrected text.
  if (edit_.Text() != typed) {
    const int end = GetWindowTextLengthW(handle_);
    SendMessageW(handle_, EM_SETSEL, end, end);
  }
  return 0;
}

std::optional<LRESULT> EditPeer::OnNotify(const NMHDR& header) {
  if (header.code != UDN_DELTAPOS || header.hwndFrom != spinner_) return std::nullopt;
  const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
  edit_.UserSpin(change.iDelta > 0 ? 1 : -1);
  return TRUE;
}

void EditPeer::SyncKind(Property changed) {
  switch (changed) {
    case Property::ReadOnly: {
      SetStyleBits(kEditStyleMask, EditStyle(edit_));
      SendMessageW(handle_, EM_SETREADONLY, edit_.ReadOnly(), 0);
      SendMessageW(handle_, EM_SETPASSWORDCHAR, edit_.Password() ? L'*' : 0, 0);
      const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE));
      const DWORD wanted = edit_.Border() ? (exStyle | WS_EX_CLIENTEDGE)
                                          : (exStyle & ~static_cast<DWORD>(WS_EX_CLIENTEDGE));
      if (wanted != exStyle) {
        SetWindowLongPtrW(handle_, GWL_EXSTYLE, static_cast<LONG_PTR>(wanted));
        SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      }
      Placed();
      break;
    }
    case Property::Content:
      SetStyleBits(kEditStyleMask, EditStyle(edit_));
      MatchSpinner();
      break;
    default:
      break;
  }
}

BrowseEditPeer::BrowseEditPeer(Win32Backend& backend, BrowseEdit& edit, HWND top)
    : EditPeer(backend, edit, top), browse_(edit) {
  if (!handle_) return;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_PUSHBUTTON;
  if (!control_.Enabled()) style |= WS_DISABLED;
  button_ = CreateWindowExW(0, L"BUTTON", L"...", style, 0, 0, 0, 0, top_, nullptr,
                            backend_.Instance(), nullptr);
  if (!button_) return;
  Adopt(button_);
  SendMessageW(button_, WM_SETFONT,
               reinterpret_cast<WPARAM>(backend_.Gdi().FontFor(control_.GetFont())), FALSE);
  Placed();
}

BrowseEditPeer::~BrowseEditPeer() {
  if (button_ && IsWindow(button_)) DestroyWindow(button_);
}

void BrowseEditPeer::Placed() {
  EditPeer::Placed();
  if (!button_) return;
  const RECT at = PlacementOf(control_);
  const int height = std::max<int>(0, at.bottom - at.top);
  const int buttonWidth = std::min<int>(height, std::max<int>(0, at.right - at.left));
  SetWindowPos(handle_, nullptr, 0, 0, at.right - at.left - buttonWidth, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(button_, nullptr, at.right - buttonWidth, at.top, buttonWidth, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(button_, control_.Shown() ? SW_SHOWNA : SW_HIDE);
  EnableWindow(button_, control_.Enabled());
}

void BrowseEditPeer::RaiseWindows() {
  EditPeer::RaiseWindows();
  if (button_) {
    SetWindowPos(button_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

std::optional<LRESULT> BrowseEditPeer::OnCommand(WORD code) {
  // The edit's notifications are never BN_CLICKED, which only the button sends.
  if (code != BN_CLICKED) return EditPeer::OnCommand(code);
  browse_.UserBrowse();
  return 0;
}

ButtonPeer::ButtonPeer(Win32Backend& backend, Button& button, HWND top)
    : ChildWindowPeer(backend, button, top) {
  Create({.className = L"BUTTON", .style = WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE});
}

std::optional<LRESULT> ButtonPeer::OnCommand(WORD code) {
  if (code != BN_CLICKED) return std::nullopt;
  control_.UserClick();
  return 0;
}

}  // namespace tk::win32
