// The settings file ztsz.qvd in the program directory: one item read or written per call, GBK
// on disk, and the encodings of its values (numbers, colours, booleans).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/types.h"

namespace appearance {

inline constexpr std::string_view kSettingsFileName = "ztsz.qvd";

// Every call goes to the file: nothing is kept in memory between calls, so a change that
// another program makes is seen at the next read.
class SettingsFile {
 public:
  explicit SettingsFile(std::string programDirectory);

  // The program directory, a separator and ztsz.qvd.
  std::string Path() const;

  // True when a file (not a folder) stands at the path.
  bool SettingsFileExists() const;

  // The item's value; the empty text when the file, the section or the item is missing or the
  // file cannot be read.
  std::string ReadSetting(std::string_view section, std::string_view key) const;
  // The item's value as ReadSetting gives it, or nothing when the item is not in the file or
  // there is no file: an item stored with the empty text is there.
  std::optional<std::string> ReadStoredSetting(std::string_view section,
                                               std::string_view key) const;

  // Stores the value under the key, adding the item, its section and the file as needed; every
  // other byte of the file stays as it was. The new file replaces the old one in one move, so
  // a failed write leaves the old file whole. Returns false when the write failed, when the
  // file exists but cannot be read, or when a name is empty, a key holds "=", a section "]"
  // or any text a line break (such a text would not read back as the same item).
  bool WriteSetting(std::string_view section, std::string_view key, std::string_view value) const;

 private:
  std::string directory_;
};

// Number: a whole number in decimal digits. Reading takes the number the text begins with,
// truncated toward zero and held within the range of int; an empty or unreadable text is 0.
std::string NumberSettingText(long long number);
int SettingNumber(std::string_view text);

// ColourValue 0x00BBGGRR as its decimal number ("123903" is rgb(255,227,1)). Reading is as for
// a number; a number outside 0 to 16777215 is no colour and reads as 0, black, like an
// unreadable text.
std::string ColourSettingText(tk::Colour colour);
tk::Colour SettingColour(std::string_view text);

// Boolean: "真" for true, "假" for false; only the whole text "真" reads as true.
inline constexpr std::string_view kTrueSettingText = "真";
inline constexpr std::string_view kFalseSettingText = "假";
std::string BooleanSettingText(bool value);
bool SettingBoolean(std::string_view text);

}  // namespace appearance
