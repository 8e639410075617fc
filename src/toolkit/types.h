// Plain value types of the window model: geometry, fonts, colours, keys and message boxes.
#pragma once

#include <cstdint>
#include <string>

namespace tk {

// A Windows colour value 0x00BBGGRR. kDefaultColour asks for the system's own colour.
using Colour = std::uint32_t;
inline constexpr Colour kDefaultColour = 0xFF000000u;
inline constexpr Colour kNoColour = 0xFE000000u;  // nothing is painted (transparent)
constexpr Colour Rgb(int red, int green, int blue) {
  return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) |
         (static_cast<Colour>(blue) << 16);
}

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

struct Font {
  std::string face;
  int height = 0;  // character height in pixels; 0 leaves the system's size
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool operator==(const Font&) const = default;
};

struct KeyEvent {
  int keyCode = 0;  // Windows virtual-key code
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyTab = 9;

// Message box flag values and the buttons they report.
inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbOkCancel = 0x01;
inline constexpr unsigned kMbIconStop = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// What changed on a control or a window, so that a backend's peer mirrors just that.
enum class Property {
  Geometry,
  Visible,
  Enabled,
  Text,
  Font,
  Colours,
  ReadOnly,
  Caption,
  ZOrder,
  Content,  // kind-specific content: items, cells, pictures, range and position
  Scroll,   // the program has asked a list to show a row at its top
};

}  // namespace tk
