// The skin engine's shared state and the parts that paint: one skin at a time for all the
// windows of the thread that attached it.
#pragma once

#include <windows.h>

#include "skin_engine/skin_file.h"

namespace skin {

// What a skinned window is, kept in the low bits of its subclass data; the rest are its state.
enum WindowKind : DWORD_PTR {
  kNoKind = 0,
  kFrameWindow = 1,       // a top-level window with a caption: frame, caption, background, colours
  kContainerWindow = 2,   // any other window that holds controls: background and colours
  kPushButtonWindow = 3,  // a push button, drawn by its parent in the skin
  kBorderedWindow = 4,    // an edit, list box or list view with a sunken edge
};
inline constexpr DWORD_PTR kKindMask = 0x0F;
inline constexpr DWORD_PTR kActive = 0x10;     // frame: caption drawn active
inline constexpr DWORD_PTR kHotShift = 5;      // frame: caption button under the mouse
inline constexpr DWORD_PTR kPressedShift = 8;  // frame: caption button held down
inline constexpr DWORD_PTR kButtonMask = 0x07;
inline constexpr DWORD_PTR kPressedOver = 0x800;  // frame: the mouse is over the held button
inline constexpr DWORD_PTR kDefault = 0x1000;     // push button: the default button
inline constexpr DWORD_PTR kHover = 0x2000;       // push button: the mouse is over it

// Caption buttons, 1-based as stored in the state bits.
enum CaptionButton : unsigned { kNoButton = 0, kClose = 1, kMaximise = 2, kMinimise = 3 };

inline WindowKind KindOf(DWORD_PTR state) { return static_cast<WindowKind>(state & kKindMask); }
inline unsigned HotOf(DWORD_PTR state) { return (state >> kHotShift) & kButtonMask; }
inline unsigned PressedOf(DWORD_PTR state) { return (state >> kPressedShift) & kButtonMask; }

// The GDI objects made from the current skin.
struct Resources {
  HBRUSH background;
  HBRUSH edit;
  HBRUSH readOnly;
  HFONT captionFont;
};

struct CachedBrush {
  COLORREF colour;
  HBRUSH brush;
};

struct Engine {
  bool skinned;
  Skin skin;
  Resources resources;
  HHOOK hook;
  DWORD thread;
  unsigned windows;  // windows subclassed now
  HDC probe;         // a 1x1 memory DC that tells what colour a window erases with
  HBITMAP probeBitmap;
  HGDIOBJ probeOld;
  CachedBrush brushes[64];
  unsigned brushCount;
};

extern Engine g_engine;

inline COLORREF Colour(SkinColour which) { return g_engine.skin.colours[which]; }

// A solid brush of a colour, kept until the skin is detached (the program may still hold a
// brush it was given while another skin was attached); nullptr when none can be had.
HBRUSH BrushFor(COLORREF colour);
void DestroyBrushes();

// The program's own calls for system colours answer with the skin's (system_colours.cpp).
void RedirectProgramColours();
void RestoreProgramColours();

// Painting (paint.cpp).
void FillSolid(HDC dc, const RECT& r, COLORREF colour);
// Paints the whole non-client area of a frame window as its state says.
void PaintFrame(HWND window, DWORD_PTR state);
// The same, active or not exactly as the state says.
void PaintFrameAs(HWND window, DWORD_PTR state);
// The caption buttons that the frame shows, in window coordinates; false when it has no
// caption to draw. Index kClose - 1 etc.; an empty rectangle for a button not shown.
bool CaptionButtons(HWND window, RECT buttons[3]);
// Paints an owner-drawn push button.
void PaintPushButton(const DRAWITEMSTRUCT& item, DWORD_PTR state);
// Paints the edge of a bordered control, outside what the control paints itself.
void PaintBorderedEdge(HWND window);

}  // namespace skin
