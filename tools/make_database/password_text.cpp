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

std::optional<std::string> PasswordText(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  if (IsUtf8(bytes)) return std::string(bytes);
  if (platform::IsGbk(bytes)) return platform::GbkToUtf8(bytes);
  return std::nullopt;
}

}  // namespace make_database
