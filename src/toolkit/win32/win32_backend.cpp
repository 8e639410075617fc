// Windows, modal loops, timers, focus, key handling and the message dispatch of the backend.
#include "toolkit/win32/win32_backend.h"

#include <commctrl.h>

#include "platform/text.h"
#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/input_box_window.h"
#include "toolkit/ui.h"
#include "toolkit/win32/automation.h"
#include "toolkit/win32/grid_window.h"
#include "toolkit/win32/native_window.h"
#include "toolkit/window.h"

namespace tk::win32 {

namespace {

// The name has two uses: the constructor registers the class under it, and ProgramWindowOf
// compares against it to recognise the program's own windows.
constexpr wchar_t kWindowClass[] = L"PrizeDrawWindow";

NativeWindow* NativeOf(const Window& window) { return static_cast<NativeWindow*>(window.Peer()); }

KeyEvent KeyFromMessage(WPARAM wParam) {
  // The high bit of GetKeyState means the key is down. The state matches the message being
  // handled, not the keyboard at this instant, so a Shift released since then still counts.
  return {static_cast<int>(wParam), (GetKeyState(VK_SHIFT) & 0x8000) != 0,
          (GetKeyState(VK_CONTROL) & 0x8000) != 0, (GetKeyState(VK_MENU) & 0x8000) != 0};
}

Rect OuterRect(HWND handle) {
  RECT r{};
  GetWindowRect(handle, &r);
  // Converts edges to sizes in screen coordinates: left 100 and right 500 become left 100 and
  // width 400. If GetWindowRect fails, the result is all zeros.
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

Win32Backend::Win32Backend(HINSTANCE instance) : instance_(instance) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS |
                                                     ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES |
                                                     ICC_TAB_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // Without CS_DBLCLKS the system sends no WM_LBUTTONDBLCLK, which HandleWindowMessage passes to
  // the surface.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = &Win32Backend::WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
  GridPeer::RegisterWindowClass(instance_);
}

Win32Backend::~Win32Backend() = default;

HWND Win32Backend::HandleOf(const Window& window) {
  const NativeWindow* native = NativeOf(window);
  return native ? native->Handle() : nullptr;
}

HWND Win32Backend::HandleOf(const Control& control) {
  const NativeControl* native = PeerOf(control);
  return native ? native->Handle() : nullptr;
}

NativeControl* Win32Backend::PeerOf(const Control& control) {
  // The cast is unchecked. It relies on CreateNative attaching only what NativeWindow::MakePeer
  // returns. A control without a peer gives null, which callers must test.
  return static_cast<NativeControl*>(control.Peer());
}

NativeWindow* Win32Backend::NativeWindowOf(const Window& window) { return NativeOf(window); }

Control* Win32Backend::ControlOf(HWND handle) {
  // The link from window to model is a window property. EditPeer sets it on its spinner as well,
  // so a notification from the spinner finds the edit's peer.
  return handle ? static_cast<Control*>(GetPropW(handle, kControlProperty)) : nullptr;
}

Window* Win32Backend::WindowOf(HWND handle) {
  return reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

void Win32Backend::CreateNative(Window& window) {
  const WindowStyle& style = window.Style();
  HWND owner = window.Owner() ? HandleOf(*window.Owner()) : nullptr;
  const Rect& g = style.geometry;
  // The model travels as the creation parameter, and WindowProc stores it on WM_NCCREATE. Messages
  // sent during this call arrive before a peer is attached, so HandleWindowMessage has to test its
  // native pointer.
  HWND handle = CreateWindowExW(FrameExStyle(style), kWindowClass,
                                platform::Widen(style.caption).c_str(), FrameStyle(style), g.left,
                                g.top, g.width, g.height, owner, nullptr, instance_, &window);
  auto native = std::make_unique<NativeWindow>(*this, window, handle);
  // Taken before the move below empties the unique_ptr; the object itself stays at the same
  // address.
  NativeWindow& peer = *native;
  window.AttachPeer(std::move(native));
  for (const auto& control : window.Controls()) control->AttachPeer(peer.MakePeer(*control));
  peer.StackChildWindows();
  // Comes after the window's peer is attached, because TimerChanged arms nothing without a handle.
  // A timer set running earlier gets its system timer here.
  StartTimers(window);
}

void Win32Backend::ShowNative(Window& window) {
  HWND handle = HandleOf(window);
  const WindowStyle& style = window.Style();
  if (style.centred) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const Rect& g = style.geometry;
    // Centres in the primary monitor's work area, which leaves out the taskbar. With a work area
    // of 1920 by 1040 at the origin, a window of 800 by 600 goes to 560, 220.
    SetWindowPos(handle, nullptr, work.left + (work.right - work.left - g.width) / 2,
                 work.top + (work.bottom - work.top - g.height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  }
  ::ShowWindow(handle, style.maximisedAtStart ? SW_SHOWMAXIMIZED : SW_SHOW);
  UpdateWindow(handle);
  SetForegroundWindow(handle);
  Control* focused = window.GetUi().Focused();
  if (focused && &focused->OwnerWindow() == &window) SetFocus(HandleOf(*focused));
  // Windows it owns that were shown while it was being created come back above it and are
  // painted there: the system left them behind their owner.
  for (Window* other : window.GetUi().OpenWindows()) {
    if (other->Owner() != &window) continue;
    HWND owned = HandleOf(*other);
    SetWindowPos(owned, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow(owned, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

void Win32Backend::DestroyNative(Window& window) {
  HWND handle = HandleOf(window);
  // Runs while the peer still supplies the handle KillTimer needs. The map holds plain pointers to
  // the model's timers, so no entry may stay behind for a window that goes away.
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (&it->second->OwnerWindow() == &window) {
      KillTimer(handle, it->first);
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  // The windows a modal window held are enabled again and the window below takes the
  // activation before this one goes, so that the system hands it to no other window.
  EnableHeldWindows(window);
  // Activation is handed on only if this window has it; closing a window in the background leaves
  // the active one alone.
  if (Window* below = window.WindowBelow(); below && handle && GetActiveWindow() == handle) {
    if (HWND next = HandleOf(*below)) SetActiveWindow(next);
  }
  // Controls lose their peers before the window does: the window's peer made them, and windowless
  // ones are built on its surface.
  for (const auto& control : window.Controls()) control->AttachPeer(nullptr);
  window.AttachPeer(nullptr);
}

// Called from DestroyNative and again at the end of RunModal. The entry is erased on the first
// call, so the later one finds nothing and returns.
void Win32Backend::EnableHeldWindows(const Window& modal) {
  const auto held = heldByModal_.find(&modal);
  if (held == heldByModal_.end()) return;
  for (HWND handle : held->second) {
    // A held window may have been destroyed while the modal one was open, hence the test.
    if (IsWindow(handle)) EnableWindow(handle, TRUE);
  }
  heldByModal_.erase(held);
}

// Climbs from the given window to the first one that carries a control. The WS_CHILD test stops
// the climb at a top-level window, whose GetParent could return its owner and so lead into another
// window. Null means no control holds it.
Control* Win32Backend::ControlHolding(HWND focus) {
  // A window inside a control (a combo box's edit, a list's header) stands for the control.
  for (HWND at = focus; at && (GetWindowLongPtrW(at, GWL_STYLE) & WS_CHILD); at = GetParent(at)) {
    if (Control* control = ControlOf(at)) return control;
  }
  return nullptr;
}

Window* Win32Backend::ProgramWindowOf(HWND handle) {
  wchar_t name[64] = {};
  // The class is checked before WindowOf is used, because the user data of a window of another
  // class is not a Window pointer.
  if (!handle || !GetClassNameW(handle, name, 64) || lstrcmpW(name, kWindowClass) != 0) {
    return nullptr;
  }
  return WindowOf(handle);
}

// Returns true when the key is used up, so PumpOne neither translates nor dispatches it. False
// lets the key go on to the native control, even after the model's key handlers have run.
bool Win32Backend::PreTranslate(MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  // The key goes to whatever holds the focus: a control, a window inside one, or the
  // program's window itself.
  Control* control = ControlHolding(message.hwnd);
  Window* window = control ? &control->OwnerWindow() : ProgramWindowOf(message.hwnd);
  if (!window || !window->IsOpen()) return false;
  const KeyEvent key = KeyFromMessage(message.wParam);
  if (key.keyCode == VK_TAB && !key.ctrl && !key.alt) {
    if (HWND next = NextTabStop(*window, control, key.shift)) SetFocus(next);
    // Tab is used up even when there is no other stop to go to; the focus then stays where it is.
    return true;
  }
  if (key.keyCode == VK_ESCAPE && window->Style().escCloses && !ListDroppedDown(control)) {
    window->Close();
    return true;
  }
  if (window->onKeyPreview) window->onKeyPreview(key);
  // The preview handler may have closed the window. The branch below also looks the control up
  // again and compares pointers before using it, since the handler may have removed it.
  if (!window->IsOpen()) return false;
  if (!control) {
    window->UserKeyDown(key);
  } else if (ControlHolding(message.hwnd) == control) {
    control->UserKeyDown(key);
  }
  return false;
}

bool Win32Backend::ListDroppedDown(const Control* control) {
  // Esc first closes an open drop-down list, as the system's combo box does.
  HWND handle = control ? HandleOf(*control) : nullptr;
  // The type is tested first so that the combo box message goes only to a combo box. While the
  // list is open, PreTranslate lets Esc through and the window stays open.
  return handle && dynamic_cast<const ComboBox*>(control) &&
         SendMessageW(handle, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

bool Win32Backend::IsTabStop(const Control& control) {
  HWND handle = HandleOf(control);
  return handle && control.TakesTabStop() && (GetWindowLongPtrW(handle, GWL_STYLE) & WS_TABSTOP);
}

HWND Win32Backend::NextTabStop(const Window& window, const Control* from, bool backwards) {
  // The Tab order is the model's order of the controls, whatever the stacking of the windows.
  // From the window itself, Tab goes to the first stop and Shift+Tab to the last.
  std::vector<const Control*> stops;
  std::size_t current = 0;
  for (const auto& control : window.Controls()) {
    if (control.get() == from) current = stops.size();
    // The starting control is listed even if it is no tab stop itself, so that there is a position
    // to step from.
    if (control.get() == from || IsTabStop(*control)) stops.push_back(control.get());
  }
  if (!from) {
    if (stops.empty()) return nullptr;
    return HandleOf(backwards ? *stops.back() : *stops.front());
  }
  if (stops.size() < 2) return nullptr;
  // Wraps at both ends. With three stops, going back from index 0 gives (0 + 3 - 1) % 3 = 2, and
  // going forward from 2 gives 0. Adding the size first keeps the unsigned value from going below
  // zero.
  const std::size_t next =
      backwards ? (current + stops.size() - 1) % stops.size() : (current + 1) % stops.size();
  return HandleOf(*stops[next]);
}

void Win32Backend::PumpOne(MSG& message) {
  if (PreTranslate(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Win32Backend::RunModal(Window& window) {
  // Every other window of the program is disabled while this one waits.
  std::vector<HWND>& disabled = heldByModal_[&window];
  for (Window* other : window.GetUi().OpenWindows()) {
    HWND handle = HandleOf(*other);
    // Only windows that were enabled are recorded, which makes nesting work. If A is held by modal
    // B and B opens modal C, C records only B; when C ends, B is enabled and A stays disabled
    // until B ends.
    if (other != &window && handle && IsWindowEnabled(handle)) {
      EnableWindow(handle, FALSE);
      disabled.push_back(handle);
    }
  }
  MSG message;
  while (window.IsOpen()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      // GetMessageW has taken WM_QUIT off the queue, so it is posted again for the loop that
      // encloses this one.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0) break;
    PumpOne(message);
  }
  EnableHeldWindows(window);
}

void Win32Backend::RunMessageLoop(Window& main) {
  MSG message;
  while (main.IsOpen() && GetMessageW(&message, nullptr, 0, 0) > 0) PumpOne(message);
}

// Handles what is already queued and returns without waiting.
void Win32Backend::ProcessPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      // Leaves at once, since another pass would fetch the WM_QUIT just posted again and never
      // finish.
      return;
    }
    PumpOne(message);
  }
}

int Win32Backend::ShowMessageBox(Window* owner, const std::string& text, const std::string& title,
                                 unsigned flags) {
  // Stored before the call because MessageBoxW returns only once the box is answered, and the
  // program's windows still receive messages until then.
  lastBox_ = {flags, title, text};
  HWND ownerHandle = owner ? HandleOf(*owner) : nullptr;
  if (ownerHandle && !IsWindowVisible(ownerHandle)) ownerHandle = nullptr;
  return MessageBoxW(ownerHandle, platform::Widen(text).c_str(), platform::Widen(title).c_str(),
                     flags);
}

std::optional<std::string> Win32Backend::ShowInputBox(Ui& ui, Window* owner,
                                                      const InputBoxRequest& request) {
  // The prompt's height once wrapped as its label draws it.
  HDC dc = GetDC(nullptr);
  HGDIOBJ before = SelectObject(dc, gdi_.FontFor(InputBoxWindow::kFont));
  const std::wstring prompt = platform::Widen(request.prompt);
  RECT wrapped{0, 0, InputBoxWindow::kPromptWidth, 0};
  // DT_CALCRECT draws nothing; it extends the rectangle's bottom to fit the wrapped text. Three
  // lines of 15 pixels give a height of 45.
  DrawTextW(dc, prompt.c_str(), static_cast<int>(prompt.size()), &wrapped,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  // The font belongs to gdi_, so the context gets its earlier font back before it is released.
  SelectObject(dc, before);
  ReleaseDC(nullptr, dc);
  return InputBoxWindow::Ask(ui, owner, request, wrapped.bottom - wrapped.top);
}

int Win32Backend::ShowPopupMenu(Window& owner, const std::vector<std::string>& items) {
  HWND handle = HandleOf(owner);
  HMENU menu = CreatePopupMenu();
  if (!handle || !menu) return -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Identifiers start at 1 because TrackPopupMenu returns 0 when nothing is chosen. The final
    // subtraction turns the third item's 3 into index 2, and a dismissed menu's 0 into -1.
    AppendMenuW(menu, MF_STRING, i + 1, platform::Widen(items[i]).c_str());
  }
  POINT at{};
  GetCursorPos(&at);
  // Without this, the menu would not close when the user clicks outside the program's windows.
  SetForegroundWindow(handle);
  const int chosen = static_cast<int>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x,
      at.y, 0, handle, nullptr));
  DestroyMenu(menu);
  return chosen - 1;
}

void Win32Backend::StartTimers(Window& window) {
  for (const auto& control : window.Controls()) {
    if (auto* timer = dynamic_cast<Timer*>(control.get()); timer && timer->Running()) {
      TimerChanged(*timer);
    }
  }
}

// Drops any system timer the model has, then arms a new one if it is running. A changed interval
// therefore starts counting afresh.
void Win32Backend::TimerChanged(Timer& timer) {
  HWND handle = HandleOf(timer.OwnerWindow());
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second == &timer) {
      if (handle) KillTimer(handle, it->first);
      timers_.erase(it);
      break;
    }
  }
  if (!handle || !timer.Running()) return;
  // Each start takes a new id. KillTimer does not remove a WM_TIMER already queued, and one that
  // carries the old id finds no entry in timers_, so it cannot tick the restarted timer early.
  const UINT_PTR id = nextTimerId_++;
  timers_[id] = &timer;
  SetTimer(handle, id, static_cast<UINT>(timer.Interval()), nullptr);
}

void Win32Backend::FocusChanged(Control* focused) {
  if (!focused) return;
  if (HWND handle = HandleOf(*focused)) SetFocus(handle);
}

void Win32Backend::EndProcess(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

LRESULT CALLBACK Win32Backend::WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  Window* window = WindowOf(handle);
  // Covers messages that come before WM_NCCREATE has stored the model, and those that come after
  // the model has closed.
  if (!window || !window->IsOpen()) return DefWindowProcW(handle, message, wParam, lParam);
  auto& backend = static_cast<Win32Backend&>(window->GetUi().GetBackend());
  return Guarded(
      [&] { return backend.HandleWindowMessage(*window, handle, message, wParam, lParam); });
}

LRESULT Win32Backend::HandleWindowMessage(Window& window, HWND handle, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  NativeWindow* native = NativeOf(window);
  // A return ends the message here; a break, or a peer that answers nullopt, leads to
  // DefWindowProcW at the end.
  switch (message) {
    case WM_COMMAND:
      if (NativeControl* peer = PeerOfHandle(reinterpret_cast<HWND>(lParam))) {
        if (auto result = peer->OnCommand(HIWORD(wParam))) return *result;
      }
      break;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (NativeControl* peer = PeerOfHandle(header.hwndFrom)) {
        // The peer's value is the answer to the control. EditPeer returns TRUE to UDN_DELTAPOS,
        // which keeps the spinner's own position from moving.
        if (auto result = peer->OnNotify(header)) return *result;
      }
      break;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (NativeControl* peer = PeerOfHandle(reinterpret_cast<HWND>(lParam))) {
        peer->OnScroll();
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (Control* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
        return reinterpret_cast<LRESULT>(
            ControlColours(window, *control, message, reinterpret_cast<HDC>(wParam)));
      }
      break;
    case WM_ERASEBKGND:
      // The paint covers every pixel from its own buffer; see WindowSurface::Erase.
      if (native) native->Surface().Erase(reinterpret_cast<HDC>(wParam));
      // Nonzero tells the system that the background needs no more erasing.
      return 1;
    case WM_PAINT:
      if (native) {
        native->Surface().Paint();
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_CAPTURECHANGED:
      if (native && native->Surface().OnMouse(message, lParam)) return 0;
      break;
    case WM_TIMER:
      if (auto found = timers_.find(wParam); found != timers_.end()) {
        // The tick may stop or restart the timer and so erase this entry; the iterator must not be
        // used afterwards.
        found->second->Tick();
        return 0;
      }
      break;
    case WM_SIZE:
      // The model gets the outer rectangle, not the client size in lParam. A minimised window is
      // skipped, so the model keeps its last real size.
      if (wParam != SIZE_MINIMIZED) window.UserResized(OuterRect(handle), wParam == SIZE_MAXIMIZED);
      return 0;
    case WM_MOVE:
      window.UserResized(OuterRect(handle), IsZoomed(handle) != FALSE);
      return 0;
    case WM_CLOSE:
      // DefWindowProcW would destroy the window on WM_CLOSE; returning 0 leaves that decision to
      // the model.
      window.UserCloseRequested();
      return 0;
    case WM_ACTIVATE:
      // Active again, the window gives the keyboard back to the control that had it.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        window.GetUi().WindowActivated(window);
        Control* resumed = window.FocusOnActivation();
        if (HWND target = resumed ? HandleOf(*resumed) : nullptr) {
          SetFocus(target);
          // Skips DefWindowProcW, which would give the keyboard to the window itself; the
          // resulting WM_SETFOCUS would clear the model's focus again.
          return 0;
        }
      }
      break;
    case WM_SETFOCUS:
      // The window itself holds the keyboard: no control of the program does.
      window.GetUi().MoveFocus(nullptr, FocusSource::User);
      window.GetUi().WindowActivated(window);
      return 0;
    case WM_COPYDATA:
      return AnswerQuestion(*this, window, reinterpret_cast<HWND>(wParam),
                            *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

NativeControl* Win32Backend::PeerOfHandle(HWND handle) {
  Control* control = ControlOf(handle);
  return control ? PeerOf(*control) : nullptr;
}

// Sets the text and background colours in dc and returns the brush for the rest of the background.
// The caller does not own the brush: it is the system's or comes from gdi_.
HBRUSH Win32Backend::ControlColours(const Window& window, const Control& control, UINT message,
                                    HDC dc) {
  if (control.TextColour() != kDefaultColour && control.TextColour() != kNoColour) {
    SetTextColor(dc, control.TextColour());
  }
  // Read-only edits paint as STATIC; other statics (labels, radio buttons, sliders) sit on
  // the window's background unless they have their own.
  const bool readOnlyEdit = message == WM_CTLCOLORSTATIC && control.Kind() == ControlKind::EditBox;
  Colour back = control.BackColour();
  if (back == kDefaultColour && !readOnlyEdit && message == WM_CTLCOLORSTATIC) {
    back = window.Style().background;
  }
  if (back == kDefaultColour || back == kNoColour) {
    // A writable edit with no colour of its own gets COLOR_WINDOW, and a read-only one
    // COLOR_BTNFACE. A label gets COLOR_BTNFACE only if the window's background is unset too.
    const int system = readOnlyEdit || message != WM_CTLCOLOREDIT ? COLOR_BTNFACE : COLOR_WINDOW;
    SetBkColor(dc, GetSysColor(system));
    return GetSysColorBrush(system);
  }
  // The colour behind the characters must match the brush, or the text would stand in boxes of
  // another colour.
  SetBkColor(dc, back);
  return gdi_.BrushFor(back);
}

}  // namespace tk::win32
