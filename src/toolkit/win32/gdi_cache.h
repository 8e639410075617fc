// Fonts and brushes made once per distinct value and released with the backend.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "toolkit/types.h"
#include "toolkit/win32/gdi_handles.h"

namespace tk::win32 {

class GdiCache {
 public:
  GdiCache() = default;
  GdiCache(const GdiCache&) = delete;
  GdiCache& operator=(const GdiCache&) = delete;

  // The font for a model font; an empty face gives 宋体, a height of 0 a 12-pixel cell.
  HFONT FontFor(const Font& font);
  HBRUSH BrushFor(COLORREF colour);

 private:
  using FontKey = std::tuple<std::string, int, bool, bool, bool, bool>;
  std::map<FontKey, UniqueFont> fonts_;
  std::map<COLORREF, UniqueBrush> brushes_;
};

// The colour a model colour stands for; kDefaultColour takes the system colour given.
COLORREF ColourOr(Colour colour, int systemColour);
// Whether a model colour asks for anything to be painted at all.
inline bool Paints(Colour colour) { return colour != kNoColour && colour != kDefaultColour; }

}  // namespace tk::win32
