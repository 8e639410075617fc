// GBK codec: the system's code page 936 tables (glibc iconv natively, the Windows code page
// functions in the Windows build) are read once into lookup tables, so that both builds map
// alike and encoding is the exact inverse of decoding.
#include "platform/gbk.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace platform {

namespace {

constexpr unsigned kFirstLead = 0x81;
constexpr unsigned kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kTrailCount = 0x100 - kFirstTrail;
// Bytes 0x80 to 0xFF that start no character are kept as U+F780 to U+F7FF.
constexpr char32_t kStrayByteBase = 0xF700;
constexpr char32_t kFirstStray = kStrayByteBase + 0x80;
constexpr char32_t kLastStray = kStrayByteBase + 0xFF;

bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Asks the system for the one character that `bytes` encode in code page 936; 0 when they
// encode none, or more than one.
class SystemDecoder {
 public:
#ifdef _WIN32
  char32_t Decode(const char* bytes, int length) const {
    wchar_t out[2];
    const int count = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes, length, out, 2);
    return count == 1 ? static_cast<char32_t>(out[0]) : 0;
  }
#else
  SystemDecoder() : handle_(iconv_open("UTF-32LE", "GBK")) {}
  ~SystemDecoder() {
    if (handle_ != kNoHandle) iconv_close(handle_);
  }
  SystemDecoder(const SystemDecoder&) = delete;
  SystemDecoder& operator=(const SystemDecoder&) = delete;

  char32_t Decode(const char* bytes, int length) const {
    if (handle_ == kNoHandle) return 0;
    char in[2] = {bytes[0], length > 1 ? bytes[1] : '\0'};
    char* inPointer = in;
    std::size_t inLeft = static_cast<std::size_t>(length);
    unsigned char out[8];
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    const std::size_t result = iconv(handle_, &inPointer, &inLeft, &outPointer, &outLeft);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4) {
      return 0;
    }
    return static_cast<char32_t>(out[0]) | (static_cast<char32_t>(out[1]) << 8) |
           (static_cast<char32_t>(out[2]) << 16) | (static_cast<char32_t>(out[3]) << 24);
  }

 private:
  static inline const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);
  iconv_t handle_;
#endif
};

struct Tables {
  // The character of a lone byte 0x80 to 0xFF (only 0x80, the euro sign, has one); 0 for none.
  std::array<char16_t, 0x80> single{};
  // The character of a pair, at (lead − 0x81) × 192 + (trail − 0x40); 0 for none.
  std::vector<char16_t> pairs = std::vector<char16_t>((kLastLead - kFirstLead + 1) * kTrailCount);
  // The GBK code of a character: a byte below 0x100, a lead and trail byte as lead × 256 +
  // trail above; 0 for none.
  std::vector<std::uint16_t> codes = std::vector<std::uint16_t>(0x10000);
};

// Keeps a system character for the tables unless it is one that GBK proper lacks: the
// private-use characters of the user-defined area (only some systems map them) and anything
// beyond the Basic Multilingual Plane.
bool Acceptable(char32_t c) { return c >= 0x80 && c <= 0xFFFF && !IsPrivateUse(c); }

Tables BuildTables() {
  Tables tables;
  const SystemDecoder decoder;
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const char in = static_cast<char>(byte);
    const char32_t c = decoder.Decode(&in, 1);
    if (!Acceptable(c) || tables.codes[c] != 0) continue;
    tables.single[byte - 0x80] = static_cast<char16_t>(c);
    tables.codes[c] = static_cast<std::uint16_t>(byte);
  }
  for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
    for (unsigned trail = kFirstTrail; trail <= 0xFF; ++trail) {
      if (trail == 0x7F || trail == 0xFF) continue;
      const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const char32_t c = decoder.Decode(in, 2);
      if (!Acceptable(c) || tables.codes[c] != 0) continue;
      tables.pairs[(lead - kFirstLead) * kTrailCount + (trail - kFirstTrail)] =
          static_cast<char16_t>(c);
      tables.codes[c] = static_cast<std::uint16_t>(lead << 8 | trail);
    }
  }
  return tables;
}

const Tables& GetTables() {
  static const Tables tables = BuildTables();
  return tables;
}

// The character that starts at gbk[i], moving i past it; a byte that starts none gives its
// stray-byte character.
char32_t DecodeGbk(const Tables& tables, std::string_view gbk, std::size_t& i) {
  const unsigned byte = static_cast<unsigned char>(gbk[i++]);
  if (byte < 0x80) return byte;
  if (byte >= kFirstLead && byte <= kLastLead && i < gbk.size()) {
    const unsigned trail = static_cast<unsigned char>(gbk[i]);
    if (trail >= kFirstTrail) {
      const char16_t c = tables.pairs[(byte - kFirstLead) * kTrailCount + (trail - kFirstTrail)];
      if (c != 0) {
        ++i;
        return c;
      }
    }
  }
  const char16_t single = tables.single[byte - 0x80];
  return single != 0 ? single : kStrayByteBase + byte;
}

bool IsStray(char32_t c) { return c >= kFirstStray && c <= kLastStray; }

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  const Tables& tables = GetTables();
  std::wstring wide;
  wide.reserve(gbk.size());
  for (std::size_t i = 0; i < gbk.size();) wide += static_cast<wchar_t>(DecodeGbk(tables, gbk, i));
  return Narrow(wide);
}

bool IsGbk(std::string_view bytes) {
  const Tables& tables = GetTables();
  for (std::size_t i = 0; i < bytes.size();) {
    if (IsStray(DecodeGbk(tables, bytes, i))) return false;
  }
  return true;
}

std::string Utf8ToGbk(std::string_view utf8) {
  const Tables& tables = GetTables();
  const std::wstring wide = Widen(utf8);
  std::string out;
  out.reserve(wide.size() * 2);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const auto c = static_cast<char32_t>(wide[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (IsStray(c)) {
      out += static_cast<char>(c - kStrayByteBase);
    } else if (c <= 0xFFFF && !IsSurrogate(c) && tables.codes[c] != 0) {
      const std::uint16_t code = tables.codes[c];
      if (code > 0xFF) out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      // A character beyond the Basic Multilingual Plane is one "?", also as a surrogate pair.
      if (IsHighSurrogate(c) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
        ++i;
      }
      out += '?';
    }
  }
  return out;
}

}  // namespace platform
