// The skin file format: the six stored skins read as the engine reads them, each clearly its
// own, and the reader refuses what does not hold.
#include "skin_engine/skin_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

// Four steps up from this source file: frame, unit, tests, then the root of the source tree. The
// path comes from __FILE__, so the sources must still be where they were compiled.
const std::filesystem::path kSkins =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
    "resources" / "skins";

// A file that cannot be opened gives an empty vector, not an error. Callers have to check for that
// before they pass data() on, because the reader gets a pointer and no length.
std::vector<unsigned char> Bytes(const char* file) {
  std::ifstream in(kSkins / file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Stored {
  const char* file;
  const wchar_t* name;
  unsigned id;
};

constexpr Stored kStored[] = {
    {"zhongguo_dahong.pdskin", L"中国大红", 1}, {"wenxin_jiayuan.pdskin", L"温馨家园", 2},
    {"meili_heise.pdskin", L"美丽黑色", 3},     {"qq2008.pdskin", L"QQ2008", 4},
    {"zise_liuguang.pdskin", L"紫色流光", 5},   {"qicai_tiaofu.pdskin", L"七彩条幅", 6},
};

TEST(SkinFile, TheSixStoredSkinsReadWithTheirNamesAndIds) {
  std::set<unsigned> captions, backgrounds;
  for (const Stored& s : kStored) {
    const auto bytes = Bytes(s.file);
    ASSERT_FALSE(bytes.empty()) << s.file;
    skin::Skin read{};
    ASSERT_TRUE(skin::ReadSkin(bytes.data(), &read)) << s.file;
    // The length in the header is the reader's only bound, so it must match the real file size
    // exactly.
    EXPECT_EQ(skin::DeclaredLength(bytes.data()), bytes.size());
    EXPECT_EQ(std::wstring(read.name), std::wstring(s.name));
    EXPECT_EQ(read.id, s.id);
    // Equal colours collapse in a set, so six entries at the end mean that no two skins share one.
    captions.insert(read.colours[skin::kCaptionTop]);
    backgrounds.insert(read.colours[skin::kBackground]);
  }
  EXPECT_EQ(captions.size(), 6u) << "every skin has a caption of its own";
  EXPECT_EQ(backgrounds.size(), 6u) << "and a background of its own";
}

TEST(SkinFile, TheFestiveRedIsRedAndTheBannerHasSevenStripes) {
  skin::Skin red{}, banner{};
  ASSERT_TRUE(skin::ReadSkin(Bytes("zhongguo_dahong.pdskin").data(), &red));
  ASSERT_TRUE(skin::ReadSkin(Bytes("qicai_tiaofu.pdskin").data(), &banner));
  const unsigned caption = red.colours[skin::kCaptionTop];
  // Red is the lowest byte of a colour and green the next one, so this asks for much red and
  // little green.
  EXPECT_GT(caption & 0xFF, 200u);
  EXPECT_LT((caption >> 8) & 0xFF, 80u);
  EXPECT_EQ(banner.captionStyle, skin::kCaptionStripes);
  EXPECT_EQ(banner.stripeCount, 7u);
}

TEST(SkinFile, TheReaderRefusesWhatDoesNotHoldAndLeavesTheSkinAlone) {
  const auto good = Bytes("qq2008.pdskin");
  struct Spoil {
    const char* what;
    std::size_t offset;
    unsigned char value;
  };
  // The header has its signature at 0, the length at 8, the checksum at 12, the version at 16, the
  // record count at 18 and the reserved field at 20. The checksum covers the bytes from 16 on, so
  // a change there also breaks the sum.
  const Spoil spoils[] = {
      {"signature", 0, 'X'},       {"signature's last byte", 7, 2},
      {"length too short", 8, 10}, {"length beyond the file", 9, 0xFF},
      {"checksum", 12, 0},         {"version", 16, 2},
      {"reserved", 20, 1},         {"a colour (checksum)", 40, 0x55},
      {"record count", 18, 9},
  };
  for (const Spoil& s : spoils) {
    auto bytes = good;
    // 0xFF in the second length byte declares at least 0xFF00 = 65280 bytes. The extra 70000 keep
    // such a length within the buffer, so a reader that believed it would still read owned memory.
    bytes.resize(bytes.size() + 70000, 0);  // room for a length that lies
    // If the byte already has the spoiling value its lowest bit is flipped instead, so the file
    // really differs in each case.
    bytes[s.offset] = bytes[s.offset] == s.value ? s.value ^ 1 : s.value;
    skin::Skin read{};
    // A mark that must survive: a refused file may not leave a half-filled skin behind.
    read.id = 77;
    EXPECT_FALSE(skin::ReadSkin(bytes.data(), &read)) << s.what;
    EXPECT_EQ(read.id, 77) << s.what;
  }
  EXPECT_FALSE(skin::ReadSkin(nullptr, nullptr));
}

TEST(SkinFile, MissingRecordsLeaveTheDefaultsAndUnknownOnesAreSkipped) {
  // A header and one unknown record, its checksum made right.
  std::vector<unsigned char> file = {'P', 'D', 'S', 'K', 'I', 'N', 0x1A, 0x01, 0,    0,
                                     0,   0,   0,   0,   0,   0,   1,    0,    1,    0,
                                     0,   0,   0,   0,   99,  0,   2,    0,    0xAB, 0xCD};
  // The file is 30 bytes: a 24-byte header and one record of type 99 with length 2 and two data
  // bytes. The size fits in the lowest length byte.
  file[8] = static_cast<unsigned char>(file.size());
  // The sum starts at byte 16, after the length and the checksum itself, and covers 14 bytes here.
  // It is stored lowest byte first.
  const unsigned sum = skin::Fnv1a(file.data() + 16, static_cast<unsigned>(file.size() - 16));
  for (int i = 0; i < 4; ++i) file[12 + i] = static_cast<unsigned char>(sum >> (8 * i));
  skin::Skin read{}, defaults{};
  skin::DefaultSkin(&defaults);
  // The skin passed in is all zero, so the default colour compared below has to come from the
  // reader.
  ASSERT_TRUE(skin::ReadSkin(file.data(), &read));
  EXPECT_EQ(read.colours[skin::kBackground], defaults.colours[skin::kBackground]);
  EXPECT_EQ(read.name[0], 0);
}

}  // namespace
