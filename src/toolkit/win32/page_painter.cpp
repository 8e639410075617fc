// A page's text, lines and fills drawn through GDI: every character at its own advance with
// ExtTextOutW, lines and fills as solid rectangles at the device's resolution.
#include "toolkit/win32/page_painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "toolkit/win32/gdi_handles.h"
#include "toolkit/win32/surrogate_text.h"

namespace tk::win32 {

namespace {

using UniquePen = std::unique_ptr<std::remove_pointer_t<HPEN>, DeleteGdiObject>;

constexpr wchar_t kPageFace[] = L"宋体";

class PagePainter {
 public:
  PagePainter(HDC dc, const PageMapping& mapping) : dc_(dc), mapping_(mapping) {}

  void operator()(const PageText& text);
  void operator()(const PageLine& line);
  void operator()(const PageFill& fill);

 private:
  int X(double units) const {
    return static_cast<int>(std::lround(mapping_.originX + units * mapping_.scaleX));
  }
  int Y(double units) const {
    return static_cast<int>(std::lround(mapping_.originY + units * mapping_.scaleY));
  }
  HFONT FontFor(int pixelHeight, bool bold);
  bool FaceHasBold(HFONT font);
  void FillBox(const RECT& box, COLORREF colour);

  HDC dc_;
  PageMapping mapping_;
  std::map<std::pair<int, bool>, UniqueFont> fonts_;
  std::optional<bool> faceHasBold_;
};

int CALLBACK NoteBoldStyle(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  if (font->lfWeight >= FW_SEMIBOLD) *reinterpret_cast<bool*>(found) = true;
  return 1;
}

// Whether the face that the device gives for the page font has a bold style of its own. Where
// it has none, the screen makes the bold up from the regular outlines but a printer driver
// may not, so the painter makes it up itself, alike on every device.
bool PagePainter::FaceHasBold(HFONT font) {
  if (faceHasBold_) return *faceHasBold_;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  {
    Selection selected(dc_, font);
    GetTextFaceW(dc_, LF_FACESIZE, query.lfFaceName);
  }
  bool found = false;
  EnumFontFamiliesExW(dc_, &query, NoteBoldStyle, reinterpret_cast<LPARAM>(&found), 0);
  faceHasBold_ = found;
  return found;
}

HFONT PagePainter::FontFor(int pixelHeight, bool bold) {
  const auto key = std::make_pair(pixelHeight, bold);
  // A page repeats few sizes, so a font is made once for each pixel height and weight.
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
  LOGFONTW description{};
  description.lfHeight = -pixelHeight;  // the em height, without the internal leading
  description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = ANTIALIASED_QUALITY;
  lstrcpynW(description.lfFaceName, kPageFace, LF_FACESIZE);
  HFONT made = CreateFontIndirectW(&description);
  // A failed creation is stored as well: later text of that size finds the null handle and is
  // skipped without another attempt.
  fonts_.emplace(key, UniqueFont(made));
  return made;
}

void PagePainter::operator()(const PageText& text) {
  std::wstring wide = platform::Widen(text.text);
  if (wide.empty()) return;
  const int height = std::max(1, static_cast<int>(std::lround(text.size * mapping_.scaleY)));
  HFONT regular = FontFor(height, false);
  if (!regular) return;
  const bool madeUpBold = text.bold && !FaceHasBold(regular);
  HFONT font = text.bold && !madeUpBold ? FontFor(height, true) : regular;
  if (!font) return;
  // Each character's left edge is rounded from the exact page position, so the rounding of
  // one never shifts the next; the second unit of a surrogate pair moves nothing.
  const std::vector<int> advances = Utf16Advances(text);
  std::vector<INT> dx(wide.size());
  double at = text.x;
  int left = X(at);
  const int start = left;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    at += static_cast<double>(text.size) * advances[i] / 1000.0;
    const int next = X(at);
    dx[i] = next - left;
    left = next;
  }
  Selection selected(dc_, font);
  FitSurrogatePairsToDevice(dc_, wide, &dx);
  // A made-up bold strikes the text again a thirtieth of the size further right, as the PDF
  // export strokes its outlines that wide, with a stroke in between at a printer's resolution.
  const int thickening =
      madeUpBold ? std::max(1, static_cast<int>(std::lround(text.size * mapping_.scaleX / 30))) : 0;
  const int strokes = std::min(thickening, 2);
  for (int k = 0; k <= strokes; ++k) {
    const int shift = strokes == 0 ? 0 : thickening * k / strokes;
    ExtTextOutW(dc_, start + shift, Y(text.baseline), 0, nullptr, wide.c_str(),
                static_cast<UINT>(wide.size()), dx.data());
  }
}

void PagePainter::FillBox(const RECT& box, COLORREF colour) {
  // Boxes that round to no pixels, or whose sides are reversed, draw nothing.
  if (box.right <= box.left || box.bottom <= box.top) return;
  UniqueBrush brush(CreateSolidBrush(colour));
  if (brush) FillRect(dc_, &box, brush.get());
}

void PagePainter::operator()(const PageLine& line) {
  const double half = line.strokeWidth / 2.0;
  const int thicknessX =
      std::max(1, static_cast<int>(std::lround(line.strokeWidth * mapping_.scaleX)));
  const int thicknessY =
      std::max(1, static_cast<int>(std::lround(line.strokeWidth * mapping_.scaleY)));
  if (line.y1 == line.y2) {
    // The stroke is centred on the line. With origin 0, scale 0.5, width 4 and y 100, the top is
    // pixel 49 and the thickness 2, so rows 49 and 50 are filled.
    const int top = Y(line.y1 - half);
    FillBox({X(std::min(line.x1, line.x2)), top, X(std::max(line.x1, line.x2)), top + thicknessY},
            RGB(0, 0, 0));
    return;
  }
  if (line.x1 == line.x2) {
    const int left = X(line.x1 - half);
    FillBox({left, Y(std::min(line.y1, line.y2)), left + thicknessX, Y(std::max(line.y1, line.y2))},
            RGB(0, 0, 0));
    return;
  }
  // Only slanted lines need a pen; its width follows the horizontal scale.
  UniquePen pen(CreatePen(PS_SOLID, thicknessX, RGB(0, 0, 0)));
  if (!pen) return;
  Selection selected(dc_, pen.get());
  MoveToEx(dc_, X(line.x1), Y(line.y1), nullptr);
  LineTo(dc_, X(line.x2), Y(line.y2));
}

void PagePainter::operator()(const PageFill& fill) {
  // The far edges are rounded from their own page positions, not from a rounded width, so fills
  // that touch on the page leave no gap or overlap.
  FillBox({X(fill.x), Y(fill.y), X(fill.x + fill.width), Y(fill.y + fill.height)},
          RGB(fill.grey, fill.grey, fill.grey));
}

}  // namespace

void DrawPage(HDC dc, const PageDrawing& page, const PageMapping& mapping) {
  SavedDcState state(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  PagePainter painter(dc, mapping);
  // The painter is passed by reference, so its font cache lasts through the page. Later operations
  // paint over earlier ones.
  for (const PageOperation& operation : page.operations) std::visit(painter, operation);
}

}  // namespace tk::win32
