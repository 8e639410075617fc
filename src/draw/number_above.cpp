#include "draw/number_above.h"

#include <algorithm>

#include "platform/text.h"

namespace draw {

bool NumberAbove(std::string_view text, long long limit) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return false;
  if (text[i] == '+') ++i;
  i = std::min(text.find_first_not_of('0', i), text.size());
  const std::size_t end = std::min(text.find_first_not_of("0123456789", i), text.size());
  // Eighteen digits always fit; more than that is beyond any limit the program sets.
  if (end - i > 18) return true;
  return platform::ToInteger(text) > limit;
}

}  // namespace draw
