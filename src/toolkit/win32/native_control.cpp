// Child windows of controls: creation, placement inside the windowless containers, and the
// model's common properties pushed to the window.
#include "toolkit/win32/native_control.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/text.h"
#include "toolkit/ui.h"
#include "toolkit/win32/control_geometry.h"
#include "toolkit/win32/gdi_handles.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/window.h"

namespace tk::win32 {

namespace {

// Subclass ids: single-line edits swallow Enter, which they would answer with a beep; the
// key event has been raised before the character arrives.
constexpr UINT_PTR kPlainPart = 0;
constexpr UINT_PTR kSingleLineEdit = 1;

// Passes the focus of the control's windows to the model. When the focus leaves for a window
// that is no control of the program (a message box, a dialog, another program), no control
// holds it any more.
LRESULT CALLBACK ControlSubclass(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR reference) {
  // Create and Adopt hand over the model control as the subclass's reference data. It is a bare
  // pointer, so the control has to exist for as long as its window can receive messages.
  auto* control = reinterpret_cast<Control*>(reference);
  switch (message) {
    case WM_SETFOCUS:
      Guarded([&] {
        // Guarded's result is dropped on purpose: whether or not the step threw, the message goes
        // on to DefSubclassProc, so the window still does its own focus work such as showing the
        // caret.
        control->OwnerWindow().GetUi().MoveFocus(control, FocusSource::User);
        return 0;
      });
      break;
    case WM_KILLFOCUS:
      Guarded([&] {
        // wParam is the window that gains the focus, null if there is none. If it belongs to a
        // control, nothing is cleared here, because that window's own WM_SETFOCUS moves the
        // model's focus straight across, without a moment in which no control has it. If the model
        // has already moved on, HasFocus is false and its newer choice stands.
        if (control->HasFocus() && !Win32Backend::ControlOf(reinterpret_cast<HWND>(wParam))) {
          control->OwnerWindow().GetUi().MoveFocus(nullptr, FocusSource::User);
        }
        return 0;
      });
      break;
    case WM_CHAR:
      // Ctrl+Enter arrives as '\n', plain Enter as '\r'. Returning here keeps both from
      // DefSubclassProc, while windows subclassed with kPlainPart still receive them.
      if (id == kSingleLineEdit && (wParam == '\r' || wParam == '\n')) return 0;
      break;
    case WM_NCDESTROY:
      // Property and subclass go with the window's last message; the break then still passes
      // WM_NCDESTROY down the chain.
      RemovePropW(handle, kControlProperty);
      RemoveWindowSubclass(handle, ControlSubclass, id);
      break;
  }
  return DefSubclassProc(handle, message, wParam, lParam);
}

}  // namespace

ChildWindowPeer::ChildWindowPeer(Win32Backend& backend, Control& control, HWND top)
    : NativeControl(control), backend_(backend), top_(top) {}

ChildWindowPeer::~ChildWindowPeer() {
  // Destroying the top-level window destroys its children too, and handle_ is not reset when that
  // happens, hence the IsWindow test. DestroyWindow can send a focus message through
  // ControlSubclass, so the model control must outlive this peer.
  if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
}

void ChildWindowPeer::Create(const CreateArgs& args) {
  DWORD style = args.style | WS_CHILD | WS_CLIPSIBLINGS;
  if (!control_.Enabled()) style |= WS_DISABLED;
  extraHeight_ = args.extraHeight;
  // The window starts with no size and, unless args.style says otherwise, hidden; Place() at the
  // end gives it its rectangle and shows it, so it never appears in the wrong spot.
  handle_ = CreateWindowExW(args.exStyle, args.className, platform::Widen(control_.Text()).c_str(),
                            style, 0, 0, 0, 0, top_, nullptr, backend_.Instance(), nullptr);
  // A failed creation leaves handle_ null, and Place, Sync and RaiseWindows then do nothing.
  if (!handle_) return;
  SetPropW(handle_, kControlProperty, &control_);
  const bool singleLineEdit = control_.Kind() == ControlKind::EditBox;
  SetWindowSubclass(handle_, ControlSubclass, singleLineEdit ? kSingleLineEdit : kPlainPart,
                    reinterpret_cast<DWORD_PTR>(&control_));
  // The window keeps using this font without owning it, so the font must last as long as it is
  // set. FALSE asks for no immediate redraw.
  SendMessageW(handle_, WM_SETFONT,
               reinterpret_cast<WPARAM>(backend_.Gdi().FontFor(control_.GetFont())), FALSE);
  // Place() calls the virtual Placed(). During a kind's constructor that reaches the override of
  // the class under construction, before the rest of the constructor body has run.
  Place();
}

void ChildWindowPeer::Adopt(HWND part) {
  if (!part) return;
  // With the property set, ControlOf can lead from the part to the control, so focus passing
  // between the control's own windows does not count as leaving it.
  SetPropW(part, kControlProperty, &control_);
  SetWindowSubclass(part, ControlSubclass, kSingleLineEdit, reinterpret_cast<DWORD_PTR>(&control_));
}

void ChildWindowPeer::Place() {
  if (!handle_) return;
  const RECT at = PlacementOf(control_);
  // PlacementOf may give an inverted rectangle; its size is taken as zero.
  const int width = std::max<int>(0, at.right - at.left);
  const int height = std::max<int>(0, at.bottom - at.top);
  SetWindowPos(handle_, nullptr, at.left, at.top, width, height + extraHeight_,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // A part outside a container's rectangle is cut off, as it is for windowless controls.
  const RECT visible = ClippedPlacementOf(control_);
  // The region is in the window's own coordinates. With a placement of (10,20)-(110,60) of which
  // (10,20)-(80,60) is visible, it becomes (0,0)-(70,40), and the right 30 pixels are cut off.
  if (!EqualRect(&visible, &at)) {
    UniqueRegion region(CreateRectRgn(visible.left - at.left, visible.top - at.top,
                                      visible.right - at.left, visible.bottom - at.top));
    // Once SetWindowRgn succeeds the system owns the region, so the holder must let go of it;
    // after a failure the holder still deletes it.
    if (SetWindowRgn(handle_, region.get(), TRUE)) region.release();
    clipped_ = true;
  } else if (clipped_) {
    // Only a window that was cut before has its region removed, which spares the others a needless
    // repaint at each move.
    SetWindowRgn(handle_, nullptr, TRUE);
    clipped_ = false;
  }
  const bool shown = control_.Shown();
  // This reads the window's own style bit, not IsWindowVisible, which would also be false while
  // the top-level window is hidden. SW_SHOWNA shows the window without activating it.
  const bool visibleNow = (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown != visibleNow) ShowWindow(handle_, shown ? SW_SHOWNA : SW_HIDE);
  Placed();
}

void ChildWindowPeer::RaiseWindows() {
  if (handle_) {
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void ChildWindowPeer::Sync(Property changed) {
  if (!handle_) return;
  switch (changed) {
    case Property::Geometry:
    case Property::Visible:
      Place();
      break;
    case Property::Enabled:
      EnableWindow(handle_, control_.Enabled());
      // Nothing has moved, but a kind that keeps further windows in step through Placed() gets its
      // chance to follow the enabled state as well.
      Placed();
      break;
    case Property::Text:
      ShowText();
      break;
    case Property::Font:
      SendMessageW(handle_, WM_SETFONT,
                   reinterpret_cast<WPARAM>(backend_.Gdi().FontFor(control_.GetFont())), TRUE);
      break;
    case Property::Colours:
      InvalidateRect(handle_, nullptr, TRUE);
      break;
    default:
      break;
  }
  // Every property is passed on, including those handled above, so a kind can add to the common
  // step but runs after it.
  SyncKind(changed);
}

void ChildWindowPeer::ShowText() {
  // An edit reports a text change while SetWindowTextW is still running, so Writing() is true when
  // that notification arrives and the peer can tell it from typing.
  Write([&] { SetWindowTextW(handle_, platform::Widen(control_.Text()).c_str()); });
}

std::string ChildWindowPeer::WindowText() const {
  const int length = GetWindowTextLengthW(handle_);
  // One extra character holds the terminator. For "abc" the length is 3, the buffer 4, and
  // GetWindowTextW returns 3, to which the string is then cut. The returned count decides, since
  // the length asked for beforehand may be larger than the text.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(handle_, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return platform::Narrow(text);
}

void ChildWindowPeer::SetStyleBits(DWORD mask, DWORD bits) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE));
  // Only bits inside the mask can change. With style 1010, mask 0110 and bits 0100 in binary, 1000
  // is kept and 0100 added, giving 1100.
  const DWORD changed = (style & ~mask) | (bits & mask);
  if (changed == style) return;
  SetWindowLongPtrW(handle_, GWL_STYLE, static_cast<LONG_PTR>(changed));
  // Windows caches frame data, so a new border or scroll bar style takes effect only after
  // SWP_FRAMECHANGED; the other flags leave place, size and order alone.
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(handle_, nullptr, TRUE);
}

}  // namespace tk::win32
