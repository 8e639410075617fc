// The text of a password that comes as bytes, from a password file or a redirected standard
// input, as the login compares it: UTF-8, however the file was saved, and only when the bytes
// say for sure which text they are.
#pragma once

#include <string>
#include <string_view>

namespace make_database {

enum class PasswordBytesReading {
  kText,         // one text: UTF-8 (with a byte-order mark, or bytes that are no GBK), GBK
                 // (bytes that are no UTF-8) or plain ASCII
  kNotText,      // neither UTF-8 nor GBK
  kTwoReadings,  // both UTF-8 and GBK, as two different texts (小学 in GBK is Сѧ in UTF-8)
};

// Reads the bytes; `text` receives the password's text in UTF-8 when the result is kText.
// GBK (code page 936) is what Notepad saves as "ANSI" on a Chinese Windows.
PasswordBytesReading ReadPasswordBytes(std::string_view bytes, std::string& text);

// Text that a person typed, which comes from the console already decoded: UTF-8, or else GBK
// for a terminal that sends it; false for bytes that are neither.
bool ReadTypedPassword(std::string_view bytes, std::string& text);

}  // namespace make_database
