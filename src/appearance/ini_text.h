// The text of an INI file as raw bytes: finding an item's value and setting one, leaving every
// other byte of the text as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace appearance {

// Lines end at CR LF, LF or CR; a UTF-8 byte order mark before the first line is skipped.
// "[name]" opens a section (blanks around the name are ignored, text after "]" too); an item
// is "key=value" with blanks around key and value ignored. Other lines, and items before the
// first section, are ignored. Names compare byte for byte. The first item of that key in any
// section of that name is the one that counts, for reading and for writing alike.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// Gives the item that FindIniValue finds the new value (its key, the "=" and the blanks after
// it stay as they were); else adds "key=value" after the last line of the section's first
// block that is not blank; else appends the section and the item at the end. New lines end
// like the text's first line (CR LF in a text without line ends).
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace appearance
