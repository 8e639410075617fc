// The reader of our skin file format. Freestanding (no library at all), so that the skin
// engine DLL and the native tests share it.
//
// A skin file, all numbers little-endian:
//   offset  size  field
//        0     8  signature "PDSKIN", 0x1A, 0x01
//        8     4  length of the whole file in bytes, 24 to 65536
//       12     4  checksum: FNV-1a (32 bits) of the bytes from offset 16 to the end
//       16     2  format version, 1
//       18     2  number of records
//       20     4  reserved, 0
//       24        the records, back to back: tag (2 bytes), payload length (2), payload
// Records (an unknown tag is skipped; a missing record leaves the defaults below):
//   1  name: UTF-16LE text without NUL, at most 31 characters kept
//   2  colours: 4-byte Windows colour values 0x00BBGGRR in the order of SkinColour; fewer
//      than kSkinColourCount leave the rest at their defaults, more are ignored
//   3  style: bytes id, caption style, button radius, caption button shape, gloss percent
//   4  stripes: up to 8 colour values that the striped caption style paints in bands
// The reader refuses a file whose signature, length, checksum, version or any record does
// not hold; a refused file changes nothing.
#pragma once

namespace skin {

using u8 = unsigned char;
using u16 = unsigned short;
using u32 = unsigned int;

enum SkinColour : u32 {
  kCaptionTop,
  kCaptionBottom,
  kCaptionInactiveTop,
  kCaptionInactiveBottom,
  kCaptionText,
  kCaptionInactiveText,
  kCaptionLine,  // the line under the caption and the gloss's edge
  kFrameOuter,
  kFrame,
  kFrameInactive,
  kFrameInner,
  kBackground,
  kText,
  kButtonTop,
  kButtonBottom,
  kButtonBorder,
  kButtonText,
  kButtonHotTop,
  kButtonHotBottom,
  kButtonPressedTop,
  kButtonPressedBottom,
  kButtonDisabledText,
  kEditBackground,
  kEditText,
  kEditBorder,
  kReadOnlyBackground,
  kCaptionButton,
  kCaptionButtonHot,
  kCaptionButtonPressed,
  kCaptionButtonGlyph,
  kCloseButtonHot,
  kFocus,
  kSkinColourCount
};

enum CaptionStyle : u8 {
  kCaptionGradient = 0,  // top to bottom
  kCaptionGlass = 1,     // a lighter upper half over a darker lower half
  kCaptionStripes = 2,   // horizontal bands of the stripe colours
  kCaptionFlow = 3,      // left to right, with a gloss over the upper half
};

struct Skin {
  u32 colours[kSkinColourCount];
  u32 stripes[8];
  u32 stripeCount;
  u8 id;
  u8 captionStyle;
  u8 buttonRadius;
  u8 roundCaptionButtons;
  u8 glossPercent;
  wchar_t name[32];
};

inline constexpr u8 kSignature[8] = {'P', 'D', 'S', 'K', 'I', 'N', 0x1A, 0x01};
inline constexpr u32 kHeaderSize = 24;
inline constexpr u32 kMaxFileSize = 65536;
inline constexpr u16 kVersion = 1;
inline constexpr u16 kTagName = 1, kTagColours = 2, kTagStyle = 3, kTagStripes = 4;

inline u32 ReadU16(const u8* p) { return static_cast<u32>(p[0] | p[1] << 8); }
inline u32 ReadU32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}

inline u32 Fnv1a(const u8* p, u32 length) {
  u32 hash = 2166136261u;
  for (u32 i = 0; i < length; ++i) hash = (hash ^ p[i]) * 16777619u;
  return hash;
}

// The look of a skin without records: the platform's classic grey.
inline void DefaultSkin(Skin* skin) {
  static constexpr u32 kDefaults[kSkinColourCount] = {
      0x00A56E3A, 0x00D8A47A, 0x00808080, 0x00C0C0C0, 0x00FFFFFF, 0x00E0E0E0, 0x00FFFFFF,
      0x00404040, 0x00C0C0C0, 0x00C0C0C0, 0x00808080, 0x00F0F0F0, 0x00000000, 0x00FFFFFF,
      0x00E0E0E0, 0x00707070, 0x00000000, 0x00FFFFFF, 0x00F0E0D0, 0x00D0D0D0, 0x00E0E0E0,
      0x00A0A0A0, 0x00FFFFFF, 0x00000000, 0x00808080, 0x00F0F0F0, 0x00D0D0D0, 0x00E0E0E0,
      0x00A0A0A0, 0x00000000, 0x002020E0, 0x00000000};
  for (u32 i = 0; i < kSkinColourCount; ++i) skin->colours[i] = kDefaults[i];
  for (u32 i = 0; i < 8; ++i) skin->stripes[i] = 0;
  skin->stripeCount = 0;
  skin->id = 0;
  skin->captionStyle = kCaptionGradient;
  skin->buttonRadius = 3;
  skin->roundCaptionButtons = 0;
  skin->glossPercent = 40;
  skin->name[0] = 0;
}

// The length a file declares, when its fixed header holds; 0 otherwise. Reads 24 bytes.
inline u32 DeclaredLength(const u8* file) {
  for (u32 i = 0; i < 8; ++i) {
    if (file[i] != kSignature[i]) return 0;
  }
  const u32 length = ReadU32(file + 8);
  if (length < kHeaderSize || length > kMaxFileSize) return 0;
  if (ReadU16(file + 16) != kVersion || ReadU32(file + 20) != 0) return 0;
  return length;
}

// Reads a whole file of the declared length into the skin; false (and the skin untouched)
// when anything does not hold.
inline bool ReadSkin(const u8* file, Skin* out) {
  if (!file) return false;
  const u32 length = DeclaredLength(file);
  if (length == 0 || Fnv1a(file + 16, length - 16) != ReadU32(file + 12)) return false;
  Skin skin;
  DefaultSkin(&skin);
  const u32 records = ReadU16(file + 18);
  u32 at = kHeaderSize;
  for (u32 r = 0; r < records; ++r) {
    if (length - at < 4) return false;
    const u32 tag = ReadU16(file + at);
    const u32 size = ReadU16(file + at + 2);
    at += 4;
    if (length - at < size) return false;
    const u8* payload = file + at;
    if (tag == kTagName) {
      if (size % 2) return false;
      u32 n = size / 2 < 31 ? size / 2 : 31;
      for (u32 i = 0; i < n; ++i) skin.name[i] = static_cast<wchar_t>(ReadU16(payload + 2 * i));
      skin.name[n] = 0;
    } else if (tag == kTagColours) {
      if (size % 4) return false;
      for (u32 i = 0; i < size / 4 && i < kSkinColourCount; ++i) {
        skin.colours[i] = ReadU32(payload + 4 * i) & 0x00FFFFFF;
      }
    } else if (tag == kTagStyle) {
      if (size < 5) return false;
      skin.id = payload[0];
      skin.captionStyle =
          payload[1] <= kCaptionFlow ? payload[1] : static_cast<u8>(kCaptionGradient);
      skin.buttonRadius = payload[2] <= 12 ? payload[2] : 12;
      skin.roundCaptionButtons = payload[3] ? 1 : 0;
      skin.glossPercent = payload[4] <= 100 ? payload[4] : 100;
    } else if (tag == kTagStripes) {
      if (size % 4) return false;
      skin.stripeCount = size / 4 < 8 ? size / 4 : 8;
      for (u32 i = 0; i < skin.stripeCount; ++i)
        skin.stripes[i] = ReadU32(payload + 4 * i) & 0x00FFFFFF;
    }
    at += size;
  }
  if (at != length) return false;
  *out = skin;
  return true;
}

}  // namespace skin
