// The text of a password that comes as bytes, from a password file or a redirected standard
// input, as the login compares it: UTF-8, however the file was saved.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace make_database {

// UTF-8 (a byte-order mark first is dropped), or else GBK (code page 936), in which Notepad
// saves "ANSI" on a Chinese Windows; nothing for bytes that are neither.
std::optional<std::string> PasswordText(std::string_view bytes);

}  // namespace make_database
