// Conversions between the program's UTF-8 texts and the UTF-16 of the Windows W functions.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// Lenient number reading: leading blanks, an optional sign, then digits; anything unreadable
// gives 0 and a real is truncated toward zero. A number beyond the type's range is held at the
// end of the range on its side, so that each caller's own limit sees it as too large.
long long ToInteger(std::string_view text);
double ToReal(std::string_view text);

// Removes leading and trailing blanks.
std::string Trim(std::string_view text);

// The ASCII letters A to Z in lower case, every other byte as it is (UTF-8 stays valid).
char LowerAscii(char c);
std::string LowerAscii(std::string_view text);
// The same texts but for the case of the ASCII letters, as names in SQL and in Excel compare.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// The two halves of a UTF-16 surrogate pair.
constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace platform
