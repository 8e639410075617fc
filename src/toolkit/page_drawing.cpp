// Page text measured in UTF-16 units.
#include "toolkit/page_drawing.h"

#include "platform/utf8.h"

namespace tk {

std::vector<int> Utf16Advances(const PageText& text) {
  std::vector<int> units;
  units.reserve(text.text.size());
  std::size_t character = 0;
  for (std::size_t i = 0; i < text.text.size(); ++character) {
    const char32_t cp = platform::DecodeUtf8(text.text, i);
    units.push_back(character < text.advances.size() ? text.advances[character] : 1000);
    if (cp != platform::kInvalidCodePoint && cp >= 0x10000) units.push_back(0);
  }
  return units;
}

}  // namespace tk
