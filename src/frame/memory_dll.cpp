#include "frame/memory_dll.h"

#include <algorithm>
#include <optional>

#include "frame/pe_image.h"

namespace frame {

namespace memory_dll {

namespace {

using pe::Bytes;

// The header values the loader works with, read once from the image.
struct Headers {
  std::uint32_t ntOffset = 0;
  std::uint16_t numberOfSections = 0;
  std::uint16_t characteristics = 0;
  std::uint32_t addressOfEntryPoint = 0;
  std::uint32_t imageBase = 0;
  std::uint32_t sectionAlignment = 0;
  std::uint32_t sizeOfImage = 0;
  std::uint32_t directoryAddress[pe::kDataDirectoryCount] = {};
  std::uint32_t directorySize[pe::kDataDirectoryCount] = {};
  // Everything up to the end of the section table.
  std::uint64_t headerBytes = 0;

  std::uint64_t SectionOffset(std::uint32_t index) const {
    return std::uint64_t{ntOffset} + pe::kNtHeadersSize +
           std::uint64_t{pe::kSectionHeaderSize} * index;
  }
};

// DOS header, NT signature and the fields above; nothing when a check fails. The order of
// the checks is the mapping's: size, MZ, size of the NT headers, PE, executable image.
std::optional<Headers> ReadHeaders(const Bytes& image) {
  if (image.Size() < pe::kDosHeaderSize) return std::nullopt;
  if (image.U16(pe::kDosMagicOffset) != pe::kDosMagic) return std::nullopt;
  const auto lfanew = static_cast<std::int32_t>(*image.U32(pe::kDosLfanewOffset));
  if (lfanew < 0 || !image.Holds(static_cast<std::uint32_t>(lfanew), pe::kNtHeadersSize)) {
    return std::nullopt;
  }
  Headers h;
  h.ntOffset = static_cast<std::uint32_t>(lfanew);
  const std::uint32_t nt = h.ntOffset;
  if (image.U32(nt + pe::kSignatureOffset) != pe::kSignature) return std::nullopt;
  h.characteristics = *image.U16(nt + pe::kCharacteristicsOffset);
  if ((h.characteristics & pe::kExecutableImage) == 0) return std::nullopt;
  h.numberOfSections = *image.U16(nt + pe::kNumberOfSectionsOffset);
  h.headerBytes = h.SectionOffset(h.numberOfSections);
  if (h.headerBytes > image.Size()) return std::nullopt;
  h.addressOfEntryPoint = *image.U32(nt + pe::kAddressOfEntryPointOffset);
  h.imageBase = *image.U32(nt + pe::kImageBaseOffset);
  h.sectionAlignment = *image.U32(nt + pe::kSectionAlignmentOffset);
  h.sizeOfImage = *image.U32(nt + pe::kSizeOfImageOffset);
  for (std::uint32_t i = 0; i < pe::kDataDirectoryCount; ++i) {
    h.directoryAddress[i] = *image.U32(nt + pe::DataDirectoryOffset(i));
    h.directorySize[i] = *image.U32(nt + pe::DataDirectoryOffset(i) + 4);
  }
  return h;
}

struct Section {
  std::uint32_t virtualSize, virtualAddress, sizeOfRawData, pointerToRawData;
};

Section ReadSection(const Bytes& headers, const Headers& h, std::uint32_t index) {
  const std::uint64_t at = h.SectionOffset(index);
  return {*headers.U32(at + pe::kSectionVirtualSizeOffset),
          *headers.U32(at + pe::kSectionVirtualAddressOffset),
          *headers.U32(at + pe::kSectionSizeOfRawDataOffset),
          *headers.U32(at + pe::kSectionPointerToRawDataOffset)};
}

bool CopiesRawData(const Section& s) { return s.sizeOfRawData > 0 && s.virtualAddress != 0; }

// The block size: SizeOfImage, enlarged to the aligned end of every section; nothing for a
// size of 0 or one that does not fit 32 bits.
std::optional<std::uint32_t> ImageSize(const Bytes& image, const Headers& h) {
  if (h.sectionAlignment == 0) return std::nullopt;
  std::uint64_t size = h.sizeOfImage;
  for (std::uint32_t i = 0; i < h.numberOfSections; ++i) {
    const Section s = ReadSection(image, h, i);
    const std::uint64_t end =
        std::uint64_t{s.virtualAddress} + std::max(s.sizeOfRawData, s.virtualSize);
    size = std::max(size, AlignUp(end, h.sectionAlignment));
  }
  if (size == 0 || size > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(size);
}

// A well-formed PE32 image, beyond what the mapping's own checks test: the 224-byte PE32
// optional header, headers inside the block, raw data inside the byte sequence.
bool WellFormed(const Bytes& image, const Headers& h, std::uint32_t size) {
  if (image.U16(h.ntOffset + pe::kMagicOffset) != pe::kPe32Magic) return false;
  if (image.U16(h.ntOffset + pe::kSizeOfOptionalHeaderOffset) != pe::kOptionalHeaderSize) {
    return false;
  }
  if (h.headerBytes > size) return false;
  for (std::uint32_t i = 0; i < h.numberOfSections; ++i) {
    const Section s = ReadSection(image, h, i);
    if (CopiesRawData(s) && !image.Holds(s.pointerToRawData, s.sizeOfRawData)) return false;
  }
  return h.addressOfEntryPoint < size;
}

std::uint32_t AllocImage(LoaderSystem& system, std::uint32_t preferredBase, std::uint32_t size) {
  if (const std::uint32_t base = system.VirtualAlloc(preferredBase, size)) return base;
  return system.VirtualAlloc(0, size);
}

bool FreeImage(LoaderSystem& system, std::uint32_t base) { return system.VirtualFree(base); }

std::uint32_t CallEntry(LoaderSystem& system, std::uint32_t base, const Headers& h,
                        std::uint32_t reason) {
  return system.CallNative(base + h.addressOfEntryPoint, {0, reason, 0, 0, 0, 0, 0, 0, 0, 0});
}

// Adds the distance from the preferred base to every 32-bit word the relocation blocks name.
// The walk stops at a block whose VirtualAddress is 0; a block that does not lie wholly in
// the image, one shorter than its header, or a target outside the image refuses the image.
bool ApplyRelocations(const Bytes& block, std::uint32_t base, const Headers& h) {
  const std::uint32_t delta = base - h.imageBase;
  std::uint64_t at = h.directoryAddress[pe::kRelocationDirectory];
  for (;;) {
    const auto page = block.U32(at);
    const auto blockSize = block.U32(at + 4);
    if (!page || !blockSize) return false;
    if (*page == 0) return true;
    if (*blockSize < pe::kRelocationBlockHeaderSize || !block.Holds(at, *blockSize)) return false;
    const std::uint32_t entries = (*blockSize - pe::kRelocationBlockHeaderSize) / 2;
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::uint16_t entry = *block.U16(at + pe::kRelocationBlockHeaderSize + 2 * i);
      if (entry >> 12 != pe::kRelocationHighLow) continue;
      const std::uint64_t target = std::uint64_t{*page} + (entry & 0x0FFF);
      const auto value = block.U32(target);
      if (!value) return false;
      block.PutU32(target, *value + delta);
    }
    at += *blockSize;
  }
}

// Looks up or loads every imported module and writes the address of every imported function
// into its FirstThunk entry. Descriptors, names and thunks must lie inside the image.
bool ResolveImports(LoaderSystem& system, const Bytes& block, const Headers& h) {
  for (std::uint64_t at = h.directoryAddress[pe::kImportDirectory];;
       at += pe::kImportDescriptorSize) {
    const auto firstThunk = block.U32(at + pe::kImportFirstThunkOffset);
    const auto nameAddress = block.U32(at + pe::kImportNameOffset);
    if (!firstThunk || !nameAddress) return false;
    if (*firstThunk == 0) return true;
    const auto moduleName = block.Text(*nameAddress);
    if (!moduleName) return false;
    std::uint32_t module = system.GetModuleHandleA(*moduleName);
    if (module == 0) module = system.LoadLibraryA(*moduleName);
    if (module == 0) return false;
    for (std::uint64_t thunk = *firstThunk;; thunk += 4) {
      const auto entry = block.U32(thunk);
      if (!entry) return false;
      if (*entry == 0) break;
      ProcName proc;
      if (*entry & pe::kImportByOrdinal) {
        proc.byOrdinal = true;
        proc.ordinal = static_cast<std::uint16_t>(*entry & 0xFFFF);
      } else {
        const auto name = block.Text(std::uint64_t{*entry} + 2);
        if (!name) return false;
        proc.name = *name;
      }
      const std::uint32_t address = system.GetProcAddress(module, proc);
      if (address == 0) return false;
      block.PutU32(thunk, address);
    }
  }
}

// The NT headers of a mapped block, when they still read as MZ and PE.
std::optional<std::uint32_t> MappedNtOffset(const Bytes& block) {
  if (block.U16(pe::kDosMagicOffset) != pe::kDosMagic) return std::nullopt;
  const auto lfanew = block.U32(pe::kDosLfanewOffset);
  if (!lfanew || block.U32(*lfanew + std::uint64_t{pe::kSignatureOffset}) != pe::kSignature) {
    return std::nullopt;
  }
  return *lfanew;
}

Bytes BlockBytes(LoaderSystem& system, std::uint32_t base, std::uint32_t size) {
  return Bytes(system.Memory(base, size), size);
}

}  // namespace

Mapped MapImage(LoaderSystem& system, std::span<const std::uint8_t> image) {
  if (image.size() > 0xFFFFFFFFu) return {};
  // Only read: the view is const in use.
  const Bytes data(const_cast<std::uint8_t*>(image.data()),
                   static_cast<std::uint32_t>(image.size()));
  const std::optional<Headers> headers = ReadHeaders(data);
  if (!headers) return {};
  const Headers& h = *headers;
  const std::optional<std::uint32_t> size = ImageSize(data, h);
  if (!size || !WellFormed(data, h, *size)) return {};

  const std::uint32_t base = AllocImage(system, h.imageBase, *size);
  if (base == 0) return {};
  const Bytes block = BlockBytes(system, base, *size);
  if (!block.Data()) {
    FreeImage(system, base);
    return {};
  }
  block.CopyIn(0, data.Data(), static_cast<std::uint32_t>(h.headerBytes));
  for (std::uint32_t i = 0; i < h.numberOfSections; ++i) {
    const Section s = ReadSection(data, h, i);
    if (CopiesRawData(s))
      block.CopyIn(s.virtualAddress, data.Data() + s.pointerToRawData, s.sizeOfRawData);
  }
  if (h.directorySize[pe::kRelocationDirectory] > 0 && !ApplyRelocations(block, base, h)) {
    FreeImage(system, base);
    return {};
  }
  if (h.directoryAddress[pe::kImportDirectory] > 0 && !ResolveImports(system, block, h)) {
    FreeImage(system, base);
    return {};
  }
  // A DLL without an entry function is mapped without a call: nothing may run at base + 0.
  if ((h.characteristics & pe::kDllImage) && h.addressOfEntryPoint != 0) {
    if (CallEntry(system, base, h, pe::kProcessAttach) == 0) {
      CallEntry(system, base, h, pe::kProcessDetach);
      FreeImage(system, base);
      return {};
    }
  }
  return {base, *size};
}

bool UnmapImage(LoaderSystem& system, std::uint32_t base, std::uint32_t size) {
  const Bytes block = BlockBytes(system, base, size);
  const auto nt = MappedNtOffset(block);
  if (!nt) return false;
  const auto characteristics = block.U16(std::uint64_t{*nt} + pe::kCharacteristicsOffset);
  const auto entry = block.U32(std::uint64_t{*nt} + pe::kAddressOfEntryPointOffset);
  if (characteristics && entry && (*characteristics & pe::kDllImage) && *entry != 0) {
    system.CallNative(base + *entry, {0, pe::kProcessDetach, 0, 0, 0, 0, 0, 0, 0, 0});
  }
  return FreeImage(system, base);
}

std::uint32_t FindExport(LoaderSystem& system, std::uint32_t base, std::uint32_t size,
                         const std::string& name) {
  const Bytes block = BlockBytes(system, base, size);
  const auto nt = MappedNtOffset(block);
  if (!nt) return 0;
  const std::uint64_t directory =
      std::uint64_t{*nt} + pe::DataDirectoryOffset(pe::kExportDirectory);
  const auto exportAddress = block.U32(directory);
  const auto exportSize = block.U32(directory + 4);
  if (!exportAddress || !exportSize || *exportSize == 0) return 0;
  const std::uint64_t at = *exportAddress;
  const auto count = block.U32(at + pe::kNumberOfNamesOffset);
  const auto functions = block.U32(at + pe::kAddressOfFunctionsOffset);
  const auto names = block.U32(at + pe::kAddressOfNamesOffset);
  const auto ordinals = block.U32(at + pe::kAddressOfNameOrdinalsOffset);
  if (!count || !functions || !names || !ordinals) return 0;
  const std::uint64_t wanted = name.size() + 1;  // the name and its NUL
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto nameAddress = block.U32(*names + 4ull * i);
    if (!nameAddress) return 0;  // the name table runs out of the image
    if (!block.Holds(*nameAddress, wanted) ||
        std::memcmp(block.Data() + *nameAddress, name.c_str(), wanted) != 0) {
      continue;
    }
    const auto ordinal = block.U16(*ordinals + 2ull * i);
    if (!ordinal) return 0;
    const auto function = block.U32(*functions + 4ull * *ordinal);
    if (!function) return 0;
    return base + *function;
  }
  return 0;
}

}  // namespace memory_dll

void MemoryDll::Destroy() { Unload(); }

bool MemoryDll::Load(std::span<const std::uint8_t> image) {
  if (moduleBase_ != 0) Unload();
  const memory_dll::Mapped mapped = memory_dll::MapImage(*system_, image);
  moduleBase_ = mapped.base;
  moduleSize_ = mapped.size;
  return moduleBase_ != 0;
}

bool MemoryDll::Unload() {
  if (moduleBase_ != 0 && memory_dll::UnmapImage(*system_, moduleBase_, moduleSize_)) {
    moduleBase_ = 0;
    moduleSize_ = 0;
  }
  return moduleBase_ == 0;
}

std::uint32_t MemoryDll::GetProc(const std::string& name) const {
  if (moduleBase_ == 0) return 0;
  return memory_dll::FindExport(*system_, moduleBase_, moduleSize_, name);
}

std::uint32_t MemoryDll::GetEntryPoint() const {
  if (moduleBase_ == 0) return 0;
  const pe::Bytes block(system_->Memory(moduleBase_, moduleSize_), moduleSize_);
  const auto lfanew = block.U32(pe::kDosLfanewOffset);
  if (!lfanew) return 0;
  const auto entry = block.U32(std::uint64_t{*lfanew} + pe::kAddressOfEntryPointOffset);
  return entry ? moduleBase_ + *entry : 0;
}

}  // namespace frame
