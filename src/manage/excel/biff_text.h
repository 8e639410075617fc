// Character data of workbook records as UTF-8: UTF-16 and one-byte ("compressed") characters
// of Excel 97-2003 strings, and the code page in which Excel 5.0/95 strings are kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace excel {

// Appends UTF-16 code units (little-endian byte pairs in `bytes`) as UTF-8. A surrogate pair
// may be split over two calls: `pendingHigh` carries the first half (0 when none) and must be
// settled by FinishUtf16 at the end of the string. Unpaired halves become U+FFFD.
void AppendUtf16(std::string_view bytes, char16_t& pendingHigh, std::string& out);
void FinishUtf16(char16_t& pendingHigh, std::string& out);

// Appends one-byte characters: code units U+0000 to U+00FF with the high byte left out.
void AppendCompressed(std::string_view bytes, std::string& out);

// The Windows code page that a workbook's CODEPAGE record names: Excel 5.0/95 gives ASCII,
// Apple Roman and Windows-1252 numbers of its own.
unsigned WindowsCodePage(std::uint16_t record);

}  // namespace excel
