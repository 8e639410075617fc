// The compound file container: streams written by our writer read back whatever their size,
// and damaged or foreign containers refused without reading outside the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "manage/excel/compound_file.h"
#include "manage/excel/compound_file_writer.h"
#include "manage/excel/little_endian.h"
#include "unit/manage/excel_test_support.h"

namespace {

using excel::Refusal;

// The term i / 977 keeps neighbouring sectors apart. 512 * 131 is a multiple of 256, so with the
// first term alone every 512-byte sector would be the same and a reader that followed the wrong
// sector could pass.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
  return bytes;
}

// Overwrites four bytes in little-endian order and keeps the file's length, so positions worked
// out earlier stay valid.
void Patch32(std::string& file, std::size_t at, std::uint32_t value) {
  file.replace(at, 4, excel_test::Le32(value));
}

// The header fills the first 512 bytes, so sector 0 starts at 512 and sector 1 at 1024. The number
// is widened before the arithmetic, so adding 1 does not wrap in 32 bits.
std::size_t SectorOffset(std::uint32_t sector) { return (std::size_t{sector} + 1) * 512; }

// The position of the FAT entry of a sector, for files small enough to have one FAT sector.
std::size_t FatEntry(const std::string& file, std::uint32_t sector) {
  // The header holds the number of the first FAT sector at 0x4C. An entry takes 4 bytes, so one
  // FAT sector covers sectors 0 to 127.
  return SectorOffset(excel::ReadU32(file, 0x4C)) + 4 * sector;
}

// The position of the directory entry with the given index.
std::size_t DirectoryEntry(const std::string& file, std::size_t index) {
  // The header holds the first directory sector at 0x30. Entries take 128 bytes, four to a sector,
  // so indexes 0 to 3 are found without following the directory's chain. Entry 0 is the root.
  return SectorOffset(excel::ReadU32(file, 0x30)) + 128 * index;
}

TEST(CompoundFileTest, StreamsOfEverySizeComeBackAsWritten) {
  // Around the 64-byte mini sectors, the 4,096-byte line between mini and regular streams, the
  // 512-byte sectors, and past 109 FAT sectors, where DIFAT sectors begin.
  for (const std::size_t size : {0, 1, 63, 64, 65, 4095, 4096, 4097, 100000, 7200000}) {
    SCOPED_TRACE(size);
    const std::string bytes = Pattern(size);
    const std::string file =
        excel::WriteCompoundFile({{"Other", "small"}, {"Workbook", bytes}, {"Z", Pattern(5000)}});
    const excel::StreamRead read = excel::ReadRootStream(file, {"Workbook"});
    ASSERT_EQ(read.refusal, Refusal::kNone);
    EXPECT_EQ(read.bytes, bytes);
  }
}

TEST(CompoundFileTest, FindsStreamsByNameIgnoringCaseInTheOrderAsked) {
  std::vector<excel::NamedStream> streams;
  // Twelve fillers, two named streams and the root make 15 directory entries, which need four
  // directory sectors, so the search must go beyond the first.
  for (int i = 0; i < 12; ++i) streams.push_back({"S" + std::to_string(i), std::to_string(i)});
  streams.push_back({"Book", "five"});
  streams.push_back({"WORKBOOK", "eight"});
  const std::string file = excel::WriteCompoundFile(streams);
  // Book was stored before WORKBOOK, so this result shows that the order of the names asked for
  // decides, not the order in the file.
  EXPECT_EQ(excel::ReadRootStream(file, {"Workbook", "Book"}).bytes, "eight");
  EXPECT_EQ(excel::ReadRootStream(file, {"Book", "Workbook"}).bytes, "five");
  EXPECT_EQ(excel::ReadRootStream(file, {"s11"}).bytes, "11");
  const excel::StreamRead missing = excel::ReadRootStream(file, {"Nothing"});
  // A sound container without the stream has its own refusal, distinct from damage.
  EXPECT_EQ(missing.refusal, Refusal::kNoWorkbookStream);
}

TEST(CompoundFileTest, ForeignBytesAreNotCompoundFiles) {
  // The .xlsx and zero-byte cases are longer than a 512-byte header, so the signature must turn
  // them away, not the length. The signature alone is 8 bytes and has no full header, which also
  // counts as no compound file.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"nothing", ""},
      {"a CSV file", "幸运号,工号,部门,姓名\r\n0001,1001,财务部,张三\r\n"},
      {"an .xlsx file", std::string("PK\x03\x04\x14\x00\x06\x00", 8) + std::string(600, 'x')},
      {"the signature alone", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"},
      {"zero bytes", std::string(4096, '\0')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(excel::ReadRootStream(c.bytes, {"Workbook"}).refusal, Refusal::kNotCompoundFile)
        << c.what;
  }
}

TEST(CompoundFileTest, DamagedContainersAreRefused) {
  // One regular stream of 10 sectors (sectors 0 to 9) and one small stream in the mini stream.
  const std::string good =
      excel::WriteCompoundFile({{"Workbook", Pattern(5000)}, {"Small", Pattern(200)}});
  ASSERT_EQ(excel::ReadRootStream(good, {"Workbook"}).refusal, Refusal::kNone);
  ASSERT_EQ(excel::ReadRootStream(good, {"Small"}).refusal, Refusal::kNone);
  const std::function<void(std::string&)> none = [](std::string&) {};
  // Each case changes one thing and names the stream whose reading must run into it. Directory
  // entry 1 is Workbook and 2 is Small; in an entry 0x42 is the type, 0x74 the start sector and
  // 0x78 the size, and the root's size is that of the mini stream. The 4,000 given to Small stays
  // below 4,096, so it is still looked up in the mini stream, which is too short for it.
  const struct {
    const char* what;
    const char* stream;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"sector size 2^10", "Workbook", [](std::string& f) { f[0x1E] = 10; }},
      {"mini sector size 2^7", "Small", [](std::string& f) { f[0x20] = 7; }},
      {"FAT count beyond the file", "Workbook", [](std::string& f) { Patch32(f, 0x2C, 1000); }},
      {"no FAT", "Workbook", [](std::string& f) { Patch32(f, 0x2C, 0); }},
      {"FAT sector outside", "Workbook", [](std::string& f) { Patch32(f, 0x4C, 0x7FFFFFFF); }},
      {"directory outside", "Workbook", [](std::string& f) { Patch32(f, 0x30, 0x10000); }},
      {"directory chain loops", "Workbook",
       [](std::string& f) {
         const std::uint32_t dir = excel::ReadU32(f, 0x30);
         // The directory's FAT entry now names its own sector, so following the chain without a
         // limit would never end.
         Patch32(f, FatEntry(f, dir), dir);
       }},
      {"stream chain loops", "Workbook", [](std::string& f) { Patch32(f, FatEntry(f, 1), 0); }},
      {"stream chain ends early", "Workbook",
       [](std::string& f) { Patch32(f, FatEntry(f, 1), 0xFFFFFFFE); }},
      {"stream chain leaves the FAT", "Workbook",
       [](std::string& f) { Patch32(f, FatEntry(f, 1), 0xFFFFFFF0); }},
      {"stream starts outside", "Workbook",
       [](std::string& f) { Patch32(f, DirectoryEntry(f, 1) + 0x74, 0x00FFFFFF); }},
      {"stream larger than the file", "Workbook",
       [](std::string& f) { Patch32(f, DirectoryEntry(f, 1) + 0x78, 0x7FFFFFFF); }},
      {"root entry is not the root", "Workbook",
       [](std::string& f) { f[DirectoryEntry(f, 0) + 0x42] = 1; }},
      {"mini stream larger than the file", "Small",
       [](std::string& f) { Patch32(f, DirectoryEntry(f, 0) + 0x78, 0x7FFFFFFF); }},
      {"small stream past the mini stream", "Small",
       [](std::string& f) { Patch32(f, DirectoryEntry(f, 2) + 0x78, 4000); }},
      {"mini chain loops", "Small",
       [](std::string& f) {
         const std::uint32_t miniFat = excel::ReadU32(f, 0x3C);
         // Entry 1 of the mini FAT now leads back to mini sector 0, while the stream's 200 bytes
         // need a chain of four.
         Patch32(f, SectorOffset(miniFat) + 4 * 1, 0);
       }},
      {"mini FAT outside", "Small", [](std::string& f) { Patch32(f, 0x3C, 0x00FFFFFF); }},
      {"cut in the middle", "Workbook", [](std::string& f) { f.resize(f.size() / 2); }},
      {"cut after the header", "Workbook", [](std::string& f) { f.resize(600); }},
  };
  for (const auto& c : cases) {
    // Each case damages a fresh copy, so no damage carries over to the next.
    std::string file = good;
    c.damage(file);
    const excel::StreamRead read = excel::ReadRootStream(file, {c.stream});
    EXPECT_EQ(read.refusal, Refusal::kDamaged) << c.what;
    // Bytes gathered before the damage was met must not be handed out.
    EXPECT_TRUE(read.bytes.empty()) << c.what;
  }
}

// Looks for a name that is not there, so the search cannot stop early on a match and has to deal
// with the loop.
TEST(CompoundFileTest, DirectoryTreesThatLoopEndTheSearch) {
  std::string file = excel::WriteCompoundFile({{"A", "1"}, {"B", "2"}, {"C", "3"}});
  // Every entry names entry 1 as both its siblings: the search visits each entry once.
  for (std::size_t i = 1; i <= 3; ++i) {
    // In a directory entry 0x44 is the left sibling and 0x48 the right one. Entry 1 thus points to
    // itself on both sides.
    Patch32(file, DirectoryEntry(file, i) + 0x44, 1);
    Patch32(file, DirectoryEntry(file, i) + 0x48, 1);
  }
  // The root's child at 0x4C is where the search enters the tree, so it starts at the looping
  // entry.
  Patch32(file, DirectoryEntry(file, 0) + 0x4C, 1);
  // The loop counts as the end of the tree, not as damage: the answer is that the stream is
  // missing.
  EXPECT_EQ(excel::ReadRootStream(file, {"Workbook"}).refusal, Refusal::kNoWorkbookStream);
}

}  // namespace
