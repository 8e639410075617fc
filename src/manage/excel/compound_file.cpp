/*
 * Copies one stream out of a compound file held in memory. Open checks the header and loads the
 * FAT, the table that gives each sector's successor, and then the directory, whose own chain runs
 * through that table. ReadStream finds an entry by name and follows its chain, through the FAT for
 * a large stream or through the mini FAT into the mini stream for a small one. Open has to succeed
 * first, because ReadStream relies on the sector sizes, tables and root entry it leaves behind.
 */
#include "manage/excel/compound_file.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "manage/excel/little_endian.h"

namespace excel {

namespace {

constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;

// The links are indexes into the directory. kNoEntry lies beyond its end, so the tree walk drops
// it like any other index out of range.
struct DirectoryEntry {
  std::u16string name;
  std::uint8_t type = 0;
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;
};

bool SameNameIgnoringAsciiCase(std::u16string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The bytes of b go through unsigned char before the comparison; a negative char would otherwise
  // widen to a huge char32_t.
  const auto lower = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The container opened over the file's bytes; every read is checked against them.
class Container {
 public:
  explicit Container(std::string_view file) : file_(file) {}

  Refusal Open();
  Refusal ReadStream(std::initializer_list<std::string_view> names, std::string& out);

 private:
  Refusal ReadFat(std::uint32_t fatSectors, std::uint32_t firstDifat, std::uint32_t difatSectors);
  Refusal ReadDirectory(std::uint32_t firstSector);
  Refusal ReadMiniStream();
  // The sectors of the chain from `start` in `table`; stops after `wanted` sectors when that
  // is not 0. A chain that leaves the table or meets itself again is damage.
  Refusal Chain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::size_t limit,
                std::size_t wanted, std::vector<std::uint32_t>& sectors) const;
  // Appends `size` bytes of a chain of sectors of `unit` bytes within `source`.
  static Refusal Gather(std::string_view source, const std::vector<std::uint32_t>& sectors,
                        std::size_t unit, std::size_t first, std::uint64_t size, std::string& out);
  Refusal ReadRegular(std::uint32_t start, std::uint64_t size, std::string& out) const;
  const DirectoryEntry* FindRootStream(std::string_view name) const;

  // A view, not a copy: the file's bytes must outlive the container.
  std::string_view file_;
  std::size_t sectorSize_ = 512;
  std::size_t miniSectorSize_ = 64;
  std::uint32_t miniCutoff_ = 4096;
  std::uint32_t firstMiniFat_ = kEndOfChain;
  std::size_t sectorCount_ = 0;  // sectors that begin inside the file
  bool sizesAre64Bit_ = false;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> miniFat_;
  std::vector<DirectoryEntry> directory_;
  std::string miniStream_;
  bool miniStreamRead_ = false;
};

Refusal Container::Open() {
  // The size test comes first because the fixed header offsets are read without further checks.
  // The last of them, DIFAT entry 108, ends at 0x4C + 4 * 109 = 512, exactly kHeaderSize.
  if (file_.size() < kHeaderSize || file_.substr(0, kSignature.size()) != kSignature) {
    return Refusal::kNotCompoundFile;
  }
  const std::uint16_t major = ReadU16(file_, 0x1A);
  const std::uint16_t sectorShift = ReadU16(file_, 0x1E);
  const std::uint16_t miniShift = ReadU16(file_, 0x20);
  if (ReadU16(file_, 0x1C) != 0xFFFE || (sectorShift != 9 && sectorShift != 12) || miniShift != 6) {
    return Refusal::kDamaged;
  }
  // A shift of 9 gives 512-byte sectors, 12 gives 4,096 and the mini shift of 6 gives 64.
  sectorSize_ = std::size_t{1} << sectorShift;
  miniSectorSize_ = std::size_t{1} << miniShift;
  // Version 3 files may leave garbage in the high half of a stream's size.
  sizesAre64Bit_ = major >= 4;
  miniCutoff_ = ReadU32(file_, 0x38);
  firstMiniFat_ = ReadU32(file_, 0x3C);
  // The first sector follows the header, which fills a whole sector of the file's size.
  sectorCount_ = file_.size() > sectorSize_ ? (file_.size() - 1) / sectorSize_ : 0;
  const Refusal fat = ReadFat(ReadU32(file_, 0x2C), ReadU32(file_, 0x44), ReadU32(file_, 0x48));
  if (fat != Refusal::kNone) return fat;
  return ReadDirectory(ReadU32(file_, 0x30));
}

Refusal Container::ReadFat(std::uint32_t fatSectors, std::uint32_t firstDifat,
                           std::uint32_t difatSectors) {
  // Both counts come from the file, so they are held to the number of sectors before they size a
  // reservation or bound a loop.
  if (fatSectors == 0 || fatSectors > sectorCount_ || difatSectors > sectorCount_) {
    return Refusal::kDamaged;
  }
  std::vector<std::uint32_t> fatSectorList;
  fatSectorList.reserve(fatSectors);
  for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectorList.size() < fatSectors; ++i) {
    fatSectorList.push_back(ReadU32(file_, 0x4C + 4 * i));
  }
  // Further FAT sector numbers sit in a chain of DIFAT sectors, each ending in the next's.
  const std::size_t perDifat = sectorSize_ / 4 - 1;
  // Marks the DIFAT sectors already read, so a list that links back to itself is refused instead
  // of repeating its entries.
  std::vector<bool> seen(sectorCount_);
  std::uint32_t difat = firstDifat;
  for (std::uint32_t n = 0; n < difatSectors && fatSectorList.size() < fatSectors; ++n) {
    if (difat >= sectorCount_ || seen[difat]) return Refusal::kDamaged;
    seen[difat] = true;
    const std::size_t base = (difat + 1) * sectorSize_;
    if (base + sectorSize_ > file_.size()) return Refusal::kDamaged;
    for (std::size_t i = 0; i < perDifat && fatSectorList.size() < fatSectors; ++i) {
      fatSectorList.push_back(ReadU32(file_, base + 4 * i));
    }
    difat = ReadU32(file_, base + 4 * perDifat);
  }
  // The DIFAT may end before it has named as many FAT sectors as the header claims.
  if (fatSectorList.size() < fatSectors) return Refusal::kDamaged;
  const std::size_t perSector = sectorSize_ / 4;
  fat_.reserve(fatSectors * perSector);
  for (const std::uint32_t sector : fatSectorList) {
    // The sector number is widened before 1 is added, and the range test below runs before any
    // byte is read. Unlike the last sector of a stream, a FAT sector must be present in full.
    const std::size_t base = (std::size_t{sector} + 1) * sectorSize_;
    if (sector >= sectorCount_ || base + sectorSize_ > file_.size()) return Refusal::kDamaged;
    // Appending in list order makes the index in fat_ equal to the number of the sector the entry
    // describes.
    for (std::size_t i = 0; i < perSector; ++i) fat_.push_back(ReadU32(file_, base + 4 * i));
  }
  return Refusal::kNone;
}

Refusal Container::Chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                         std::size_t limit, std::size_t wanted,
                         std::vector<std::uint32_t>& sectors) const {
  // Sized to the smaller of the two bounds, so the one test against seen.size() keeps a sector
  // inside both the table and the source.
  std::vector<bool> seen(std::min(table.size(), limit));
  for (std::uint32_t sector = start; sector != kEndOfChain; sector = table[sector]) {
    // Special marks other than the end of the chain, such as that of a free sector, are larger
    // than any index here and are refused too.
    if (sector >= seen.size() || seen[sector]) return Refusal::kDamaged;
    seen[sector] = true;
    sectors.push_back(sector);
    // At least one sector is in the list by now, so a `wanted` of 0 cannot match and the chain is
    // followed to its end. A chain that ends early is not refused here; Gather notices the missing
    // sectors.
    if (sectors.size() == wanted) break;
  }
  return Refusal::kNone;
}

Refusal Container::Gather(std::string_view source, const std::vector<std::uint32_t>& sectors,
                          std::size_t unit, std::size_t first, std::uint64_t size,
                          std::string& out) {
  // Rounds up: 1,000 bytes in units of 512 need (1000 + 511) / 512 = 2 sectors. Callers keep
  // `size` within the bytes they hold, so the sum does not wrap.
  if (sectors.size() < (size + unit - 1) / unit) return Refusal::kDamaged;
  out.reserve(out.size() + size);
  std::uint64_t left = size;
  for (const std::uint32_t sector : sectors) {
    if (left == 0) break;
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left, unit));
    // `first` is where sector 0 begins in the source: one sector in for the file, which starts
    // with its header, and 0 for the mini stream. Sector 3 of a file with 512-byte sectors is at
    // 512 + 3 * 512 = 2048.
    const std::size_t at = first + std::size_t{sector} * unit;
    // Subtracting after the first test avoids an overflow in at + chunk. Just the bytes needed
    // have to exist, so a file may end in the middle of a stream's last sector.
    if (at > source.size() || source.size() - at < chunk) return Refusal::kDamaged;
    out.append(source.substr(at, chunk));
    left -= chunk;
  }
  return Refusal::kNone;
}

Refusal Container::ReadRegular(std::uint32_t start, std::uint64_t size, std::string& out) const {
  // Bounds a size taken from the directory before it is rounded up or used to reserve memory.
  if (size > file_.size()) return Refusal::kDamaged;
  const std::size_t wanted = static_cast<std::size_t>((size + sectorSize_ - 1) / sectorSize_);
  // An empty stream must stop here, since Chain takes 0 to mean the whole chain. Its start sector
  // is not looked at.
  if (wanted == 0) return Refusal::kNone;
  std::vector<std::uint32_t> sectors;
  const Refusal chain = Chain(start, fat_, sectorCount_, wanted, sectors);
  if (chain != Refusal::kNone) return chain;
  return Gather(file_, sectors, sectorSize_, sectorSize_, size, out);
}

Refusal Container::ReadDirectory(std::uint32_t firstSector) {
  std::vector<std::uint32_t> sectors;
  // The directory's length is not read from the header, so its chain is followed to the end and
  // each sector is taken in full.
  const Refusal chain = Chain(firstSector, fat_, sectorCount_, 0, sectors);
  if (chain != Refusal::kNone) return chain;
  std::string bytes;
  const Refusal read = Gather(file_, sectors, sectorSize_, sectorSize_,
                              std::uint64_t{sectors.size()} * sectorSize_, bytes);
  if (read != Refusal::kNone) return read;
  const std::string_view view(bytes);
  for (std::size_t at = 0; at + kDirectoryEntrySize <= view.size(); at += kDirectoryEntrySize) {
    DirectoryEntry entry;
    // The length counts bytes and includes the closing zero: "Book" is stored with 10. It is
    // capped at the 64 bytes of the name field, so a false length cannot run into the fields
    // behind it.
    const std::size_t nameBytes = std::min<std::size_t>(ReadU16(view, at + 0x40), 64);
    for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
      const char16_t unit = ReadU16(view, at + i);
      if (unit == 0) break;
      entry.name += unit;
    }
    entry.type = static_cast<std::uint8_t>(view[at + 0x42]);
    entry.left = ReadU32(view, at + 0x44);
    entry.right = ReadU32(view, at + 0x48);
    entry.child = ReadU32(view, at + 0x4C);
    entry.start = ReadU32(view, at + 0x74);
    entry.size = sizesAre64Bit_ ? ReadU64(view, at + 0x78) : ReadU32(view, at + 0x78);
    directory_.push_back(std::move(entry));
  }
  // Entry 0 must be the root, because ReadMiniStream and FindRootStream use directory_[0] without
  // asking.
  if (directory_.empty() || directory_[0].type != kRootEntry) return Refusal::kDamaged;
  return Refusal::kNone;
}

Refusal Container::ReadMiniStream() {
  if (miniStreamRead_) return Refusal::kNone;
  miniStreamRead_ = true;
  // The mini stream is the root entry's own stream; the mini FAT is a chain of sectors.
  const Refusal stream = ReadRegular(directory_[0].start, directory_[0].size, miniStream_);
  if (stream != Refusal::kNone) return stream;
  std::vector<std::uint32_t> sectors;
  // A first sector of kEndOfChain gives an empty mini FAT, as in a file without small streams.
  const Refusal chain = Chain(firstMiniFat_, fat_, sectorCount_, 0, sectors);
  if (chain != Refusal::kNone) return chain;
  std::string table;
  const Refusal read = Gather(file_, sectors, sectorSize_, sectorSize_,
                              std::uint64_t{sectors.size()} * sectorSize_, table);
  if (read != Refusal::kNone) return read;
  miniFat_.reserve(table.size() / 4);
  for (std::size_t at = 0; at + 4 <= table.size(); at += 4) miniFat_.push_back(ReadU32(table, at));
  return Refusal::kNone;
}

const DirectoryEntry* Container::FindRootStream(std::string_view name) const {
  // The root's children form a tree through their left and right siblings; walk all of it,
  // never visiting an entry twice.
  std::vector<bool> seen(directory_.size());
  // A list of pending indexes replaces recursion, so a long, lopsided tree cannot exhaust the call
  // stack.
  std::vector<std::uint32_t> pending{directory_[0].child};
  while (!pending.empty()) {
    const std::uint32_t index = pending.back();
    pending.pop_back();
    if (index >= directory_.size() || seen[index]) continue;
    seen[index] = true;
    const DirectoryEntry& entry = directory_[index];
    if (entry.type == kStreamEntry && SameNameIgnoringAsciiCase(entry.name, name)) return &entry;
    // The entry's child is not followed, so streams inside nested storages are not found.
    pending.push_back(entry.left);
    pending.push_back(entry.right);
  }
  return nullptr;
}

Refusal Container::ReadStream(std::initializer_list<std::string_view> names, std::string& out) {
  const DirectoryEntry* entry = nullptr;
  // The order of the names is their priority: the next one is tried after the whole tree has been
  // searched for the one before.
  for (const std::string_view name : names) {
    if ((entry = FindRootStream(name)) != nullptr) break;
  }
  if (entry == nullptr) return Refusal::kNoWorkbookStream;
  // Size alone decides where a stream lives. With a cutoff of 4,096, a stream of 4,095 bytes is in
  // the mini stream and one of 4,096 has sectors of its own.
  if (entry->size >= miniCutoff_) return ReadRegular(entry->start, entry->size, out);
  const Refusal mini = ReadMiniStream();
  if (mini != Refusal::kNone) return mini;
  if (entry->size > miniStream_.size()) return Refusal::kDamaged;
  const std::size_t wanted =
      static_cast<std::size_t>((entry->size + miniSectorSize_ - 1) / miniSectorSize_);
  if (wanted == 0) return Refusal::kNone;
  std::vector<std::uint32_t> sectors;
  // The start of a small stream is a mini sector number, so it is looked up in the mini FAT and
  // would mean another place in the FAT.
  const Refusal chain = Chain(entry->start, miniFat_, miniFat_.size(), wanted, sectors);
  if (chain != Refusal::kNone) return chain;
  return Gather(miniStream_, sectors, miniSectorSize_, 0, entry->size, out);
}

}  // namespace

StreamRead ReadRootStream(std::string_view file, std::initializer_list<std::string_view> names) {
  StreamRead result;
  Container container(file);
  result.refusal = container.Open();
  if (result.refusal == Refusal::kNone) result.refusal = container.ReadStream(names, result.bytes);
  // Gather may have appended some sectors before it met damage; a refusal carries no partial
  // bytes.
  if (result.refusal != Refusal::kNone) result.bytes.clear();
  return result;
}

}  // namespace excel
