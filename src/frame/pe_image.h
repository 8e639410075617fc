// The byte layouts of a 32-bit Windows image (PE32) that the in-memory DLL loader reads, as
// offsets into the image, and a bounded little-endian view over a run of bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace frame::pe {

// DOS header: 64 bytes at offset 0.
inline constexpr std::uint32_t kDosHeaderSize = 64;
inline constexpr std::uint32_t kDosMagicOffset = 0;    // e_magic, 16 bits: "MZ"
inline constexpr std::uint32_t kDosLfanewOffset = 60;  // e_lfanew, 32 bits signed
inline constexpr std::uint16_t kDosMagic = 0x5A4D;

// NT headers at e_lfanew: taken as exactly 248 bytes (signature, file header, PE32 optional
// header with 16 data-directory entries); the section table follows right after them.
inline constexpr std::uint32_t kNtHeadersSize = 248;
inline constexpr std::uint32_t kSignature = 0x4550;  // "PE\0\0"
inline constexpr std::uint32_t kSignatureOffset = 0;
// File header, relative to the NT headers.
inline constexpr std::uint32_t kNumberOfSectionsOffset = 4 + 2;
inline constexpr std::uint32_t kSizeOfOptionalHeaderOffset = 4 + 16;
inline constexpr std::uint32_t kCharacteristicsOffset = 4 + 18;
inline constexpr std::uint16_t kExecutableImage = 0x0002;
inline constexpr std::uint16_t kDllImage = 0x2000;
// Optional header, relative to the NT headers.
inline constexpr std::uint32_t kOptionalHeaderOffset = 24;
inline constexpr std::uint32_t kOptionalHeaderSize = 224;
inline constexpr std::uint32_t kMagicOffset = kOptionalHeaderOffset + 0;
inline constexpr std::uint16_t kPe32Magic = 0x10B;
inline constexpr std::uint32_t kAddressOfEntryPointOffset = kOptionalHeaderOffset + 16;
inline constexpr std::uint32_t kImageBaseOffset = kOptionalHeaderOffset + 28;
inline constexpr std::uint32_t kSectionAlignmentOffset = kOptionalHeaderOffset + 32;
inline constexpr std::uint32_t kSizeOfImageOffset = kOptionalHeaderOffset + 56;
inline constexpr std::uint32_t kDataDirectoryOffset = kOptionalHeaderOffset + 96;
inline constexpr std::uint32_t kDataDirectoryCount = 16;
inline constexpr std::uint32_t kExportDirectory = 0;
inline constexpr std::uint32_t kImportDirectory = 1;
inline constexpr std::uint32_t kRelocationDirectory = 5;
// The data directory entry of an index: VirtualAddress, then Size.
constexpr std::uint32_t DataDirectoryOffset(std::uint32_t index) {
  return kDataDirectoryOffset + 8 * index;
}

// Section header: 40 bytes.
inline constexpr std::uint32_t kSectionHeaderSize = 40;
inline constexpr std::uint32_t kSectionVirtualSizeOffset = 8;
inline constexpr std::uint32_t kSectionVirtualAddressOffset = 12;
inline constexpr std::uint32_t kSectionSizeOfRawDataOffset = 16;
inline constexpr std::uint32_t kSectionPointerToRawDataOffset = 20;

// Base relocation block: VirtualAddress, SizeOfBlock, then 16-bit entries (type in the top
// four bits, offset within the page in the low twelve).
inline constexpr std::uint32_t kRelocationBlockHeaderSize = 8;
inline constexpr std::uint16_t kRelocationHighLow = 3;

// Import descriptor: 20 bytes; Name at 12, FirstThunk at 16.
inline constexpr std::uint32_t kImportDescriptorSize = 20;
inline constexpr std::uint32_t kImportNameOffset = 12;
inline constexpr std::uint32_t kImportFirstThunkOffset = 16;
inline constexpr std::uint32_t kImportByOrdinal = 0x80000000u;

// Export directory: 40 bytes.
inline constexpr std::uint32_t kExportDirectorySize = 40;
inline constexpr std::uint32_t kNumberOfNamesOffset = 24;
inline constexpr std::uint32_t kAddressOfFunctionsOffset = 28;
inline constexpr std::uint32_t kAddressOfNamesOffset = 32;
inline constexpr std::uint32_t kAddressOfNameOrdinalsOffset = 36;

// Entry-function reasons.
inline constexpr std::uint32_t kProcessDetach = 0;
inline constexpr std::uint32_t kProcessAttach = 1;

// A run of bytes that refuses every read or write that does not lie wholly inside it.
class Bytes {
 public:
  Bytes() = default;
  Bytes(std::uint8_t* data, std::uint32_t size) : data_(data), size_(size) {}

  std::uint32_t Size() const { return size_; }
  std::uint8_t* Data() const { return data_; }

  // Whether [offset, offset + length) lies inside, computed without wrap-around.
  bool Holds(std::uint64_t offset, std::uint64_t length) const {
    return data_ != nullptr && offset <= size_ && length <= size_ - offset;
  }

  std::optional<std::uint16_t> U16(std::uint64_t offset) const {
    if (!Holds(offset, 2)) return std::nullopt;
    const std::uint8_t* p = data_ + offset;
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
  }
  std::optional<std::uint32_t> U32(std::uint64_t offset) const {
    if (!Holds(offset, 4)) return std::nullopt;
    const std::uint8_t* p = data_ + offset;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }
  bool PutU32(std::uint64_t offset, std::uint32_t value) const {
    if (!Holds(offset, 4)) return false;
    std::uint8_t* p = data_ + offset;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return true;
  }
  bool CopyIn(std::uint64_t offset, const std::uint8_t* source, std::uint32_t length) const {
    if (!Holds(offset, length)) return false;
    if (length > 0) std::memcpy(data_ + offset, source, length);
    return true;
  }
  // The NUL-terminated text that starts at the offset; nothing when no NUL ends it inside.
  std::optional<std::string> Text(std::uint64_t offset) const {
    if (!Holds(offset, 0)) return std::nullopt;
    const auto* start = data_ + offset;
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(start, 0, size_ - offset));
    if (!end) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(start), static_cast<std::size_t>(end - start));
  }

 private:
  std::uint8_t* data_ = nullptr;
  std::uint32_t size_ = 0;
};

}  // namespace frame::pe
