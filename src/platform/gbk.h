// Conversion between the program's UTF-8 texts and GBK (code page 936), the encoding of the
// settings file, whatever code page the system runs with.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Every GBK character converts both ways without loss; both builds use the same mapping (the
// system's code page 936 table without its private-use user-defined area, with 0x80 as the
// euro sign). A byte that starts no GBK character is kept as the private-use character
// U+F700 + byte (U+F780 to U+F7FF), so that bytes from a file that are not GBK come back
// unchanged through Utf8ToGbk.
std::string GbkToUtf8(std::string_view gbk);

// True when every byte belongs to a GBK character, so that GbkToUtf8 keeps none as it came.
bool IsGbk(std::string_view bytes);

// Characters that GBK lacks and malformed UTF-8 become "?"; the characters U+F780 to U+F7FF
// become the single bytes that GbkToUtf8 keeps them for.
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace platform
