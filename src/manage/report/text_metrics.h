// Deterministic text measurement and line breaking for the report layout: a width table of
// our own instead of a device's font, so that pages break alike in every build and device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "manage/report/report_document.h"

namespace report {

// Stands in for a malformed byte of the text.
inline constexpr char32_t kMissingCharacter = 0x3013;  // 〓

// The text as the report shows it: valid UTF-8, tabs as spaces, line feeds kept (they break
// lines), other control characters dropped, malformed bytes as kMissingCharacter.
std::string CleanText(std::string_view raw);

// The advance of one code point in thousandths of the font size: 500 for printable ASCII,
// 1000 for everything else (CJK ideographs and punctuation, full-width forms, symbols).
int AdvanceOf(char32_t cp);

// The width of a cleaned single-line text at a font size.
Length MeasureText(std::string_view text, Length size);

// The height of one line of text at a font size, and its baseline below the line's top: the
// em box (880 above the baseline, 120 below, in thousandths) centred in the line.
Length LineHeight(Length size);
Length BaselineOffset(Length size);

// Breaks a cleaned text into lines no wider than maxWidth, as Chinese typesetting does: at
// line feeds, and otherwise at the last place where a line may end, the spaces there dropped.
// A run of ASCII letters, digits and marks breaks only at its ends, a closing mark (，。；：！？、
// ）」』》 and , . ; : ! ? )) stays on the line before and an opening bracket (（「『《 and ()
// goes to the line after. Where a line has no such place it is cut where it overflows. A line
// holds at least one character, so every text ends. With maxLines above 0, a text needing
// more lines keeps that many and its last line ends in "…". An empty text gives one empty line.
std::vector<std::string> WrapText(std::string_view text, Length size, Length maxWidth,
                                  int maxLines);

}  // namespace report
