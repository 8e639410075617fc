// Fonts and brushes of the Win32 backend, made on first use.
#include "toolkit/win32/gdi_cache.h"

#include "platform/text.h"

namespace tk::win32 {

// Looks up fonts and brushes by value and creates one only on a miss, while the maps keep
// ownership, so callers get borrowed handles they must not delete.
HFONT GdiCache::FontFor(const Font& font) {
  const FontKey key{font.face, font.height, font.bold, font.italic, font.underline, font.strikeout};
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
  LOGFONTW description{};
  // The height is the character cell's height, internal leading included.
  description.lfHeight = font.height > 0 ? font.height : 12;
  description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  description.lfItalic = font.italic;
  description.lfUnderline = font.underline;
  description.lfStrikeOut = font.strikeout;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = ANTIALIASED_QUALITY;
  const std::wstring face = platform::Widen(font.face.empty() ? "宋体" : font.face);
  // Copies at most LF_FACESIZE - 1 characters plus the terminator, so a face name of 40 characters
  // is cut to 31 instead of running past the array.
  lstrcpynW(description.lfFaceName, face.c_str(), LF_FACESIZE);
  HFONT made = CreateFontIndirectW(&description);
  fonts_.emplace(key, UniqueFont(made));
  return made;
}

HBRUSH GdiCache::BrushFor(COLORREF colour) {
  if (auto found = brushes_.find(colour); found != brushes_.end()) return found->second.get();
  HBRUSH made = CreateSolidBrush(colour);
  brushes_.emplace(colour, UniqueBrush(made));
  return made;
}

// kNoColour falls back to the system colour just as kDefaultColour does, so a caller that must
// leave an area unpainted has to ask Paints first.
COLORREF ColourOr(Colour colour, int systemColour) {
  return colour == kDefaultColour || colour == kNoColour ? GetSysColor(systemColour) : colour;
}

}  // namespace tk::win32
