/*
 * Keeps a native window in step with each model window and control. Building a control peer picks
 * a window class and styles from the control's kind, then ties the new window to the model through
 * a window property and a subclass procedure. From then on model changes arrive at Sync, which
 * reads the current value from the model and writes it to the handle, while focus travels the
 * other way through the subclass. Kinds without a native window leave the handle null, and Sync
 * then does nothing.
 */
#include "toolkit/win32/native_peers.h"

#include <commctrl.h>

#include "platform/text.h"
#include "toolkit/basic_controls.h"
#include "toolkit/ui.h"
#include "toolkit/win32/win32_backend.h"

namespace tk::win32 {

namespace {

constexpr wchar_t kControlProperty[] = L"tk.control";

std::wstring TextOf(const Control& control) { return platform::Widen(control.Text()); }

// Passes keys, focus and the edit's Enter through to the model.
LRESULT CALLBACK ControlSubclass(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR reference) {
  // The reference is the raw model pointer given to SetWindowSubclass, so the control must stay
  // alive as long as its window can receive messages.
  auto* control = reinterpret_cast<Control*>(reference);
  switch (message) {
    case WM_SETFOCUS:
      // Breaks instead of returning, because the window's own procedure must also see the message,
      // for instance to show an edit's caret.
      control->OwnerWindow().GetUi().MoveFocus(control, FocusSource::User);
      break;
    case WM_CHAR:
      // A single-line edit would beep at Enter; the key event has already been raised.
      if ((wParam == '\r' || wParam == '\n') && control->Kind() == ControlKind::EditBox) return 0;
      break;
    case WM_NCDESTROY:
      // This is the last message a window receives, so the subclass is taken off here;
      // DefSubclassProc below still passes the message on.
      RemoveWindowSubclass(handle, ControlSubclass, 0);
      break;
  }
  return DefSubclassProc(handle, message, wParam, lParam);
}

}  // namespace

DWORD FrameStyle(const WindowStyle& style) {
  DWORD bits = WS_CAPTION | WS_CLIPCHILDREN;
  // Windows shows the minimise and maximise boxes only together with a system menu, so any of the
  // three boxes brings in WS_SYSMENU.
  if (style.closeBox || style.minimiseBox || style.maximiseBox) bits |= WS_SYSMENU;
  if (style.minimiseBox) bits |= WS_MINIMIZEBOX;
  if (style.maximiseBox) bits |= WS_MAXIMIZEBOX;
  bits |= style.border == BorderStyle::Sizeable ? WS_THICKFRAME : WS_BORDER;
  return bits;
}

DWORD FrameExStyle(const WindowStyle& style) {
  DWORD bits = WS_EX_CONTROLPARENT;
  if (style.inTaskbar) bits |= WS_EX_APPWINDOW;
  if (style.border == BorderStyle::Fixed) bits |= WS_EX_DLGMODALFRAME;
  return bits;
}

NativeWindow::NativeWindow(Win32Backend& backend, Window& window, HWND handle)
    : backend_(backend), window_(window), handle_(handle) {}

NativeWindow::~NativeWindow() {
  // IsWindow covers a handle whose window has already been destroyed by other means.
  if (handle_ && IsWindow(handle_)) ::DestroyWindow(handle_);
}

void NativeWindow::Sync(Property changed) {
  switch (changed) {
    case Property::Caption:
      SetWindowTextW(handle_, platform::Widen(window_.Caption()).c_str());
      break;
    case Property::Geometry: {
      const Rect& g = window_.Geometry();
      SetWindowPos(handle_, nullptr, g.left, g.top, g.width, g.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    default:
      InvalidateRect(handle_, nullptr, TRUE);
      break;
  }
}

NativeControl::NativeControl(Win32Backend& backend, Control& control, HWND parent)
    : backend_(backend), control_(control) {
  Create(parent);
}

NativeControl::~NativeControl() {
  // The spinner is a sibling of the edit, not its child, so destroying the edit would leave it
  // behind.
  if (spinner_ && IsWindow(spinner_)) ::DestroyWindow(spinner_);
  if (handle_ && IsWindow(handle_)) {
    // Removed first, so that messages sent during the destruction no longer find the control
    // through the property.
    RemovePropW(handle_, kControlProperty);
    ::DestroyWindow(handle_);
  }
}

void NativeControl::Create(HWND parent) {
  const wchar_t* className = L"STATIC";
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  switch (control_.Kind()) {
    case ControlKind::Label: {
      const auto& label = static_cast<const Label&>(control_);
      // SS_NOTIFY makes a static window report clicks to its parent; SS_NOPREFIX shows an
      // ampersand as itself instead of underlining the next letter.
      style |= SS_NOTIFY | SS_NOPREFIX;
      style |= label.TextAlignment() == Alignment::Centre  ? SS_CENTER
               : label.TextAlignment() == Alignment::Right ? SS_RIGHT
                                                           : SS_LEFT;
      break;
    }
    case ControlKind::EditBox: {
      const auto& edit = static_cast<const EditBox&>(control_);
      className = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      if (edit.Password()) style |= ES_PASSWORD;
      if (edit.ReadOnly()) style |= ES_READONLY;
      if (edit.IntegerInput()) style |= ES_NUMBER;
      if (edit.Border()) exStyle |= WS_EX_CLIENTEDGE;
      break;
    }
    case ControlKind::Button:
      className = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
    case ControlKind::Timer:
      return;  // a timer has no window of its own
    default:
      return;
  }
  if (control_.Visible()) style |= WS_VISIBLE;
  if (!control_.Enabled()) style |= WS_DISABLED;
  const Rect& g = control_.Geometry();
  handle_ = CreateWindowExW(exStyle, className, TextOf(control_).c_str(), style, g.left, g.top,
                            g.width, g.height, parent, nullptr, backend_.Instance(), nullptr);
  if (!handle_) return;
  SetPropW(handle_, kControlProperty, &control_);
  SetWindowSubclass(handle_, ControlSubclass, 0, reinterpret_cast<DWORD_PTR>(&control_));
  // A new control draws with the system font until it is given one. The window does not own the
  // font, so the handle must stay valid while it is in use.
  SendMessageW(handle_, WM_SETFONT,
               reinterpret_cast<WPARAM>(backend_.Gdi().FontFor(control_.GetFont())), FALSE);
  if (control_.Kind() == ControlKind::EditBox) {
    const auto& edit = static_cast<const EditBox&>(control_);
    if (edit.Password()) SendMessageW(handle_, EM_SETPASSWORDCHAR, L'*', 0);
    if (edit.IntegerInput()) {
      // Created with no size, because attaching the buddy places it. Without UDS_SETBUDDYINT the
      // arrows do not write a number into the edit themselves.
      spinner_ = CreateWindowExW(
          0, UPDOWN_CLASSW, nullptr,
          WS_CHILD | UDS_ALIGNRIGHT | UDS_ARROWKEYS | (control_.Visible() ? WS_VISIBLE : 0), 0, 0,
          0, 0, parent, nullptr, backend_.Instance(), nullptr);
      SetPropW(spinner_, kControlProperty, &control_);
      SendMessageW(spinner_, UDM_SETRANGE32, 0, 100);
      // The middle of the range 0 to 100, which leaves room to step both up and down.
      SendMessageW(spinner_, UDM_SETPOS32, 0, 50);
      SendMessageW(spinner_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(handle_), 0);
    }
  }
}

void NativeControl::PlaceSpinner() {
  if (!spinner_) return;
  // Setting the buddy again makes the spinner take its place from the edit's present rectangle and
  // narrow the edit to make room. It therefore has to follow the SetWindowPos that gives the edit
  // its full width.
  SendMessageW(spinner_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(handle_), 0);
  ::ShowWindow(spinner_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
  EnableWindow(spinner_, control_.Enabled());
}

void NativeControl::Sync(Property changed) {
  if (!handle_) return;
  switch (changed) {
    case Property::Geometry: {
      const Rect& g = control_.Geometry();
      SetWindowPos(handle_, nullptr, g.left, g.top, g.width, g.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      PlaceSpinner();
      break;
    }
    case Property::Visible:
      ::ShowWindow(handle_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
      PlaceSpinner();
      break;
    case Property::Enabled:
      EnableWindow(handle_, control_.Enabled());
      PlaceSpinner();
      break;
    case Property::Text:
      // An edit sends its change notification before SetWindowTextW returns, so the flag is up
      // exactly while the program's own change is being reported.
      writing_ = true;
      SetWindowTextW(handle_, TextOf(control_).c_str());
      writing_ = false;
      break;
    case Property::Font:
      SendMessageW(handle_, WM_SETFONT,
                   reinterpret_cast<WPARAM>(backend_.Gdi().FontFor(control_.GetFont())), TRUE);
      break;
    case Property::ReadOnly:
      if (control_.Kind() == ControlKind::EditBox) {
        const auto& edit = static_cast<const EditBox&>(control_);
        SendMessageW(handle_, EM_SETREADONLY, edit.ReadOnly(), 0);
        // A zero character turns masking off, so the text shows as it is.
        SendMessageW(handle_, EM_SETPASSWORDCHAR, edit.Password() ? L'*' : 0, 0);
      }
      InvalidateRect(handle_, nullptr, TRUE);
      break;
    default:
      InvalidateRect(handle_, nullptr, TRUE);
      break;
  }
}

}  // namespace tk::win32
