// A laid-out report: pages of drawing operations in page coordinates. The preview, the
// printer and the PDF writer all draw these same operations, so the three agree.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace report {

// Lengths are whole hundredths of a millimetre, measured from the page's top left corner with
// y growing downwards. Integers keep every build's layout identical to the last unit.
using Length = std::int32_t;
inline constexpr Length kUnitsPerMillimetre = 100;

// Text starting at x, standing on the baseline y. The font is the report's one CJK face
// (SimSun-like: printable ASCII half the size wide, everything else the full size); size is
// the em height. width is the measured advance of the whole text (see text_metrics.h); a
// device whose font has other widths places each character at the advances of that table.
struct TextOp {
  Length x = 0;
  Length baseline = 0;
  Length size = 0;
  bool bold = false;
  Length width = 0;
  std::string text;  // valid UTF-8
};

// A straight black line of the given stroke width.
struct LineOp {
  Length x1 = 0;
  Length y1 = 0;
  Length x2 = 0;
  Length y2 = 0;
  Length strokeWidth = 0;
};

// A rectangle filled with a grey level (0 black, 255 white), without an outline.
struct FillOp {
  Length x = 0;
  Length y = 0;
  Length width = 0;
  Length height = 0;
  std::uint8_t grey = 255;
};

using DrawOp = std::variant<TextOp, LineOp, FillOp>;

struct Page {
  std::vector<DrawOp> ops;  // in drawing order: a later operation paints over an earlier one
};

struct ReportDocument {
  std::string title;  // the report's title, for the window caption and the PDF's properties
  Length pageWidth = 0;
  Length pageHeight = 0;
  std::vector<Page> pages;  // never empty for a laid-out report
};

}  // namespace report
