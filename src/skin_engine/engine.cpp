// The skin engine: a DLL of its own, without C runtime, that gives every window of the thread
// that attaches a skin the skin's look. A thread hook subclasses each window as it is made;
// the windows already open are subclassed when the skin is attached. Frames get a painted
// caption and frame; windows and dialogs their background and control colours where they
// would show the platform's defaults (colours that the program chose itself stay); push
// buttons are drawn by their parent.
#include "skin_engine/engine.h"

#include <commctrl.h>

namespace skin {

// The state shared by all windows: skin, drawing objects, hook, thread, probe and window count.
// What belongs to a single window (its kind and its hot, pressed or active flags) travels as the
// reference data of its subclass instead.
Engine g_engine;

namespace {

// The procedure and this id together identify the subclass, so reading, changing and removing it
// must all pass the same pair.
constexpr UINT_PTR kSubclassId = 0x50445348;  // 'PDSH'
constexpr wchar_t kSkinProperty[] = L"PrizeDrawSkin";
// Messages with which a themed Windows draws the caption and frame outside WM_NCPAINT. HandleFrame
// swallows both, or the platform's caption would appear over the skin's.
constexpr UINT kNcUahDrawCaption = 0x00AE;
constexpr UINT kNcUahDrawFrame = 0x00AF;
constexpr UINT kEngineVersion = 0x00010000;

LRESULT CALLBACK SkinProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

bool SameName(const wchar_t* a, const wchar_t* b) { return lstrcmpiW(a, b) == 0; }

// Also the way to read a window's state, which is filled in when the answer is true.
bool Subclassed(HWND window, DWORD_PTR* state) {
  return GetWindowSubclass(window, SkinProc, kSubclassId, state) != FALSE;
}

// Setting a subclass again with the same procedure and id replaces its reference data and adds no
// second one, so this is how a subclassed window changes state.
void SetState(HWND window, DWORD_PTR state) {
  SetWindowSubclass(window, SkinProc, kSubclassId, state);
}

// The standard controls that need nothing of their own: their parents colour them.
bool PlainControl(const wchar_t* name) {
  static const wchar_t* const kPlain[] = {
      L"Static",          L"ComboBox",          L"ComboBoxEx32",
      L"ScrollBar",       L"SysTabControl32",   L"SysHeader32",
      L"msctls_updown32", L"msctls_trackbar32", L"msctls_progress32",
      L"SysTreeView32",   L"RichEdit20W",       L"SysLink"};
  for (const wchar_t* plain : kPlain) {
    if (SameName(name, plain)) return true;
  }
  return false;
}

// Windows that the engine never touches: menus, tool tips, IME windows, list parts of combos.
bool Foreign(const wchar_t* name) {
  static const wchar_t* const kForeign[] = {L"#32768",    L"#32769",      L"tooltips_class32",
                                            L"IME",       L"MSCTFIME UI", L"ComboLBox",
                                            L"SysShadow", L"Message"};
  for (const wchar_t* foreign : kForeign) {
    if (SameName(name, foreign)) return true;
  }
  return false;
}

// Decides by class name first and by style second. The order matters: the standard controls must
// be sorted out before the end, where every class not named above counts as a container.
WindowKind Classify(HWND window) {
  wchar_t name[64];
  if (GetClassNameW(window, name, 64) <= 0 || Foreign(name)) return kNoKind;
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  if (SameName(name, L"Button")) {
    const LONG type = style & BS_TYPEMASK;
    // Check boxes, radio buttons, group boxes and buttons that the program draws itself have other
    // types and stay as they are.
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ? kPushButtonWindow : kNoKind;
  }
  if (SameName(name, L"Edit") || SameName(name, L"ListBox") || SameName(name, L"SysListView32")) {
    // The skin replaces nothing but the sunken edge of these controls, so one without that edge
    // needs no subclass.
    return (exStyle & WS_EX_CLIENTEDGE) ? kBorderedWindow : kNoKind;
  }
  if (PlainControl(name)) return kNoKind;
  if (!(style & WS_CHILD)) {
    if (GetParent(window) == HWND_MESSAGE) return kNoKind;
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. The comparison with the whole
    // mask keeps a popup that has just a border from counting as a frame.
    return (style & WS_CAPTION) == WS_CAPTION ? kFrameWindow : kContainerWindow;
  }
  return kContainerWindow;
}

// On systems whose window manager composes frames itself, lets the window paint its own.
void LetWindowPaintItsFrame(HWND window) {
  using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
  // Looked up once and kept. `looked` is set even when the search fails, so a system without
  // dwmapi.dll is not searched again for each frame, and the function then does nothing.
  static SetAttribute set = nullptr;
  static bool looked = false;
  if (!looked) {
    looked = true;
    HMODULE dwm = GetModuleHandleW(L"dwmapi.dll");
    if (!dwm) dwm = LoadLibraryW(L"dwmapi.dll");
    if (dwm)
      set = reinterpret_cast<SetAttribute>(
          reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
  }
  if (set) {
    const DWORD disabled = 1;  // DWMNCRP_DISABLED for DWMWA_NCRENDERING_POLICY
    set(window, 2, &disabled, sizeof disabled);
  }
}

// Stores the skin's id on the window. An id of 0 is stored as 0xFF, because GetPropW returns null
// for a missing property and a stored 0 would look the same.
void MarkFrame(HWND window) {
  SetPropW(
      window, kSkinProperty,
      reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(g_engine.skin.id ? g_engine.skin.id : 0xFF)));
}

// Declared early because SkinPushButton and SkinWindow call each other. The calls climb from child
// to parent, so they end at the latest at a window without a parent.
bool SkinWindow(HWND window);

// A push button is only drawn by the skin when its parent is skinned to draw it.
bool SkinPushButton(HWND button) {
  HWND parent = GetParent(button);
  DWORD_PTR parentState = 0;
  if (!parent) return false;
  // While a dialog is being skinned its button may come first, so the parent is skinned on demand.
  // The second look is needed because SkinWindow may have refused it.
  if (!Subclassed(parent, &parentState)) SkinWindow(parent);
  if (!Subclassed(parent, &parentState)) return false;
  // These two kinds pass WM_DRAWITEM to HandleContainer. Under any other parent an owner-drawn
  // button would stay unpainted by the skin.
  if (KindOf(parentState) != kFrameWindow && KindOf(parentState) != kContainerWindow) return false;
  const LONG style = GetWindowLongW(button, GWL_STYLE);
  DWORD_PTR state = kPushButtonWindow;
  // BS_OWNERDRAW overwrites the button type in the style, so whether it was the default button has
  // to be remembered in the state.
  if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) state |= kDefault;
  if (!SetWindowSubclass(button, SkinProc, kSubclassId, state)) return false;
  // Changed after the subclass is in place: if subclassing fails, the button keeps its own type
  // and goes on drawing itself.
  SetWindowLongW(button, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
  return true;
}

// Returns whether the window carries the skin afterwards. It can be called repeatedly: a window
// that is already subclassed is not counted again, and a frame gets the id of the present skin.
bool SkinWindow(HWND window) {
  DWORD_PTR state = 0;
  if (Subclassed(window, &state)) {
    if (KindOf(state) == kFrameWindow) MarkFrame(window);
    return true;
  }
  const WindowKind kind = Classify(window);
  if (kind == kNoKind) return false;
  if (kind == kPushButtonWindow) {
    if (!SkinPushButton(window)) return false;
  } else {
    state = kind;
    // A window that is already active has had its WM_NCACTIVATE, so the flag has to be fetched
    // here or its caption would look inactive until the next change.
    if (kind == kFrameWindow && GetActiveWindow() == window) state |= kActive;
    if (!SetWindowSubclass(window, SkinProc, kSubclassId, state)) return false;
    if (kind == kFrameWindow) {
      MarkFrame(window);
      LetWindowPaintItsFrame(window);
    }
  }
  ++g_engine.windows;
  return true;
}

// Undoes SkinWindow for one window and does nothing to one without the skin. The state is read
// first because it goes away with the subclass, and the steps below depend on it.
void UnskinWindow(HWND window) {
  DWORD_PTR state = 0;
  if (!Subclassed(window, &state)) return;
  RemoveWindowSubclass(window, SkinProc, kSubclassId);
  if (g_engine.windows) --g_engine.windows;
  if (KindOf(state) == kFrameWindow) RemovePropW(window, kSkinProperty);
  if (KindOf(state) == kPushButtonWindow) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    // If the program has given the button another type in the meantime, that choice stays.
    if ((style & BS_TYPEMASK) == BS_OWNERDRAW) {
      const LONG type = (state & kDefault) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      SetWindowLongW(window, GWL_STYLE, (style & ~BS_TYPEMASK) | type);
    }
  }
}

BOOL CALLBACK SkinChild(HWND window, LPARAM) {
  SkinWindow(window);
  return TRUE;
}

// EnumChildWindows also visits the children of children, so one call covers the whole tree. TRUE
// keeps the enumeration going.
BOOL CALLBACK SkinTopLevel(HWND window, LPARAM) {
  SkinWindow(window);
  EnumChildWindows(window, SkinChild, 0);
  return TRUE;
}

BOOL CALLBACK UnskinChild(HWND window, LPARAM) {
  UnskinWindow(window);
  return TRUE;
}

// The reverse order of SkinTopLevel: the buttons get their own drawing back before their parent
// loses the subclass that draws them.
BOOL CALLBACK UnskinTopLevel(HWND window, LPARAM) {
  EnumChildWindows(window, UnskinChild, 0);
  UnskinWindow(window);
  return TRUE;
}

// The repaint happens as soon as the thread next looks at its messages, all in one go.
BOOL CALLBACK RepaintTopLevel(HWND window, LPARAM) {
  // A hidden window is left out, as it is painted anyway when it is shown.
  if (IsWindowVisible(window)) {
    // RDW_FRAME brings WM_NCPAINT for captions and edges, and RDW_ALLCHILDREN reaches the
    // controls.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  return TRUE;
}

// HCBT_CREATEWND arrives before the window's WM_NCCREATE, so the skin is in place before the
// window is first painted. The message-only windows are left out.
LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && g_engine.skinned) {
    const auto* creation = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    if (creation && creation->lpcs && creation->lpcs->hwndParent != HWND_MESSAGE) {
      SkinWindow(reinterpret_cast<HWND>(wParam));
    }
  }
  // The engine itself vetoes no window; the answer is that of the next hook.
  return CallNextHookEx(g_engine.hook, code, wParam, lParam);
}

// The brushes belong to the brush cache; only the font is the skin's own.
void DestroyResources(Resources& r) {
  if (r.captionFont) DeleteObject(r.captionFont);
  // Clearing the handles makes a second call harmless.
  r = Resources{};
}

// Expects the new skin in g_engine already. If the metrics cannot be read, the caption font stays
// null while the brushes are still set.
Resources MakeResources(const wchar_t* captionFace) {
  Resources r{};
  r.background = BrushFor(Colour(kBackground));
  r.edit = BrushFor(Colour(kEditBackground));
  r.readOnly = BrushFor(Colour(kReadOnlyBackground));
  NONCLIENTMETRICSW metrics{};
  // Built for Windows XP, the structure has the size every Windows since then accepts.
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
    LOGFONTW font = metrics.lfCaptionFont;
    font.lfWeight = FW_BOLD;
    if (captionFace && captionFace[0]) {
      // Copies up to the NUL or the end of the array. The line after the loop ends a name that
      // fills the array, so at most LF_FACESIZE - 1 characters count.
      for (int i = 0; i < LF_FACESIZE; ++i) {
        font.lfFaceName[i] = captionFace[i];
        if (!captionFace[i]) break;
      }
      font.lfFaceName[LF_FACESIZE - 1] = 0;
    }
    r.captionFont = CreateFontIndirectW(&font);
  }
  return r;
}

void MakeProbe() {
  // The probe does not depend on the skin, so a change of skin keeps the one already made.
  if (g_engine.probe) return;
  HDC screen = GetDC(nullptr);
  g_engine.probe = CreateCompatibleDC(screen);
  // Made to match the screen and not the memory DC: a new memory DC holds a monochrome bitmap, and
  // a bitmap matching that could not return the colour that EraseBackground compares.
  g_engine.probeBitmap = CreateCompatibleBitmap(screen, 1, 1);
  ReleaseDC(nullptr, screen);
  if (g_engine.probe && g_engine.probeBitmap) {
    // A set probeOld also tells EraseBackground that the probe is ready for use.
    g_engine.probeOld = SelectObject(g_engine.probe, g_engine.probeBitmap);
  }
}

void DestroyProbe() {
  // A bitmap cannot be deleted while it is selected into a DC, so the former one goes back first.
  if (g_engine.probe && g_engine.probeOld) SelectObject(g_engine.probe, g_engine.probeOld);
  if (g_engine.probeBitmap) DeleteObject(g_engine.probeBitmap);
  if (g_engine.probe) DeleteDC(g_engine.probe);
  g_engine.probe = nullptr;
  g_engine.probeBitmap = nullptr;
  g_engine.probeOld = nullptr;
}

// Removes the skin from every window, unhooks and releases the skin's objects.
void DetachAll() {
  RestoreProgramColours();
  // The hook goes before the windows are visited, so that none created from now on gets the skin.
  if (g_engine.hook) UnhookWindowsHookEx(g_engine.hook);
  g_engine.hook = nullptr;
  const bool wasSkinned = g_engine.skinned;
  // From here SkinProc passes messages straight on, so nothing is painted with the skin while the
  // windows are taken back one by one.
  g_engine.skinned = false;
  if (g_engine.thread) EnumThreadWindows(g_engine.thread, UnskinTopLevel, 0);
  if (wasSkinned && g_engine.thread) EnumThreadWindows(g_engine.thread, RepaintTopLevel, 0);
  // The font, brushes and probe go last, once the windows have been through UnskinTopLevel.
  DestroyResources(g_engine.resources);
  DestroyBrushes();
  DestroyProbe();
  g_engine.windows = 0;
}

// Colours the platform's defaults in the skin's, and leaves every other choice alone.
LRESULT SkinColours(UINT message, HDC dc, HWND control, LRESULT given) {
  // `given` is what the window's own handler answered. A brush other than the platform's default
  // shows that the program chose a colour, and that answer is returned untouched.
  const auto brush = reinterpret_cast<HBRUSH>(given);
  const bool isDefaultText = GetTextColor(dc) == GetSysColor(COLOR_WINDOWTEXT) ||
                             GetTextColor(dc) == GetSysColor(COLOR_BTNTEXT);
  if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
    // The engine's own brush is accepted too, so a control whose handler already returned it still
    // gets the matching text colours.
    if (brush != GetSysColorBrush(COLOR_WINDOW) && brush != g_engine.resources.edit) return given;
    // Text is drawn on the DC's background colour and the brush fills the rest. Unless both agree,
    // boxes show behind the letters.
    SetBkColor(dc, Colour(kEditBackground));
    if (isDefaultText) SetTextColor(dc, Colour(kEditText));
    return reinterpret_cast<LRESULT>(g_engine.resources.edit);
  }
  if (brush != GetSysColorBrush(COLOR_BTNFACE) && brush != g_engine.resources.background) {
    return given;
  }
  wchar_t name[16] = {};
  if (control) GetClassNameW(control, name, 16);
  // Read-only and disabled edits ask with WM_CTLCOLORSTATIC just as labels do, so the class name
  // has to tell them apart.
  if (message == WM_CTLCOLORSTATIC && SameName(name, L"Edit")) {
    SetBkColor(dc, Colour(kReadOnlyBackground));
    if (isDefaultText) SetTextColor(dc, Colour(kEditText));
    return reinterpret_cast<LRESULT>(g_engine.resources.readOnly);
  }
  SetBkColor(dc, Colour(kBackground));
  if (isDefaultText) SetTextColor(dc, Colour(kText));
  return reinterpret_cast<LRESULT>(g_engine.resources.background);
}

// Erases with the skin's background where the window would erase with the platform's face
// colour: it first erases into a 1x1 probe and looks at the colour it used.
LRESULT EraseBackground(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!g_engine.probe || !g_engine.probeOld)
    return DefSubclassProc(window, WM_ERASEBKGND, wParam, lParam);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Differs from the face colour in the lowest bit of each channel (0xF0F0F0 becomes 0xF1F1F1), so
  // a pixel that the window left alone cannot pass for the face colour.
  const COLORREF sentinel = face ^ 0x00010101;
  SetPixelV(g_engine.probe, 0, 0, sentinel);
  // The window's handler runs here with the probe's DC. When the pixel shows another colour it
  // runs once more below, this time on the real DC.
  DefSubclassProc(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(g_engine.probe), lParam);
  if (GetPixel(g_engine.probe, 0, 0) != face) {
    return DefSubclassProc(window, WM_ERASEBKGND, wParam, lParam);
  }
  RECT client;
  GetClientRect(window, &client);
  FillRect(reinterpret_cast<HDC>(wParam), &client, g_engine.resources.background);
  return 1;
}

// Like the other Handle functions it returns true when *result is the final answer; on false
// SkinProc goes on, in the end to the window's own procedure.
bool HandleContainer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      *result = SkinColours(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                            DefSubclassProc(window, message, wParam, lParam));
      return true;
    case WM_ERASEBKGND:
      *result = EraseBackground(window, wParam, lParam);
      return true;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      DWORD_PTR state = 0;
      // Draws the buttons that the engine itself made owner-drawn. One that the program draws has
      // no such subclass, and its message goes on to the program.
      if (item && item->CtlType == ODT_BUTTON && Subclassed(item->hwndItem, &state) &&
          KindOf(state) == kPushButtonWindow) {
        PaintPushButton(*item, state);
        *result = TRUE;
        return true;
      }
      return false;
    }
  }
  return false;
}

unsigned ButtonAt(HWND window, POINT screen) {
  RECT outer;
  RECT buttons[3];
  if (!GetWindowRect(window, &outer) || !CaptionButtons(window, buttons)) return kNoButton;
  // CaptionButtons measures from the window's top left corner: with the window at x 100, a screen
  // x of 350 becomes 250.
  const POINT at = {screen.x - outer.left, screen.y - outer.top};
  // The array holds the buttons in the order of their numbers from kClose, hence b - 1.
  for (unsigned b = kClose; b <= kMinimise; ++b) {
    if (PtInRect(&buttons[b - 1], at)) return b;
  }
  return kNoButton;
}

// Turns the answers that HandleFrame gives to WM_NCHITTEST back into button numbers, since later
// mouse messages carry the hit code in wParam.
unsigned ButtonOfHit(WPARAM hit) {
  switch (hit) {
    case HTCLOSE:
      return kClose;
    case HTMAXBUTTON:
      return kMaximise;
    case HTMINBUTTON:
      return kMinimise;
  }
  return kNoButton;
}

DWORD_PTR WithHot(DWORD_PTR state, unsigned hot) {
  return (state & ~(kButtonMask << kHotShift)) | (static_cast<DWORD_PTR>(hot) << kHotShift);
}

// Clears the old button and the over flag first, so kNoButton with false leaves no trace of a
// press.
DWORD_PTR WithPressed(DWORD_PTR state, unsigned pressed, bool over) {
  state = (state & ~(kButtonMask << kPressedShift) & ~kPressedOver) |
          (static_cast<DWORD_PTR>(pressed) << kPressedShift);
  return over ? state | kPressedOver : state;
}

// Paints when something changed and not on every mouse move, which would make the caption flicker.
// `before` must be the window's current state.
void Update(HWND window, DWORD_PTR before, DWORD_PTR after) {
  if (before == after) return;
  SetState(window, after);
  PaintFrame(window, after);
}

// Calls the window's own handler without letting the platform paint its caption meanwhile.
LRESULT WithoutPlatformCaption(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without WS_DLGFRAME the style no longer has a complete WS_CAPTION, so the platform sees no
  // caption to draw.
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  SetWindowLongW(window, GWL_STYLE, style & ~WS_DLGFRAME);
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  // The style is read again because the handler may have changed other bits; just WS_DLGFRAME is
  // restored from the earlier value.
  SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | (style & WS_DLGFRAME));
  return result;
}

bool HandleFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR state,
                 LRESULT* result) {
  switch (message) {
    case WM_NCPAINT:
      // A minimised window is left to the platform.
      if (IsIconic(window)) return false;
      PaintFrame(window, state);
      *result = 0;
      return true;
    case WM_NCACTIVATE: {
      // -1: the platform keeps its bookkeeping but paints nothing.
      *result = DefSubclassProc(window, message, wParam, static_cast<LPARAM>(-1));
      const DWORD_PTR after = wParam ? state | kActive : state & ~kActive;
      // Stored as well as painted, so that later repaints show the same activation.
      SetState(window, after);
      if (!IsIconic(window)) PaintFrameAs(window, after);
      return true;
    }
    case WM_SETTEXT:
    case WM_SETICON:
      *result = WithoutPlatformCaption(window, message, wParam, lParam);
      // The platform's drawing was held back, so the new text or icon shows only through this
      // repaint.
      if (IsWindowVisible(window) && !IsIconic(window)) PaintFrame(window, state);
      return true;
    case kNcUahDrawCaption:
    case kNcUahDrawFrame:
      *result = 0;
      return true;
    case WM_NCHITTEST: {
      const LRESULT hit = DefSubclassProc(window, message, wParam, lParam);
      *result = hit;
      // Resize borders and the client area keep the window's answer. Hits in the caption are
      // worked out anew, since the skin's buttons need not lie where the platform's do; the rest
      // of the caption becomes HTCAPTION and drags the window.
      if (hit == HTCAPTION || hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON ||
          hit == HTSYSMENU || hit == HTHELP) {
        // Screen coordinates are signed. On a monitor left of the main one x may be -100, which
        // LOWORD alone would give as 65436.
        const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const unsigned b = ButtonAt(window, at);
        *result = b == kClose      ? HTCLOSE
                  : b == kMaximise ? HTMAXBUTTON
                  : b == kMinimise ? HTMINBUTTON
                                   : HTCAPTION;
      }
      return true;
    }
    case WM_NCMOUSEMOVE: {
      const unsigned hot = ButtonOfHit(wParam);
      if (hot != HotOf(state)) {
        Update(window, state, WithHot(state, hot));
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE | TME_NONCLIENT, window, 0};
        // A tracking request ends with its WM_NCMOUSELEAVE, so it is made anew when the mouse
        // reaches a button. Without it the button would stay lit after the mouse has left the
        // window.
        if (hot) TrackMouseEvent(&track);
      }
      return false;
    }
    case WM_NCMOUSELEAVE:
      Update(window, state, WithHot(state, kNoButton));
      return false;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      const unsigned b = ButtonOfHit(wParam);
      // A press elsewhere on the frame stays with the platform, which moves and resizes the
      // window.
      if (b == kNoButton) return false;
      const LONG style = GetWindowLongW(window, GWL_STYLE);
      // A button whose style bit is missing swallows the click, so nothing happens on it.
      if ((b == kMaximise && !(style & WS_MAXIMIZEBOX)) ||
          (b == kMinimise && !(style & WS_MINIMIZEBOX))) {
        *result = 0;
        return true;
      }
      // The platform's own handling would track the press itself, so it is not called. The capture
      // brings the following moves and the release here as client messages, even from outside the
      // window.
      SetCapture(window);
      Update(window, state, WithPressed(state, b, true));
      *result = 0;
      return true;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      const unsigned pressed = PressedOf(state);
      // Without a press begun on a caption button the message belongs to the window's client area.
      if (pressed == kNoButton) return false;
      POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ClientToScreen(window, &at);
      // Dragging off the button shows it released and dragging back shows it pressed again; other
      // buttons do not react meanwhile.
      const bool over = ButtonAt(window, at) == pressed;
      if (message == WM_MOUSEMOVE) {
        Update(window, state, WithPressed(state, pressed, over));
      } else {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that call then
        // finds no press left to cancel.
        Update(window, state, WithPressed(state, kNoButton, false));
        ReleaseCapture();
        if (over) {
          const WPARAM command = pressed == kClose      ? SC_CLOSE
                                 : pressed == kMinimise ? SC_MINIMIZE
                                 : IsZoomed(window)     ? SC_RESTORE
                                                        : SC_MAXIMIZE;
          // Posted and not sent, so this message is finished before the window closes or changes
          // its size.
          PostMessageW(window, WM_SYSCOMMAND, command, 0);
        }
      }
      *result = 0;
      return true;
    }
    case WM_CAPTURECHANGED:
      // Another window took the capture, so the press ends without a command.
      if (PressedOf(state) != kNoButton)
        Update(window, state, WithPressed(state, kNoButton, false));
      return false;
  }
  return false;
}

bool HandlePushButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR state,
                      LRESULT* result) {
  switch (message) {
    // Claims the erasing without doing any, which leaves the whole surface to the drawing in
    // WM_DRAWITEM and avoids flicker.
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    // Dialogs send this as the default button changes with the focus. Passed on as it is, it would
    // replace BS_OWNERDRAW and the button would draw itself again, so the type goes into kDefault
    // and the button receives BS_OWNERDRAW.
    case BM_SETSTYLE: {
      const bool isDefault = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      SetState(window, isDefault ? state | kDefault : state & ~kDefault);
      *result = DefSubclassProc(window, message, (wParam & ~BS_TYPEMASK) | BS_OWNERDRAW, lParam);
      InvalidateRect(window, nullptr, FALSE);
      return true;
    }
    case WM_GETDLGCODE: {
      // An owner-drawn button does not report itself as a default or ordinary push button. Dialogs
      // rely on these codes for the Enter key, so they are supplied from kDefault.
      const LRESULT code = DefSubclassProc(window, message, wParam, lParam);
      *result = (code & ~(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) | DLGC_BUTTON |
                ((state & kDefault) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
      return true;
    }
    case WM_MOUSEMOVE:
      // kHover also records that a leave message has been requested, so further moves ask for
      // nothing until WM_MOUSELEAVE clears it.
      if (!(state & kHover)) {
        SetState(window, state | kHover);
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        InvalidateRect(window, nullptr, FALSE);
      }
      return false;
    case WM_MOUSELEAVE:
      SetState(window, state & ~kHover);
      InvalidateRect(window, nullptr, FALSE);
      return false;
    case WM_SETTEXT:
    case WM_ENABLE:
      *result = DefSubclassProc(window, message, wParam, lParam);
      // Comes after the default handling, so that the repaint finds the new text or enabled state.
      InvalidateRect(window, nullptr, FALSE);
      return true;
  }
  return false;
}

bool HandleBordered(HWND window, UINT message, WPARAM wParam, LRESULT* result) {
  if (message != WM_NCPAINT) return false;
  RECT outer;
  RECT inner;
  GetWindowRect(window, &outer);
  GetClientRect(window, &inner);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  // Measured at the left and used on all four sides: a window from 100 to 300 with its client area
  // starting at 102 has a border of 2, and the inside runs from 102 to 298.
  const int border = origin.x - outer.left;
  // The control paints what lies inside its edge (scroll bars); the skin paints the edge.
  HRGN inside = CreateRectRgn(outer.left + border, outer.top + border, outer.right - border,
                              outer.bottom - border);
  // A wParam of 1 means the whole frame; otherwise it is a region in screen coordinates, and the
  // control should paint no more than the part of it inside the edge.
  if (inside && wParam != 1) CombineRgn(inside, inside, reinterpret_cast<HRGN>(wParam), RGN_AND);
  DefSubclassProc(window, WM_NCPAINT, reinterpret_cast<WPARAM>(inside), 0);
  if (inside) DeleteObject(inside);
  PaintBorderedEdge(window);
  *result = 0;
  return true;
}

LRESULT CALLBACK SkinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR state) {
  if (message == WM_NCDESTROY) {
    // The last message of a window: the count and the frame's property are put in order while the
    // handle is still valid.
    UnskinWindow(window);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  if (!g_engine.skinned) return DefSubclassProc(window, message, wParam, lParam);
  LRESULT result = 0;
  switch (KindOf(state)) {
    case kFrameWindow:
      // A frame is a container as well, so whatever the caption code leaves unanswered gets a
      // second chance with the background and control colours.
      if (HandleFrame(window, message, wParam, lParam, state, &result)) return result;
      if (HandleContainer(window, message, wParam, lParam, &result)) return result;
      break;
    case kContainerWindow:
      if (HandleContainer(window, message, wParam, lParam, &result)) return result;
      break;
    case kPushButtonWindow:
      if (HandlePushButton(window, message, wParam, lParam, state, &result)) return result;
      break;
    case kBorderedWindow:
      if (HandleBordered(window, message, wParam, &result)) return result;
      break;
    case kNoKind:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// The text argument names the caption font's face (GBK); empty: the system's caption font.
void FaceFromText(const char* text, wchar_t* face) {
  face[0] = 0;
  if (text && text[0]) {
    // The code page is fixed, so the name reads the same whatever the system uses. A name that is
    // too long or cannot be converted gives 0 and falls back to the system's caption font.
    const int n = MultiByteToWideChar(936, 0, text, -1, face, LF_FACESIZE);
    if (n <= 0) face[0] = 0;
    face[LF_FACESIZE - 1] = 0;
  }
}

}  // namespace

// One brush for each colour, owned by the cache, so callers must not delete it. Equal colours give
// the same handle, which SkinColours relies on when it compares brushes. Null when the cache is
// full or the brush cannot be made.
HBRUSH BrushFor(COLORREF colour) {
  for (unsigned i = 0; i < g_engine.brushCount; ++i) {
    if (g_engine.brushes[i].colour == colour) return g_engine.brushes[i].brush;
  }
  if (g_engine.brushCount >= sizeof g_engine.brushes / sizeof g_engine.brushes[0]) return nullptr;
  HBRUSH brush = CreateSolidBrush(colour);
  if (brush) g_engine.brushes[g_engine.brushCount++] = {colour, brush};
  return brush;
}

void DestroyBrushes() {
  while (g_engine.brushCount) DeleteObject(g_engine.brushes[--g_engine.brushCount].brush);
}

}  // namespace skin

using skin::g_engine;

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  // The hook and the subclasses point into this DLL, so they have to go before its code is
  // unloaded.
  if (reason == DLL_PROCESS_DETACH) skin::DetachAll();
  return TRUE;
}

// Gives the windows of the calling thread, open and to come, the look of the skin file at
// `skinFile`. The text names the caption font (empty: the system's); the first integer, when
// 1 to 100, is the strength of the caption's gloss in percent; the other integers are
// reserved. Returns 1 when the skin was applied, 0 when the file was refused (the current
// look then stays).
__declspec(dllexport) unsigned WINAPI
    AttachSkinResource(const unsigned char* skinFile, const char* text, unsigned gloss, unsigned,
                       unsigned, unsigned, unsigned, unsigned, unsigned, unsigned) {
  skin::Skin next;
  // Read into a local copy, so a refused file leaves the current skin untouched.
  if (!skin::ReadSkin(skinFile, &next)) return 0;
  if (gloss >= 1 && gloss <= 100) next.glossPercent = static_cast<skin::u8>(gloss);
  // The engine serves one thread, the first that attached a skin; it stays bound to it after
  // DetachSkin, and calls from others return 0.
  if (g_engine.thread && g_engine.thread != GetCurrentThreadId()) return 0;
  g_engine.thread = GetCurrentThreadId();
  wchar_t face[LF_FACESIZE];
  skin::FaceFromText(text, face);
  // Held until the windows have been told to repaint, so the former font is not deleted while it
  // is still the current one.
  skin::Resources old = g_engine.resources;
  g_engine.skin = next;
  // Needs g_engine.skin to be the new skin already, hence the order of these lines.
  g_engine.resources = skin::MakeResources(face);
  skin::MakeProbe();
  // Must be set before the hook and the enumeration, as both CreationHook and SkinProc do nothing
  // of their own without it.
  g_engine.skinned = true;
  skin::RedirectProgramColours();
  // Changing the skin keeps the hook; a second one would handle each new window twice.
  if (!g_engine.hook) {
    g_engine.hook = SetWindowsHookExW(WH_CBT, skin::CreationHook, nullptr, g_engine.thread);
  }
  EnumThreadWindows(g_engine.thread, skin::SkinTopLevel, 0);
  EnumThreadWindows(g_engine.thread, skin::RepaintTopLevel, 0);
  skin::DestroyResources(old);
  return 1;
}

// Gives every window back the platform's look and stops skinning new ones.
__declspec(dllexport) void WINAPI DetachSkin() { skin::DetachAll(); }

// The name of the current skin into the buffer (at most `capacity` characters with the NUL);
// its length, 0 when no skin is attached.
__declspec(dllexport) int WINAPI GetSkinName(wchar_t* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  int n = 0;
  if (g_engine.skinned) {
    // Leaves room for the NUL: a capacity of 5 and the name "Autumn" give "Autu" and 4. With no
    // skin attached the buffer receives an empty text.
    while (n < capacity - 1 && g_engine.skin.name[n]) {
      buffer[n] = g_engine.skin.name[n];
      ++n;
    }
  }
  buffer[n] = 0;
  return n;
}

// How many windows the skin is drawing now.
__declspec(dllexport) unsigned WINAPI GetSkinnedWindowCount() { return g_engine.windows; }

__declspec(dllexport) unsigned WINAPI GetSkinEngineVersion() { return skin::kEngineVersion; }

}  // extern "C"
