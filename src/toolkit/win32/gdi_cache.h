// Fonts and brushes made once per distinct value and released with the backend.
#pragma once

#include <windows.h>

#include <map>
#include <tuple>

#include "toolkit/types.h"

namespace tk::win32 {

class GdiCache {
 public:
  GdiCache() = default;
  ~GdiCache();
  GdiCache(const GdiCache&) = delete;
  GdiCache& operator=(const GdiCache&) = delete;

  // The font for a model font; an empty face gives the dialog font of the system.
  HFONT FontFor(const Font& font);
  HBRUSH BrushFor(COLORREF colour);

 private:
  using FontKey = std::tuple<std::string, int, bool, bool, bool, bool>;
  std::map<FontKey, HFONT> fonts_;
  std::map<COLORREF, HBRUSH> brushes_;
};

}  // namespace tk::win32
