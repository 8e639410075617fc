// Surrogate pairs drawn as one character, or as one missing glyph.
#include "toolkit/win32/surrogate_text.h"

#include "platform/text.h"

namespace tk::win32 {

namespace {

using platform::IsHighSurrogate;
using platform::IsLowSurrogate;

// Whether the device makes one glyph of the pair at text[at].
bool ShapesAsOneGlyph(HDC dc, const std::wstring& text, std::size_t at) {
  WCHAR glyphs[2] = {};
  GCP_RESULTSW results{};
  results.lStructSize = sizeof results;
  results.lpGlyphs = glyphs;
  results.nGlyphs = 2;
  if (GetCharacterPlacementW(dc, text.c_str() + at, 2, 0, &results, GCP_GLYPHSHAPE) == 0) {
    return false;
  }
  return results.nGlyphs == 1;
}

}  // namespace

void FitSurrogatePairsToDevice(HDC dc, std::wstring& text, std::vector<INT>* perUnit) {
  std::size_t first = 0;
  while (first + 1 < text.size() &&
         !(IsHighSurrogate(text[first]) && IsLowSurrogate(text[first + 1]))) {
    ++first;
  }
  if (first + 1 >= text.size() || ShapesAsOneGlyph(dc, text, first)) return;
  std::size_t kept = first;
  for (std::size_t i = first; i < text.size(); ++i) {
    if (i > 0 && IsLowSurrogate(text[i]) && IsHighSurrogate(text[i - 1])) continue;
    text[kept] = text[i];
    if (perUnit) (*perUnit)[kept] = (*perUnit)[i];
    ++kept;
  }
  text.resize(kept);
  if (perUnit) perUnit->resize(kept);
}

}  // namespace tk::win32
