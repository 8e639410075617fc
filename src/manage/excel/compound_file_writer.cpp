/*
 * Builds a compound file in memory from a list of streams. The streams are first sorted by size
 * into regular sectors or the mini stream, which settles how many sectors the data needs. From
 * that come the size of the FAT and the position of each part, then the FAT itself and the
 * directory tree. The output is allocated last, at its final size, and filled in place by offset.
 * Sector numbers in the tables count from the end of the header.
 */
#include "manage/excel/compound_file_writer.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace excel {

namespace {

constexpr std::size_t kSectorSize = 512;
constexpr std::size_t kMiniSectorSize = 64;
constexpr std::size_t kMiniCutoff = 4096;
constexpr std::size_t kEntriesPerFatSector = kSectorSize / 4;
constexpr std::size_t kEntriesPerDifatSector = kEntriesPerFatSector - 1;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

// Writes over bytes that are already there, low byte first; `out` must reach past `at` + 1.
void Put16(std::string& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::size_t at, std::uint32_t value) {
  Put16(out, at, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(out, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// Rounds up to whole units: 0 bytes need 0, 512 bytes need one sector of 512 and 513 need two.
std::size_t Units(std::size_t size, std::size_t unit) { return (size + unit - 1) / unit; }

std::string Padded(std::string bytes, std::size_t unit) {
  bytes.resize(Units(bytes.size(), unit) * unit, '\0');
  return bytes;
}

// Directory entries are ordered by name length first, then by the names in upper case.
bool ComesBefore(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return upper(a[i]) < upper(b[i]);
  }
  // Equal names come before each other in neither direction, as std::sort requires of its
  // comparison.
  return false;
}

// The defaults describe an unused slot. An empty stream keeps the default start, the end of a
// chain.
struct Entry {
  std::string name;
  std::uint8_t type = 0;    // 2 stream, 5 root
  std::uint8_t colour = 1;  // 0 red, 1 black
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
  std::uint32_t start = kEndOfChain;
  std::uint32_t size = 0;
};

// Links the sorted entries [first, last) into a balanced binary tree and returns its root.
// Nodes on the deepest level of an incomplete tree are red, the rest black, so every path
// holds the same number of black nodes.
std::uint32_t LinkTree(std::vector<Entry>& entries, const std::vector<std::uint32_t>& sorted,
                       std::size_t first, std::size_t last, int depth, int redDepth) {
  // An empty range ends the recursion and becomes the missing link of a leaf, or of the root when
  // there are no streams.
  if (first >= last) return kNoEntry;
  const std::size_t middle = first + (last - first) / 2;
  Entry& node = entries[sorted[middle]];
  node.colour = depth == redDepth ? 0 : 1;
  node.left = LinkTree(entries, sorted, first, middle, depth + 1, redDepth);
  node.right = LinkTree(entries, sorted, middle + 1, last, depth + 1, redDepth);
  return sorted[middle];
}

void WriteEntry(std::string& out, std::size_t at, const Entry& entry) {
  std::size_t i = 0;
  for (; i < entry.name.size(); ++i)
    Put16(out, at + 2 * i, static_cast<unsigned char>(entry.name[i]));
  // The length is in bytes and includes the closing zero, which the zero-filled buffer supplies:
  // "Book" gives 2 * (4 + 1) = 10. A name of 31 characters fills the 64-byte field exactly.
  if (entry.type != 0) Put16(out, at + 0x40, static_cast<std::uint16_t>(2 * (i + 1)));
  out[at + 0x42] = static_cast<char>(entry.type);
  out[at + 0x43] = static_cast<char>(entry.type != 0 ? entry.colour : 0);
  Put32(out, at + 0x44, entry.left);
  Put32(out, at + 0x48, entry.right);
  Put32(out, at + 0x4C, entry.child);
  Put32(out, at + 0x74, entry.type != 0 ? entry.start : 0);
  Put32(out, at + 0x78, entry.size);
}

// Marks a chain of `count` sectors from `first` in a table.
void Chain(std::vector<std::uint32_t>& table, std::size_t first, std::size_t count) {
  // For first 5 and count 3 the entries are 6, 7 and the end mark. A count of 0 writes nothing, so
  // absent parts need no special case.
  for (std::size_t i = 0; i < count; ++i) {
    table[first + i] = i + 1 < count ? static_cast<std::uint32_t>(first + i + 1) : kEndOfChain;
  }
}

}  // namespace

std::string WriteCompoundFile(const std::vector<NamedStream>& streams) {
  // Entry 0 is the root and stream i is entry i + 1. The tree links use these indexes, so the
  // entries must be written in this order.
  std::vector<Entry> entries(1 + streams.size());
  entries[0].name = "Root Entry";
  entries[0].type = 5;

  // Small streams go into the mini stream, which is stored as the root entry's stream.
  std::string miniStream;
  std::vector<std::uint32_t> miniFat;
  std::string regular;  // the sectors of the large streams, back to back
  std::vector<std::pair<std::size_t, std::size_t>> regularChains;  // first sector, count
  for (std::size_t i = 0; i < streams.size(); ++i) {
    Entry& entry = entries[i + 1];
    entry.name = streams[i].name;
    entry.type = 2;
    entry.size = static_cast<std::uint32_t>(streams[i].bytes.size());
    if (streams[i].bytes.empty()) continue;
    // Must be the same cutoff as the header states, because a reader picks the table to follow
    // from the stream's size.
    if (streams[i].bytes.size() < kMiniCutoff) {
      const std::size_t first = miniStream.size() / kMiniSectorSize;
      const std::size_t count = Units(streams[i].bytes.size(), kMiniSectorSize);
      // Padding keeps the next stream on a mini sector boundary, so the division above is exact:
      // after a stream of 100 bytes, which takes two mini sectors, the next one starts at 2.
      miniStream += Padded(streams[i].bytes, kMiniSectorSize);
      miniFat.resize(first + count);
      Chain(miniFat, first, count);
      entry.start = static_cast<std::uint32_t>(first);
    } else {
      const std::size_t first = regular.size() / kSectorSize;
      regularChains.emplace_back(first, Units(streams[i].bytes.size(), kSectorSize));
      regular += Padded(streams[i].bytes, kSectorSize);
      // This is already the final sector number, because the large streams are laid out from
      // sector 0.
      entry.start = static_cast<std::uint32_t>(first);
    }
  }

  // Sector layout: large streams, mini stream, mini FAT, directory, FAT, DIFAT.
  const std::size_t regularSectors = regular.size() / kSectorSize;
  const std::size_t miniStreamSectors = Units(miniStream.size(), kSectorSize);
  const std::size_t miniFatSectors = Units(miniFat.size() * 4, kSectorSize);
  const std::size_t directorySectors = Units(entries.size() * kDirectoryEntrySize, kSectorSize);
  const std::size_t dataSectors =
      regularSectors + miniStreamSectors + miniFatSectors + directorySectors;
  std::size_t fatSectors = 0;
  std::size_t difatSectors = 0;
  // The FAT also has an entry for each of its own sectors and those of the DIFAT, so its size is
  // repeated until it settles. With 128 data sectors the first pass gives 1 FAT sector, the second
  // needs Units(129, 128) = 2, and the third confirms 2.
  for (;;) {
    const std::size_t neededFat =
        Units(dataSectors + fatSectors + difatSectors, kEntriesPerFatSector);
    const std::size_t neededDifat =
        neededFat > kHeaderDifatEntries
            ? Units(neededFat - kHeaderDifatEntries, kEntriesPerDifatSector)
            : 0;
    if (neededFat == fatSectors && neededDifat == difatSectors) break;
    fatSectors = neededFat;
    difatSectors = neededDifat;
  }
  const std::size_t miniStreamStart = regularSectors;
  const std::size_t miniFatStart = miniStreamStart + miniStreamSectors;
  const std::size_t directoryStart = miniFatStart + miniFatSectors;
  const std::size_t fatStart = directoryStart + directorySectors;
  const std::size_t difatStart = fatStart + fatSectors;
  const std::size_t totalSectors = difatStart + difatSectors;

  // Slots past the last sector of the file stay marked as free.
  std::vector<std::uint32_t> fat(fatSectors * kEntriesPerFatSector, kFree);
  for (const auto& [first, count] : regularChains) Chain(fat, first, count);
  Chain(fat, miniStreamStart, miniStreamSectors);
  Chain(fat, miniFatStart, miniFatSectors);
  Chain(fat, directoryStart, directorySectors);
  // FAT and DIFAT sectors are not chained in the FAT; they carry marks of their own and are found
  // through the header.
  std::fill_n(fat.begin() + fatStart, fatSectors, kFatSector);
  std::fill_n(fat.begin() + difatStart, difatSectors, kDifatSector);

  if (!miniStream.empty()) entries[0].start = static_cast<std::uint32_t>(miniStreamStart);
  entries[0].size = static_cast<std::uint32_t>(miniStream.size());
  std::vector<std::uint32_t> sorted(streams.size());
  // Starts at 1 to leave out the root. The indexes are sorted and the entries stay where they are.
  std::iota(sorted.begin(), sorted.end(), 1);
  std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
    return ComesBefore(entries[a].name, entries[b].name);
  });
  int fullLevels = 0;
  while ((std::size_t{1} << (fullLevels + 1)) - 1 <= sorted.size()) ++fullLevels;
  // With 4 streams two levels are full (3 nodes) and the fourth node sits alone at depth 2, which
  // becomes the red depth. With 3 streams the tree is complete, and -1 matches no depth, so all
  // nodes are black.
  const bool complete = (std::size_t{1} << fullLevels) - 1 == sorted.size();
  entries[0].child = LinkTree(entries, sorted, 0, sorted.size(), 0, complete ? -1 : fullLevels);

  // The extra sector is the header. Zero filling covers the header fields not set below and the
  // padding after short parts.
  std::string out(kSectorSize * (1 + totalSectors), '\0');
  out.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  Put16(out, 0x18, 0x003E);  // minor version
  Put16(out, 0x1A, 0x0003);  // major version 3: 512-byte sectors
  Put16(out, 0x1C, 0xFFFE);  // byte order mark
  Put16(out, 0x1E, 9);       // sector size 2^9
  Put16(out, 0x20, 6);       // mini sector size 2^6
  Put32(out, 0x2C, static_cast<std::uint32_t>(fatSectors));
  Put32(out, 0x30, static_cast<std::uint32_t>(directoryStart));
  Put32(out, 0x38, static_cast<std::uint32_t>(kMiniCutoff));
  Put32(out, 0x3C, miniFatSectors ? static_cast<std::uint32_t>(miniFatStart) : kEndOfChain);
  Put32(out, 0x40, static_cast<std::uint32_t>(miniFatSectors));
  Put32(out, 0x44, difatSectors ? static_cast<std::uint32_t>(difatStart) : kEndOfChain);
  Put32(out, 0x48, static_cast<std::uint32_t>(difatSectors));
  for (std::size_t i = 0; i < kHeaderDifatEntries; ++i) {
    Put32(out, 0x4C + 4 * i, i < fatSectors ? static_cast<std::uint32_t>(fatStart + i) : kFree);
  }

  const auto sectorAt = [](std::size_t sector) { return (sector + 1) * kSectorSize; };
  // Each replacement has the length of what it replaces, so nothing behind it moves.
  out.replace(sectorAt(0), regular.size(), regular);
  out.replace(sectorAt(miniStreamStart), miniStream.size(), miniStream);
  // The rest of the last mini FAT sector is marked free; zeros there would read as links to mini
  // sector 0.
  for (std::size_t i = 0; i < miniFatSectors * kEntriesPerFatSector; ++i) {
    Put32(out, sectorAt(miniFatStart) + 4 * i, i < miniFat.size() ? miniFat[i] : kFree);
  }
  // A directory sector holds 4 entries, so a root with two streams is followed by one unused
  // entry.
  for (std::size_t i = 0; i < directorySectors * kSectorSize / kDirectoryEntrySize; ++i) {
    Entry unused;
    WriteEntry(out, sectorAt(directoryStart) + i * kDirectoryEntrySize,
               i < entries.size() ? entries[i] : unused);
  }
  for (std::size_t i = 0; i < fat.size(); ++i) Put32(out, sectorAt(fatStart) + 4 * i, fat[i]);
  for (std::size_t d = 0; d < difatSectors; ++d) {
    const std::size_t base = sectorAt(difatStart + d);
    for (std::size_t i = 0; i < kEntriesPerDifatSector; ++i) {
      // The header lists FAT sectors 0 to 108, so the first DIFAT sector begins with 109 and the
      // second with 109 + 127 = 236.
      const std::size_t fatIndex = kHeaderDifatEntries + d * kEntriesPerDifatSector + i;
      Put32(out, base + 4 * i,
            fatIndex < fatSectors ? static_cast<std::uint32_t>(fatStart + fatIndex) : kFree);
    }
    Put32(out, base + kSectorSize - 4,
          d + 1 < difatSectors ? static_cast<std::uint32_t>(difatStart + d + 1) : kEndOfChain);
  }
  return out;
}

}  // namespace excel
