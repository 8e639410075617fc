// Text with characters beyond the Basic Multilingual Plane as a GDI device draws it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tk::win32 {

// A device that shapes a surrogate pair as one character draws the character's glyph, or the
// font's missing glyph once. One that takes each unit of the pair as a character of its own
// (Wine's GDI, Windows without supplementary-character support) has a glyph for neither unit
// and shows the missing glyph twice. For such a device this keeps only the first unit of each
// pair, which it shows as the missing glyph once; `perUnit`, when given, holds a value for
// each unit of the text and loses the same entries. The font must be selected into dc.
void FitSurrogatePairsToDevice(HDC dc, std::wstring& text, std::vector<INT>* perUnit = nullptr);

}  // namespace tk::win32
