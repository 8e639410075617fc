// Painting of the windowless controls and the repaint of exactly the area a change touches.
#include "toolkit/win32/windowless_peers.h"

#include <string>

#include "platform/text.h"
#include "toolkit/win32/control_geometry.h"
#include "toolkit/win32/gdi_cache.h"
#include "toolkit/win32/gdi_drawing.h"
#include "toolkit/win32/gdi_handles.h"
#include "toolkit/win32/window_surface.h"

namespace tk::win32 {

namespace {

void Frame(HDC dc, const RECT& area, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Text with its own line breaks, centred top to bottom when asked; nothing behind it.
void DrawLabelText(HDC dc, const std::wstring& text, RECT box, UINT flags, bool vcentre) {
  // DT_VCENTER works only together with DT_SINGLELINE, so text with line breaks has to be centred
  // by hand below.
  if (text.find(L'\n') == std::wstring::npos) {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              flags | DT_SINGLELINE | (vcentre ? DT_VCENTER : DT_TOP));
    return;
  }
  if (vcentre) {
    RECT measured = box;
    // DT_CALCRECT draws nothing and changes only the copy, so the box keeps its full width for the
    // alignment of the real drawing.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, flags | DT_CALCRECT);
    // A box 100 high with text 40 high moves its top down by 30. Text taller than the box gives a
    // negative shift, so 60 in 40 starts 10 above it.
    box.top += ((box.bottom - box.top) - (measured.bottom - measured.top)) / 2;
  }
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, flags);
}

}  // namespace

WindowlessPeer::WindowlessPeer(WindowSurface& surface, Control& control)
    : NativeControl(control), surface_(surface), shown_(VisibleRectOf(control)) {}

// A move or a change of visibility needs two areas repainted, the one left and the one now
// covered. Every other change repaints the remembered rectangle.
void WindowlessPeer::Sync(Property changed) {
  switch (changed) {
    case Property::Geometry:
    case Property::Visible: {
      const RECT now = VisibleRectOf(control_);
      // The old rectangle must be used before it is overwritten, or the control's picture would
      // stay at the place it left.
      surface_.Invalidate(shown_);
      surface_.Invalidate(now);
      shown_ = now;
      if (control_.Container()) surface_.ContainerChanged(control_);
      return;
    }
    // Whatever was decoded from the old content is dropped before the repaint is asked for.
    case Property::Content:
      ContentChanged();
      break;
    default:
      break;
  }
  surface_.Invalidate(shown_);
}

// Only remembers the new place and invalidates nothing. Without it the next change would repaint
// where the control stood before its parent moved.
void WindowlessPeer::AncestorChanged() { shown_ = VisibleRectOf(control_); }

TransparentLabelPeer::TransparentLabelPeer(WindowSurface& surface, TransparentLabel& label)
    : WindowlessPeer(surface, label), label_(label) {}

void TransparentLabelPeer::Paint(HDC dc, const RECT& box, const RECT&) {
  if (label_.Text().empty() || label_.TextColour() == kNoColour) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColourOr(label_.TextColour(), COLOR_BTNTEXT));
  Selection font(dc, surface_.Gdi().FontFor(label_.GetFont()));
  // DT_NOPREFIX draws an ampersand as it is instead of underlining the next letter.
  DrawLabelText(dc, platform::Widen(label_.Text()), box,
                DT_NOPREFIX | HorizontalFlags(label_.TextAlignment()), label_.VerticallyCentred());
}

ShapeBoxPeer::ShapeBoxPeer(WindowSurface& surface, ShapeBox& shape)
    : WindowlessPeer(surface, shape), shape_(shape) {}

// The fill is cut to the dirty part, but the frame is given the whole box. A frame around the
// dirty part would draw lines through the middle of the shape.
void ShapeBoxPeer::Paint(HDC dc, const RECT& box, const RECT& dirty) {
  if (Paints(shape_.BackColour())) Fill(dc, Intersection(box, dirty), shape_.BackColour());
  if (shape_.LineColour() != kNoColour) {
    Frame(dc, box, ColourOr(shape_.LineColour(), COLOR_WINDOWFRAME));
  }
}

PictureBoxPeer::PictureBoxPeer(WindowSurface& surface, PictureBox& picture)
    : WindowlessPeer(surface, picture), picture_(picture) {}

void PictureBoxPeer::Paint(HDC dc, const RECT& box, const RECT& dirty) {
  if (Paints(picture_.BackColour())) Fill(dc, Intersection(box, dirty), picture_.BackColour());
  DecodedPicture& picture = slot_.Of(picture_.Picture());
  // With an empty picture only the background colour shows, if there is one.
  if (picture.Empty()) return;
  // Unless stretched, the picture keeps its own size from the top left corner. One of 300 x 200 in
  // a box of 100 x 100 gets a larger rectangle, and the intersection passed to Draw names the part
  // inside the box.
  const RECT drawn =
      picture_.Fit() == PictureFit::Stretched
          ? box
          : RECT{box.left, box.top, box.left + picture.Width(), box.top + picture.Height()};
  picture.Draw(dc, drawn, Intersection(box, dirty));
}

PictureButtonPeer::PictureButtonPeer(WindowSurface& surface, PictureButton& button)
    : WindowlessPeer(surface, button), button_(button) {}

// The pressed look needs the pointer over the button too, so dragging off with the button held
// shows the normal picture.
PictureButton::State PictureButtonPeer::ShownState() const {
  if (!button_.Enabled() || !over_) return PictureButton::kNormal;
  return pressing_ ? PictureButton::kPressed : PictureButton::kHighlight;
}

// Repaints only when the shown state differs, so moving within the button, or over a disabled one,
// costs no paint.
void PictureButtonPeer::SetPointer(bool over, bool pressing) {
  const PictureButton::State before = ShownState();
  over_ = over;
  pressing_ = pressing;
  if (ShownState() != before) surface_.Invalidate(VisibleRectOf(button_));
}

void PictureButtonPeer::ContentChanged() {
  for (PictureSlot& slot : slots_) slot.Forget();
}

void PictureButtonPeer::Paint(HDC dc, const RECT& box, const RECT& dirty) {
  const PictureButton::State state = ShownState();
  // The state is the index into the three slots, so its values must stay within 0 to 2.
  DecodedPicture& picture = slots_[state].Of(button_.PictureFor(state));
  if (picture.Empty()) return;
  const RECT drawn{box.left, box.top, box.left + picture.Width(), box.top + picture.Height()};
  // A disabled button shows its normal picture faded into what lies below.
  constexpr BYTE kDisabledOpacity = 110;
  picture.Draw(dc, drawn, Intersection(box, dirty), button_.Enabled() ? 255 : kDisabledOpacity);
}

GroupBoxPeer::GroupBoxPeer(WindowSurface& surface, GroupBox& group)
    : WindowlessPeer(surface, group), group_(group) {}

void GroupBoxPeer::Paint(HDC dc, const RECT& box, const RECT& dirty) {
  if (Paints(group_.BackColour())) Fill(dc, Intersection(box, dirty), group_.BackColour());
  Selection font(dc, surface_.Gdi().FontFor(group_.GetFont()));
  // The metrics belong to the font selected at this moment, so the caption's font must be selected
  // first.
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The frame runs through the middle of the caption's line, with or without a caption.
  RECT frame = box;
  frame.top += metrics.tmHeight / 2;
  const std::wstring caption = platform::Widen(group_.Text());
  RECT captionBox{box.left + 8, box.top, box.right - 8, box.top + metrics.tmHeight};
  if (!caption.empty()) {
    // Measuring shrinks the box to the text. With the control at 0 and a caption 40 wide it
    // becomes 8 to 48, and the margins make the gap in the frame 6 to 50.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &captionBox,
              DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    captionBox.left -= 2;
    captionBox.right += 2;
  }
  {
    // The caption's rectangle is cut out only for the edge. The exclusion must end with this
    // block, because the caption is drawn in that same place afterwards.
    SavedDcState state(dc);
    if (!caption.empty()) {
      ExcludeClipRect(dc, captionBox.left, captionBox.top, captionBox.right, captionBox.bottom);
    }
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  }
  if (caption.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColourOr(group_.TextColour(), COLOR_BTNTEXT));
  // Takes the left margin back, so the text starts where it was measured.
  captionBox.left += 2;
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &captionBox,
            DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace tk::win32
