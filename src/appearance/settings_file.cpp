// The settings file: names and values are converted to GBK for the file, while the rest of
// the file is handled as raw bytes so that lines written by others stay byte for byte.
#include "appearance/settings_file.h"

#include <climits>
#include <optional>
#include <utility>

#include "appearance/ini_text.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace appearance {

namespace {

// Either character alone counts, since the INI reader ends a line at a lone CR as well as at a
// lone LF.
bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// An empty value passes and is stored as "key=". A value may also hold "=", because the reader
// splits an item at its first one: "a=b=c" reads back as key "a" with value "b=c".
bool CanBeStored(std::string_view section, std::string_view key, std::string_view value) {
  if (section.empty() || key.empty()) return false;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  return key.find('=') == std::string_view::npos && section.find(']') == std::string_view::npos;
}

}  // namespace

SettingsFile::SettingsFile(std::string programDirectory)
    : directory_(std::move(programDirectory)) {}

std::string SettingsFile::Path() const { return platform::JoinPath(directory_, kSettingsFileName); }

bool SettingsFile::SettingsFileExists() const { return platform::IsRegularFile(Path()); }

// Merges a missing item with one stored empty; callers that must tell them apart use
// ReadStoredSetting.
std::string SettingsFile::ReadSetting(std::string_view section, std::string_view key) const {
  return ReadStoredSetting(section, key).value_or(std::string());
}

// The search compares names byte for byte with the file's GBK text, so section and key are
// converted before it and the value found is converted back to UTF-8.
std::optional<std::string> SettingsFile::ReadStoredSetting(std::string_view section,
                                                           std::string_view key) const {
  const std::optional<std::string> text = platform::ReadWholeFile(Path());
  if (!text) return std::nullopt;
  const std::optional<std::string> value =
      FindIniValue(*text, platform::Utf8ToGbk(section), platform::Utf8ToGbk(key));
  if (!value) return std::nullopt;
  return platform::GbkToUtf8(*value);
}

bool SettingsFile::WriteSetting(std::string_view section, std::string_view key,
                                std::string_view value) const {
  if (!CanBeStored(section, key, value)) return false;
  const std::string path = Path();
  // Stays empty when there is no file yet; SetIniValue then yields just "[section]" and
  // "key=value", each ended by CR LF.
  std::string text;
  if (platform::FileExists(path)) {
    // A file that is there but cannot be read is not overwritten: its items would be lost.
    std::optional<std::string> existing = platform::ReadWholeFile(path);
    if (!existing) return false;
    text = std::move(*existing);
  }
  const std::string updated = SetIniValue(text, platform::Utf8ToGbk(section),
                                          platform::Utf8ToGbk(key), platform::Utf8ToGbk(value));
  return platform::ReplaceFileContents(path, updated);
}

std::string NumberSettingText(long long number) { return std::to_string(number); }

// The bounds are checked while the number is still wide, so "3000000000" becomes 2147483647
// instead of wrapping in the cast.
int SettingNumber(std::string_view text) {
  const long long number = platform::ToInteger(text);
  if (number < INT_MIN) return INT_MIN;
  if (number > INT_MAX) return INT_MAX;
  return static_cast<int>(number);
}

std::string ColourSettingText(tk::Colour colour) { return std::to_string(colour); }

// Out-of-range numbers are not held to the nearest bound as in SettingNumber: "16777216" gives 0,
// not 16777215.
tk::Colour SettingColour(std::string_view text) {
  const long long number = platform::ToInteger(text);
  if (number < 0 || number > 0xFFFFFF) return 0;
  return static_cast<tk::Colour>(number);
}

std::string BooleanSettingText(bool value) {
  return std::string(value ? kTrueSettingText : kFalseSettingText);
}

// The comparison is with UTF-8 text, so a value from the file must have gone through GbkToUtf8
// first. Texts such as "1" or "true" read as false.
bool SettingBoolean(std::string_view text) { return text == kTrueSettingText; }

}  // namespace appearance
