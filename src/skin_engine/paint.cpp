// How the skin engine draws: frames and captions, caption buttons, push buttons and the edges
// of edit controls. Every composite is drawn into a memory bitmap and copied in one go, so
// that no pixel is painted twice on the screen.
#include "skin_engine/engine.h"

namespace skin {

namespace {

// Moves each 8-bit channel weightOfB/total of the way from a to b, rounding down: 0xC0 and 0x80 at
// 1 of 2 give 0xA0. The total must not be 0, and a weight outside 0 to total would spill into the
// neighbouring channels.
COLORREF Mix(COLORREF a, COLORREF b, int weightOfB, int total) {
  auto channel = [&](int shift) {
    const int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return static_cast<COLORREF>((x * (total - weightOfB) + y * weightOfB) / total) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

COLORREF Lighter(COLORREF c, int percent) { return Mix(c, RGB(255, 255, 255), percent, 100); }
COLORREF Darker(COLORREF c, int percent) { return Mix(c, RGB(0, 0, 0), percent, 100); }

void VerticalGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
  const int height = r.bottom - r.top;
  for (int y = 0; y < height; ++y) {
    RECT line = {r.left, r.top + y, r.right, r.top + y + 1};
    // Dividing by height - 1 makes the last row exactly the bottom colour: five rows use weights 0
    // to 4 of 4. A single row divides by 1 instead of 0 and shows the top colour.
    FillSolid(dc, line, Mix(top, bottom, y, height > 1 ? height - 1 : 1));
  }
}

void HorizontalGradient(HDC dc, const RECT& r, COLORREF left, COLORREF right) {
  const int width = r.right - r.left;
  for (int x = 0; x < width; ++x) {
    RECT column = {r.left + x, r.top, r.left + x + 1, r.bottom};
    FillSolid(dc, column, Mix(left, right, x, width > 1 ? width - 1 : 1));
  }
}

// LineTo leaves out its end point, so callers pass an end one pixel beyond the last one they want.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width) {
  HPEN pen = CreatePen(PS_SOLID, width, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  // A pen still selected into a DC cannot be deleted properly, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// GDI draws inside the right and bottom bounds: a rectangle 0 to 10 is outlined at 0 and 9. The
// null brush keeps what is already painted inside, and the radius is doubled because RoundRect
// takes the corner ellipse's full width and height.
void Outline(HDC dc, const RECT& r, COLORREF colour, int radius) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  if (radius > 0) {
    RoundRect(dc, r.left, r.top, r.right, r.bottom, 2 * radius, 2 * radius);
  } else {
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// A gradient clipped to a rounded rectangle, then its outline.
void RoundedFace(HDC dc, const RECT& r, int radius, COLORREF top, COLORREF bottom,
                 COLORREF border) {
  // A rounded region ends a pixel earlier at the right and bottom than the shape RoundRect draws
  // with the same numbers; the extra pixel makes the gradient reach under the outline.
  HRGN shape = radius > 0 ? CreateRoundRectRgn(r.left, r.top, r.right + 1, r.bottom + 1, 2 * radius,
                                               2 * radius)
                          : CreateRectRgn(r.left, r.top, r.right, r.bottom);
  // The DC keeps its own copy of the region, so the handle is still ours to delete. Clearing the
  // clip afterwards drops it altogether rather than restoring an earlier one; the callers pass
  // canvas DCs, which have none.
  SelectClipRgn(dc, shape);
  VerticalGradient(dc, r, top, bottom);
  SelectClipRgn(dc, nullptr);
  DeleteObject(shape);
  Outline(dc, r, border, radius);
}

// A memory bitmap of a size, to draw into and copy out.
class Canvas {
 public:
  // The bitmap is made compatible with the target, not with the new memory DC, which starts out
  // holding a monochrome bitmap. An empty size or a failed call leaves bitmap_ null, and callers
  // must ask Ready() before drawing.
  Canvas(HDC target, int width, int height) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(target);
    bitmap_ =
        dc_ && width > 0 && height > 0 ? CreateCompatibleBitmap(target, width, height) : nullptr;
    old_ = bitmap_ ? SelectObject(dc_, bitmap_) : nullptr;
  }
  // The order matters: the bitmap has to leave the DC before it is deleted. Each handle is tested
  // because construction may have stopped halfway.
  ~Canvas() {
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  // The canvas owns its handles; a copy would delete them a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Ready() const { return bitmap_ != nullptr; }
  HDC Dc() const { return dc_; }
  void CopyTo(HDC target, int x, int y) const {
    BitBlt(target, x, y, width_, height_, dc_, 0, 0, SRCCOPY);
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

struct FrameGeometry {
  int width, height;  // of the window
  RECT client;        // in window coordinates
  RECT caption;       // empty when none is drawn
};

// Converts the client area to window coordinates through the screen. A window 400 wide at (100,
// 100) whose client area starts at screen (108, 131) gets client.left 8, client.top 31 and the
// caption {8, 8, 392, 31}. The result is false when the window cannot be measured or has no size.
bool Geometry(HWND window, FrameGeometry* g) {
  RECT outer, inner;
  if (!GetWindowRect(window, &outer) || !GetClientRect(window, &inner)) return false;
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  g->width = outer.right - outer.left;
  g->height = outer.bottom - outer.top;
  g->client.left = origin.x - outer.left;
  g->client.top = origin.y - outer.top;
  g->client.right = g->client.left + inner.right;
  g->client.bottom = g->client.top + inner.bottom;
  // The left border's thickness also serves as the top and right margin of the caption.
  const int border = g->client.left;
  g->caption = {border, border, g->width - border, g->client.top};
  // A strip lower than 8 pixels cannot hold a caption. It becomes an empty rectangle, which the
  // callers recognise by bottom not being greater than top.
  if (g->caption.bottom - g->caption.top < 8 || g->caption.right <= g->caption.left) {
    g->caption = {0, 0, 0, 0};
  }
  return g->width > 0 && g->height > 0;
}

void CaptionBackground(HDC dc, const RECT& r, bool active) {
  const Skin& s = g_engine.skin;
  const COLORREF top = Colour(active ? kCaptionTop : kCaptionInactiveTop);
  const COLORREF bottom = Colour(active ? kCaptionBottom : kCaptionInactiveBottom);
  const int height = r.bottom - r.top;
  const int gloss = s.glossPercent;
  // An inactive window takes the plain gradient whatever the skin's caption style.
  switch (active ? s.captionStyle : static_cast<u8>(kCaptionGradient)) {
    case kCaptionGlass: {
      RECT upper = r, lower = r;
      upper.bottom = lower.top = r.top + height / 2;
      // The upper half stops a third of the way to the bottom colour and the lower starts at two
      // thirds; that jump in the middle is what looks like glass.
      VerticalGradient(dc, upper, Lighter(top, gloss / 2), Mix(top, bottom, 1, 3));
      VerticalGradient(dc, lower, Mix(top, bottom, 2, 3), bottom);
      break;
    }
    case kCaptionStripes: {
      // With no stripes in the skin, one band of the top colour is painted, which also avoids
      // dividing by zero below.
      const unsigned count = s.stripeCount ? s.stripeCount : 1;
      for (unsigned i = 0; i < count; ++i) {
        RECT band = r;
        // Both edges are computed from the whole height, so rounding leaves no gap between bands:
        // 23 rows in 3 bands split at 7 and 15, giving 7, 8 and 8 rows.
        band.top = r.top + static_cast<int>(height * i / count);
        band.bottom = r.top + static_cast<int>(height * (i + 1) / count);
        const COLORREF c = s.stripeCount ? s.stripes[i] : top;
        VerticalGradient(dc, band, Lighter(c, gloss / 2), c);
      }
      break;
    }
    case kCaptionFlow: {
      HorizontalGradient(dc, r, top, bottom);
      RECT upper = r;
      upper.bottom = r.top + height / 2;
      // The gloss: each line of the upper half lightened, less towards the middle.
      for (int y = upper.top; y < upper.bottom; ++y) {
        // With gloss 40 and a height of 20, the percentage falls from 40 on the first row to 4 on
        // the tenth, so it fades into the plain lower half.
        const int percent = gloss * (upper.bottom - y) / (height / 2 > 0 ? height / 2 : 1);
        RECT line = {r.left, y, r.right, y + 1};
        HorizontalGradient(dc, line, Lighter(top, percent), Lighter(bottom, percent));
      }
      break;
    }
    default:
      VerticalGradient(dc, r, Lighter(top, active ? gloss / 4 : 0), bottom);
      break;
  }
  if (active) {
    RECT edge = {r.left, r.bottom - 1, r.right, r.bottom};
    FillSolid(dc, edge, Colour(kCaptionLine));
  }
}

// The glyph is a centred square of two fifths of the button's shorter side: a 24 by 18 button gets
// size 7, from (9, 6) to (16, 13) relative to its corner. Buttons at least 20 high get thicker
// strokes.
void Glyph(HDC dc, const RECT& r, unsigned button, bool zoomed, COLORREF colour) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int size = (h < w ? h : w) * 2 / 5;
  const int cx = r.left + w / 2, cy = r.top + h / 2;
  const int pen = h >= 20 ? 2 : 1;
  const int x0 = cx - size / 2, y0 = cy - size / 2, x1 = x0 + size, y1 = y0 + size;
  switch (button) {
    case kClose:
      Line(dc, x0, y0, x1 + 1, y1 + 1, colour, pen + 1);
      Line(dc, x0, y1, x1 + 1, y0 - 1, colour, pen + 1);
      break;
    case kMaximise:
      if (zoomed) {
        // The two windows of the restore glyph are offset by at least 2 pixels, or their edges
        // would merge in a small glyph. The front one is painted second and covers the overlap;
        // its hole leaves a thicker top edge, like a title bar.
        const int d = size / 3 > 1 ? size / 3 : 2;
        RECT back = {x0 + d, y0, x1 + 1, y1 - d + 1};
        RECT front = {x0, y0 + d, x1 - d + 1, y1 + 1};
        Outline(dc, back, colour, 0);
        FillSolid(dc, front, colour);
        RECT hole = {front.left + 1, front.top + 2, front.right - 1, front.bottom - 1};
        FillSolid(dc, hole, Colour(kCaptionButton));
      } else {
        RECT box = {x0, y0, x1 + 1, y1 + 1};
        Outline(dc, box, colour, 0);
        RECT bar = {x0, y0, x1 + 1, y0 + pen + 1};
        FillSolid(dc, bar, colour);
      }
      break;
    case kMinimise: {
      RECT bar = {x0, y1 - pen, x1 + 1, y1 + 1};
      FillSolid(dc, bar, colour);
      break;
    }
  }
}

void PaintCaptionButtons(HDC dc, HWND window, const RECT buttons[3], DWORD_PTR state, bool active) {
  const Skin& s = g_engine.skin;
  const unsigned hot = HotOf(state), pressed = PressedOf(state);
  const bool over = (state & kPressedOver) != 0;
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  for (unsigned b = kClose; b <= kMinimise; ++b) {
    const RECT& r = buttons[b - 1];
    if (r.right <= r.left) continue;
    // CaptionButtons places maximise and minimise together when the window has either style, so
    // one of them can be shown yet disabled. It then gets no hot or pressed colour, and a faded
    // glyph.
    const bool enabled = b == kClose || (b == kMaximise && (style & WS_MAXIMIZEBOX)) ||
                         (b == kMinimise && (style & WS_MINIMIZEBOX));
    COLORREF fill = Colour(kCaptionButton);
    if (enabled && pressed == b && over) {
      fill = Colour(kCaptionButtonPressed);
    } else if (enabled && hot == b && pressed == kNoButton) {
      fill = b == kClose ? Colour(kCloseButtonHot) : Colour(kCaptionButtonHot);
    }
    if (!active) fill = Mix(fill, Colour(kCaptionInactiveBottom), 1, 2);
    // Round buttons are as wide as they are high, so half the height as radius makes a circle.
    const int radius = s.roundCaptionButtons ? (r.bottom - r.top) / 2 : 2;
    RoundedFace(dc, r, radius, Lighter(fill, s.glossPercent / 2), fill, Darker(fill, 30));
    COLORREF glyph = Colour(kCaptionButtonGlyph);
    if (!enabled) glyph = Mix(glyph, fill, 2, 3);
    Glyph(dc, r, b, IsZoomed(window) != FALSE, glyph);
  }
}

void PaintCaption(HDC dc, HWND window, const FrameGeometry& g, DWORD_PTR state) {
  const bool active = (state & kActive) != 0;
  const RECT& r = g.caption;
  CaptionBackground(dc, r, active);
  RECT buttons[3];
  // The result can be ignored: the rectangles are emptied before anything can fail, and both the
  // painting and the text limit below skip empty ones.
  CaptionButtons(window, buttons);
  PaintCaptionButtons(dc, window, buttons, state, active);

  int textLeft = r.left + 6;
  // This runs the window's own procedure in the middle of painting. The icon, from here or from
  // the class, is only borrowed and must not be destroyed.
  HICON icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM));
  if (icon) {
    const int size = r.bottom - r.top - 4 < 16 ? r.bottom - r.top - 4 : 16;
    DrawIconEx(dc, textLeft, r.top + (r.bottom - r.top - size) / 2, icon, size, size, 0, nullptr,
               DI_NORMAL);
    textLeft += size + 4;
  }
  int textRight = r.right - 4;
  for (const RECT& b : buttons) {
    // The title ends 6 pixels before the leftmost button shown. An empty rectangle has left 0 and
    // would otherwise push the limit to -6 and hide the title.
    if (b.right > b.left && b.left - 6 < textRight) textRight = b.left - 6;
  }
  wchar_t text[256];
  const int length = GetWindowTextW(window, text, 256);
  if (length <= 0 || textRight <= textLeft) return;
  HGDIOBJ oldFont = SelectObject(dc, g_engine.resources.captionFont
                                         ? static_cast<HGDIOBJ>(g_engine.resources.captionFont)
                                         : GetStockObject(DEFAULT_GUI_FONT));
  // Without this, DrawTextW would fill behind the letters with the background colour last set by
  // FillSolid.
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX;
  const COLORREF colour = Colour(active ? kCaptionText : kCaptionInactiveText);
  // The shadow and the text rectangles are equally high, so vertical centring keeps them exactly
  // one pixel apart. The shadow goes first so that the text covers it.
  RECT shadow = {textLeft + 1, r.top + 1, textRight + 1, r.bottom};
  SetTextColor(dc, Darker(Colour(active ? kCaptionBottom : kCaptionInactiveBottom), 45));
  DrawTextW(dc, text, length, &shadow, format);
  RECT place = {textLeft, r.top, textRight, r.bottom - 1};
  SetTextColor(dc, colour);
  DrawTextW(dc, text, length, &place, format);
  SelectObject(dc, oldFont);
}

// The frame's rings: an outer line, the frame colour, an inner line next to the client area.
void PaintRings(HDC dc, const FrameGeometry& g, bool active) {
  RECT all = {0, 0, g.width, g.height};
  // This fills the client area of the bitmap too; PaintFrameAs keeps that part off the screen by
  // clipping.
  FillSolid(dc, all, Colour(active ? kFrame : kFrameInactive));
  Outline(dc, all, Colour(kFrameOuter), 0);
  const int border = g.client.left;
  // A thinner border has no room for the outer line, the frame colour and the inner line side by
  // side.
  if (border >= 3) {
    RECT inner = {g.client.left - 1,
                  (g.caption.bottom > g.caption.top ? g.caption.bottom : g.client.top) - 1,
                  g.client.right + 1, g.client.bottom + 1};
    Outline(dc, inner,
            active ? Colour(kFrameInner) : Mix(Colour(kFrameInner), Colour(kFrameInactive), 1, 2),
            0);
  }
}

}  // namespace

// An opaque text call without text fills the rectangle without creating a brush. It leaves the
// DC's background colour changed.
void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// Places the buttons from the right. For the caption {8, 8, 392, 31} with square buttons the
// height is 18 and the width 24: close spans 365 to 389, maximise 337 to 361, minimise 311 to 335.
// A window without a system menu, or a caption too low for buttons, still returns true with all
// three empty.
bool CaptionButtons(HWND window, RECT buttons[3]) {
  for (int i = 0; i < 3; ++i) buttons[i] = {0, 0, 0, 0};
  FrameGeometry g;
  if (!Geometry(window, &g) || g.caption.bottom <= g.caption.top) return false;
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  if (!(style & WS_SYSMENU)) return true;
  const int height = g.caption.bottom - g.caption.top - 5;
  if (height < 6) return true;
  const int width = g_engine.skin.roundCaptionButtons ? height : height + height / 3;
  int right = g.caption.right - 3;
  const int top = g.caption.top + 2;
  auto place = [&](unsigned which) {
    buttons[which - 1] = {right - width, top, right, top + height};
    right -= width + 2;
  };
  place(kClose);
  if (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) {
    right -= 2;
    place(kMaximise);
    place(kMinimise);
  }
  return true;
}

// The active bit is added to a local copy only; the state the caller keeps does not change.
void PaintFrame(HWND window, DWORD_PTR state) {
  // A window activated before its program came to the foreground is told it is inactive and
  // never told otherwise: the foreground window is always drawn active.
  if (GetForegroundWindow() == window) state |= kActive;
  PaintFrameAs(window, state);
}

void PaintFrameAs(HWND window, DWORD_PTR state) {
  FrameGeometry g;
  if (!Geometry(window, &g)) return;
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  // The bitmap covers the whole window, so the client area is clipped out; otherwise the copy
  // would paint over the program's content.
  ExcludeClipRect(dc, g.client.left, g.client.top, g.client.right, g.client.bottom);
  Canvas canvas(dc, g.width, g.height);
  if (canvas.Ready()) {
    PaintRings(canvas.Dc(), g, (state & kActive) != 0);
    if (g.caption.bottom > g.caption.top) PaintCaption(canvas.Dc(), window, g, state);
    canvas.CopyTo(dc, 0, 0);
  }
  ReleaseDC(window, dc);
}

// The caption laid out as the system lays out a button's: a multi-line button breaks it into
// lines that fit its width and centres the block of lines; any other keeps one centred line.
void DrawButtonCaption(HDC dc, HWND button, const wchar_t* text, int length, RECT place,
                       UINT prefix) {
  if (!(GetWindowLongW(button, GWL_STYLE) & BS_MULTILINE)) {
    DrawTextW(dc, text, length, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
    return;
  }
  const UINT format = DT_CENTER | DT_WORDBREAK | prefix;
  RECT measured = place;
  const int height = DrawTextW(dc, text, length, &measured, format | DT_CALCRECT);
  const int room = place.bottom - place.top;
  if (height < room) place.top += (room - height) / 2;
  DrawTextW(dc, text, length, &place, format);
}

void PaintPushButton(const DRAWITEMSTRUCT& item, DWORD_PTR state) {
  const Skin& s = g_engine.skin;
  const RECT& bounds = item.rcItem;
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  Canvas canvas(item.hDC, width, height);
  if (!canvas.Ready()) return;
  HDC dc = canvas.Dc();
  // The corners outside the rounded face show what the parent shows there.
  HWND parent = GetParent(item.hwndItem);
  HBRUSH behind =
      reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                            reinterpret_cast<LPARAM>(item.hwndItem)));
  RECT all = {0, 0, width, height};
  if (behind) {
    FillRect(dc, &all, behind);
  } else {
    FillSolid(dc, all, Colour(kBackground));
  }
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool hot = (state & kHover) != 0 && !disabled;
  COLORREF top = Colour(kButtonTop), bottom = Colour(kButtonBottom);
  if (pressed) {
    top = Colour(kButtonPressedTop);
    bottom = Colour(kButtonPressedBottom);
  } else if (hot) {
    top = Colour(kButtonHotTop);
    bottom = Colour(kButtonHotBottom);
  }
  if (disabled) {
    top = Mix(top, Colour(kBackground), 1, 2);
    bottom = Mix(bottom, Colour(kBackground), 1, 2);
  }
  RECT face = {0, 0, width - 1, height - 1};
  RoundedFace(dc, face, s.buttonRadius, top, bottom, Colour(kButtonBorder));
  if (((state & kDefault) || (item.itemState & ODS_FOCUS)) && width > 6 && height > 6) {
    RECT ring = {1, 1, width - 2, height - 2};
    Outline(dc, ring, Colour(kFocus), s.buttonRadius > 1 ? s.buttonRadius - 1 : 0);
  }
  wchar_t text[256];
  const int length = GetWindowTextW(item.hwndItem, text, 256);
  if (length > 0) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont =
        SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? Colour(kButtonDisabledText) : Colour(kButtonText));
    RECT place = {2, 1, width - 2, height - 1};
    if (pressed) OffsetRect(&place, 1, 1);
    DrawButtonCaption(dc, item.hwndItem, text, length, place,
                      (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
    SelectObject(dc, oldFont);
  }
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT) && width > 8 &&
      height > 8) {
    RECT focus = {3, 3, width - 4, height - 4};
    SetTextColor(dc, Colour(kButtonText));
    SetBkColor(dc, bottom);
    DrawFocusRect(dc, &focus);
  }
  canvas.CopyTo(item.hDC, bounds.left, bounds.top);
}

// Takes the left border's thickness for all four sides. Controls without a border, or too small to
// have anything inside it, are left alone.
void PaintBorderedEdge(HWND window) {
  RECT outer, inner;
  if (!GetWindowRect(window, &outer) || !GetClientRect(window, &inner)) return;
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  const int border = origin.x - outer.left;
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  if (border <= 0 || width <= 2 * border || height <= 2 * border) return;
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  // The clip is cut by the border, not by the client area, so that scroll bars between the two are
  // not painted over.
  ExcludeClipRect(dc, border, border, width - border, height - border);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  wchar_t name[16];
  GetClassNameW(window, name, 16);
  // The low style bits mean different things in each window class, so ES_READONLY counts only for
  // an edit control. A disabled control of any class gets the read-only colour.
  const bool readOnly =
      !IsWindowEnabled(window) || (lstrcmpiW(name, L"Edit") == 0 && (style & ES_READONLY));
  RECT all = {0, 0, width, height};
  FillSolid(dc, all, Colour(readOnly ? kReadOnlyBackground : kEditBackground));
  // Only the outermost pixel is the border colour; the rest of the old edge keeps the field's
  // background and blends into it.
  Outline(dc, all, Colour(kEditBorder), 0);
  ReleaseDC(window, dc);
}

}  // namespace skin
