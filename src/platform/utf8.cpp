// Reading and writing UTF-8 one code point at a time.
#include "platform/utf8.h"

namespace platform {

// i must be below text.size(): the lead byte is read unchecked.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t start = i;
  const unsigned char lead = bytes[i++];
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  // The smallest value that needs this length; C0 80 yields 0, below 0x80, and is refused as
  // overlong.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return kInvalidCodePoint;
  }
  for (int k = 0; k < extra; ++k) {
    // A sequence cut short counts as one bad character; the byte that cut it starts the next.
    if (i >= text.size() || (bytes[i] & 0xC0) != 0x80) return kInvalidCodePoint;
    // E2 82 AC builds up as 0x2, 0x82 and 0x20AC.
    cp = (cp << 6) | (bytes[i++] & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    // Only the lead byte is given up, so ED A0 80, a surrogate, yields three invalid results, one
    // for each byte.
    i = start + 1;
    return kInvalidCodePoint;
  }
  return cp;
}

// Checks nothing: a surrogate or a value past U+10FFFF would be encoded as it stands, so Narrow
// replaces unpaired surrogates of 16-bit text first.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace platform
