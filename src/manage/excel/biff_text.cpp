/*
 * Turns the character bytes of workbook strings into UTF-8 and maps code page numbers to those
 * Windows uses.
 */
#include "manage/excel/biff_text.h"

#include "manage/excel/little_endian.h"
#include "platform/utf8.h"

namespace excel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void AppendUtf16(std::string_view bytes, char16_t& pendingHigh, std::string& out) {
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const char16_t unit = ReadU16(bytes, at);
    if (pendingHigh != 0) {
      if (IsLowSurrogate(unit)) {
        // The units D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
        platform::AppendUtf8(0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00), out);
        pendingHigh = 0;
        continue;
      }
      // The stored half found no partner. The current unit is still handled below, as it may begin
      // a pair itself.
      platform::AppendUtf8(kReplacement, out);
      pendingHigh = 0;
    }
    if (IsHighSurrogate(unit)) {
      pendingHigh = unit;
    } else {
      platform::AppendUtf8(IsLowSurrogate(unit) ? kReplacement : unit, out);
    }
  }
}

void FinishUtf16(char16_t& pendingHigh, std::string& out) {
  if (pendingHigh != 0) platform::AppendUtf8(kReplacement, out);
  pendingHigh = 0;
}

void AppendCompressed(std::string_view bytes, std::string& out) {
  // The cast keeps bytes from 0x80 on from turning negative where char is signed: 0xE9 becomes
  // U+00E9.
  for (const char c : bytes) platform::AppendUtf8(static_cast<unsigned char>(c), out);
}

unsigned WindowsCodePage(std::uint16_t record) {
  switch (record) {
    case 367:
      return 20127;  // US-ASCII
    case 32768:
      return 10000;  // Apple Roman
    case 32769:
      return 1252;
    default:
      return record;
  }
}

}  // namespace excel
