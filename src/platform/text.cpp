/*
 * Converts texts between UTF-8 and wide strings, reads numbers out of text and compares names by
 * their ASCII letters. Widen and Narrow go one code point at a time through the helpers of utf8.h
 * and put U+FFFD where the input is malformed, so they do not fail. ToInteger rests on ToReal, so
 * both accept the same spellings. Nothing here keeps state.
 */
#include "platform/text.h"

#include "platform/utf8.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::wstring Widen(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // DecodeUtf8 moves i on by itself, hence the loop without an increment.
    char32_t cp = DecodeUtf8(utf8, i);
    if (cp == kInvalidCodePoint) cp = kReplacement;
    if constexpr (sizeof(wchar_t) == 2) {
      if (cp >= 0x10000) {
        // U+1F600 less 0x10000 is 0xF600: its upper ten bits give 0xD83D, its lower ten 0xDE00.
        out += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
        out += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        continue;
      }
    }
    out += static_cast<wchar_t>(cp);
  }
  return out;
}

std::string Narrow(std::wstring_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = static_cast<char32_t>(utf16[i]);
    if constexpr (sizeof(wchar_t) == 2) {
      if (IsHighSurrogate(cp) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
        // The ++i takes the low half as well, so the loop does not meet it again as an unpaired
        // one.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(utf16[++i]) - 0xDC00);
      } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        cp = kReplacement;
      }
    }
    AppendUtf8(cp, out);
  }
  return out;
}

// The detour through double keeps whole numbers exact up to 2^53. "-3.9" gives -3 and "1e3" gives
// 1000.
long long ToInteger(std::string_view text) {
  const double real = std::trunc(ToReal(text));
  // Beyond the range the number stops at the end on its side (2^63 is the first value past
  // the top; -2^63 itself is the bottom).
  if (real >= 0x1p63) return LLONG_MAX;
  if (real < -0x1p63) return LLONG_MIN;
  return static_cast<long long>(real);
}

double ToReal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // strtod needs a terminating NUL, which a string_view does not promise.
  const std::string rest(text.substr(i));
  if (rest.empty()) return 0;
  // Decimal numbers only: strtod would also read hexadecimal, "inf" and "nan".
  std::size_t digits = (rest[0] == '-' || rest[0] == '+') ? 1 : 0;
  // The point may come before the first digit: "-.5" is read as -0.5.
  if (digits < rest.size() && rest[digits] == '.') ++digits;
  if (digits >= rest.size() || rest[digits] < '0' || rest[digits] > '9') return 0;
  if (rest.compare(digits, 2, "0x") == 0 || rest.compare(digits, 2, "0X") == 0) return 0;
  char* end = nullptr;
  // Reading stops at the first character that cannot continue the number: "12kg" gives 12.
  const double value = std::strtod(rest.c_str(), &end);
  if (end == rest.c_str()) return 0;
  // A number too large for a double comes back infinite; it stops at the largest real.
  if (std::isinf(value)) return std::copysign(DBL_MAX, value);
  return value;
}

// Spaces alone are removed; a tab stays, although ToReal skips it. A text of spaces gives an empty
// one.
std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  return std::string(text.substr(first, last - first));
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Folding ASCII letters keeps the length, so texts of different sizes cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace platform
