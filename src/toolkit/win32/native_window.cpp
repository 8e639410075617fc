// Top-level windows of model windows, and the choice of peer for each kind of control.
#include "toolkit/win32/native_window.h"

#include "platform/text.h"
#include "toolkit/data_grid.h"
#include "toolkit/win32/choice_peers.h"
#include "toolkit/win32/control_geometry.h"
#include "toolkit/win32/grid_window.h"
#include "toolkit/win32/list_view_peer.h"
#include "toolkit/win32/page_view_peer.h"
#include "toolkit/win32/progress_peer.h"
#include "toolkit/win32/setting_peers.h"
#include "toolkit/win32/standard_peers.h"
#include "toolkit/win32/tab_peer.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/win32/windowless_peers.h"

namespace tk::win32 {

DWORD FrameStyle(const WindowStyle& style) {
  // Child windows are never painted over by the windowless surface below them.
  DWORD bits = WS_CAPTION | WS_CLIPCHILDREN;
  // The caption's buttons need WS_SYSMENU to appear, so asking for any one of them brings the
  // system menu along: a style with only minimiseBox gets WS_SYSMENU and WS_MINIMIZEBOX.
  if (style.closeBox || style.minimiseBox || style.maximiseBox) bits |= WS_SYSMENU;
  if (style.minimiseBox) bits |= WS_MINIMIZEBOX;
  if (style.maximiseBox) bits |= WS_MAXIMIZEBOX;
  // WS_CAPTION already contains WS_BORDER, so the second branch adds nothing new; what sets the
  // two apart is the sizing frame, which lets the user drag the edges.
  bits |= style.border == BorderStyle::Sizeable ? WS_THICKFRAME : WS_BORDER;
  return bits;
}

DWORD FrameExStyle(const WindowStyle& style) {
  DWORD bits = WS_EX_CONTROLPARENT;
  // WS_EX_APPWINDOW puts the window on the taskbar even when it has an owner, which would
  // otherwise keep it off.
  if (style.inTaskbar) bits |= WS_EX_APPWINDOW;
  if (style.border == BorderStyle::Fixed) bits |= WS_EX_DLGMODALFRAME;
  return bits;
}

// The handle comes in already created, and this object takes it over: the destructor destroys it.
// The surface is built from the same handle, so both refer to one window for their whole life.
NativeWindow::NativeWindow(Win32Backend& backend, Window& window, HWND handle)
    : backend_(backend),
      window_(window),
      handle_(handle),
      surface_(backend.Gdi(), window, handle) {}

NativeWindow::~NativeWindow() {
  // The window may already be gone, which IsWindow tells. DestroyWindow takes the child windows
  // with it, and the peers of those controls check for that in their own destructors. Members are
  // destroyed after this body, so surface_ still exists while the window's last messages are
  // handled.
  if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
}

void NativeWindow::Sync(Property changed) {
  switch (changed) {
    case Property::Caption:
      SetWindowTextW(handle_, platform::Widen(window_.Caption()).c_str());
      break;
    case Property::Geometry: {
      const Rect& g = window_.Geometry();
      // SetWindowPos takes the outer size, so the model's width and height include the frame and
      // caption. Order and activation are left as they are.
      SetWindowPos(handle_, nullptr, g.left, g.top, g.width, g.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case Property::ZOrder:
      // A change of order concerns both sorts of control: child windows are restacked by the
      // system, while windowless ones change places only by being painted again.
      StackChildWindows();
      surface_.InvalidateAll();
      break;
    default:
      // Any other property reaches only the painted surface here, which is redrawn whole.
      surface_.InvalidateAll();
      break;
  }
}

void NativeWindow::StackChildWindows() {
  // Each peer goes to the very top in turn, so the last one raised ends highest: raising A, B,
  // then C leaves C above B above A. Windowless peers inherit an empty RaiseWindows and are passed
  // over, since their order comes from painting.
  for (Control* control : StackingOrder(window_)) {
    if (auto* peer = Win32Backend::PeerOf(*control)) peer->RaiseWindows();
  }
}

std::unique_ptr<NativeControl> NativeWindow::MakePeer(Control& control) {
  // Kind() alone decides the type, and the static_casts below are not checked at run time, so a
  // control must report a kind that matches its real class. Peers with a child window receive
  // handle_ as the parent, while windowless ones receive surface_, on which they are painted. The
  // caller owns the result.
  switch (control.Kind()) {
    case ControlKind::Label:
      return std::make_unique<LabelPeer>(backend_, static_cast<Label&>(control), handle_);
    case ControlKind::EditBox:
      return std::make_unique<EditPeer>(backend_, static_cast<EditBox&>(control), handle_);
    case ControlKind::BrowseEdit:
      return std::make_unique<BrowseEditPeer>(backend_, static_cast<BrowseEdit&>(control), handle_);
    case ControlKind::Button:
      return std::make_unique<ButtonPeer>(backend_, static_cast<Button&>(control), handle_);
    case ControlKind::Timer:
      return std::make_unique<InertPeer>(control);
    case ControlKind::TransparentLabel:
      return std::make_unique<TransparentLabelPeer>(surface_,
                                                    static_cast<TransparentLabel&>(control));
    case ControlKind::PictureButton:
      return std::make_unique<PictureButtonPeer>(surface_, static_cast<PictureButton&>(control));
    case ControlKind::ShapeBox:
      return std::make_unique<ShapeBoxPeer>(surface_, static_cast<ShapeBox&>(control));
    case ControlKind::PictureBox:
    // Both kinds share one peer, which works only because an AnimationBox can be treated as a
    // PictureBox; FontBox and ComboBox are paired in the same way below.
    case ControlKind::AnimationBox:
      return std::make_unique<PictureBoxPeer>(surface_, static_cast<PictureBox&>(control));
    case ControlKind::GroupBox:
      return std::make_unique<GroupBoxPeer>(surface_, static_cast<GroupBox&>(control));
    case ControlKind::Slider:
      return std::make_unique<SliderPeer>(backend_, static_cast<Slider&>(control), handle_);
    case ControlKind::RadioButton:
      return std::make_unique<RadioPeer>(backend_, static_cast<RadioButton&>(control), handle_);
    case ControlKind::ComboBox:
    case ControlKind::FontBox:
      return std::make_unique<ComboPeer>(backend_, static_cast<ComboBox&>(control), handle_);
    case ControlKind::DataGrid:
      return std::make_unique<GridPeer>(backend_, static_cast<DataGrid&>(control), handle_);
    case ControlKind::TabControl:
      return std::make_unique<TabControlPeer>(backend_, static_cast<TabControl&>(control), handle_);
    // The pages are windowless although the tab control has a window of its own, so controls on a
    // page are still children of the top-level window.
    case ControlKind::TabPage:
      return std::make_unique<TabPagePeer>(surface_, static_cast<TabPage&>(control));
    case ControlKind::ListView:
      return std::make_unique<ListViewPeer>(backend_, static_cast<ListView&>(control), handle_);
    case ControlKind::ProgressBar:
      return std::make_unique<ProgressPeer>(backend_, static_cast<ProgressBar&>(control), handle_);
    case ControlKind::PageView:
      return std::make_unique<PageViewPeer>(backend_, static_cast<PageView&>(control), handle_);
    case ControlKind::CheckBox:
      return std::make_unique<CheckPeer>(backend_, static_cast<CheckBox&>(control), handle_);
    case ControlKind::ColourPicker:
      return std::make_unique<ColourPickerPeer>(backend_, static_cast<ColourPicker&>(control),
                                                handle_);
    case ControlKind::MemoBox:
      return std::make_unique<MemoPeer>(backend_, static_cast<MemoBox&>(control), handle_);
    default:
      break;
  }
  // A kind without a case gets a peer that ignores every change, so the caller never receives
  // null. A new kind therefore stays invisible, without any error, until it is given a case above.
  return std::make_unique<InertPeer>(control);
}

}  // namespace tk::win32
