/*
 * Formats through std::to_chars with 15 significant digits, which hides binary rounding: 0.1 + 0.2
 * gives "0.3". Its lower-case exponent letter is then capitalised.
 */
#include "manage/excel/number_text.h"

#include <charconv>
#include <cmath>

namespace excel {

std::string NumberText(double value) {
  if (!std::isfinite(value)) return {};
  if (value == 0) return "0";  // also for -0
  char buffer[32];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

}  // namespace excel
