#include "password_text.h"

#include "platform/gbk.h"
#include "platform/utf8.h"

namespace make_database {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (platform::DecodeUtf8(bytes, i) == platform::kInvalidCodePoint) return false;
  }
  return true;
}

}  // namespace

PasswordBytesReading ReadPasswordBytes(std::string_view bytes, std::string& text) {
  if (bytes.starts_with(kByteOrderMark)) {
    bytes.remove_prefix(kByteOrderMark.size());
    if (!IsUtf8(bytes)) return PasswordBytesReading::kNotText;
    text = bytes;
    return PasswordBytesReading::kText;
  }
  const bool utf8 = IsUtf8(bytes);
  const bool gbk = platform::IsGbk(bytes);
  if (!utf8 && !gbk) return PasswordBytesReading::kNotText;
  if (!gbk) {
    text = bytes;
    return PasswordBytesReading::kText;
  }
  const std::string fromGbk = platform::GbkToUtf8(bytes);
  // ASCII reads the same both ways; other bytes that are both give two passwords, and a
  // wrong guess would lock the administrator out.
  if (utf8 && fromGbk != bytes) return PasswordBytesReading::kTwoReadings;
  text = fromGbk;
  return PasswordBytesReading::kText;
}

bool ReadTypedPassword(std::string_view bytes, std::string& text) {
  if (IsUtf8(bytes)) {
    text = bytes;
    return true;
  }
  if (!platform::IsGbk(bytes)) return false;
  text = platform::GbkToUtf8(bytes);
  return true;
}

}  // namespace make_database
