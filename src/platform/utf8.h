// Reading and writing UTF-8 one code point at a time, lenient about malformed bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

// Decodes the code point at text[i] and moves i past it. A sequence cut short gives
// kInvalidCodePoint and moves i past the bytes it had; an overlong sequence, a surrogate or a
// value past U+10FFFF gives kInvalidCodePoint and moves i by one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

void AppendUtf8(char32_t cp, std::string& out);

}  // namespace platform
