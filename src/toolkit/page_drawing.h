// A page to be drawn on a screen or a printer: text, lines and grey fills in page units of a
// hundredth of a millimetre, from the page's top left corner with y growing downwards.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tk {

inline constexpr int kPageUnitsPerInch = 2540;

// Text in the page font (宋体), standing on the baseline. Every character is placed at its
// own advance, so that a screen, a printer and any other device put it at the same place
// whatever the widths of their fonts.
struct PageText {
  int x = 0;
  int baseline = 0;
  int size = 0;  // the em height
  bool bold = false;
  std::string text;           // UTF-8
  std::vector<int> advances;  // one a character (code point), in thousandths of the size
};

// The advances of the text's UTF-16 units, as a device that takes UTF-16 places them: a
// character beyond the Basic Multilingual Plane is a surrogate pair whose first unit carries
// the character's advance and whose second carries none. A character without an advance of
// its own is as wide as the size.
std::vector<int> Utf16Advances(const PageText& text);

// A straight black line of the given stroke width.
struct PageLine {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int strokeWidth = 0;
};

// A rectangle filled with a grey level (0 black, 255 white).
struct PageFill {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::uint8_t grey = 255;
};

using PageOperation = std::variant<PageText, PageLine, PageFill>;

struct PageDrawing {
  int width = 0;
  int height = 0;
  std::vector<PageOperation> operations;  // a later one paints over an earlier one
};

}  // namespace tk
