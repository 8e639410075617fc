#include "manage/excel/biff_text.h"

#include "manage/excel/little_endian.h"
#include "platform/gbk.h"
#include "platform/utf8.h"

namespace excel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uint16_t kGbkCodePage = 936;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Windows-1252 differs from Latin-1 in 0x80 to 0x9F; its five unassigned bytes keep their
// Latin-1 meaning, as the system's conversion does.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

void AppendUtf16(std::string_view bytes, char16_t& pendingHigh, std::string& out) {
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const char16_t unit = ReadU16(bytes, at);
    if (pendingHigh != 0) {
      if (IsLowSurrogate(unit)) {
        platform::AppendUtf8(0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00), out);
        pendingHigh = 0;
        continue;
      }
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
  for (const char c : bytes) platform::AppendUtf8(static_cast<unsigned char>(c), out);
}

std::string DecodeCodePage(std::string_view bytes, std::uint16_t codePage) {
  if (codePage == kGbkCodePage) return platform::GbkToUtf8(bytes);
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    platform::AppendUtf8(byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte, out);
  }
  return out;
}

}  // namespace excel
