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

}  // namespace platform
