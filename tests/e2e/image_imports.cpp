/*
 * Parses the headers, section table and import table of a 32-bit PE file straight from its bytes,
 * without loading the image. ReadImageImports holds the file in an ImageFile, whose accessors
 * return nullopt instead of reading past the end, and turns each relative virtual address into a
 * file offset through the section table. The first value that cannot be read ends the walk, and
 * the result is returned as filled so far.
 */
#include "e2e/image_imports.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace e2e {

namespace {

// The bytes of an image file, read through bounds-checked accessors.
class ImageFile {
 public:
  explicit ImageFile(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    // A file that cannot be opened leaves the bytes empty, so the DOS header read fails and the
    // result stays at its defaults.
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  template <class T>
  std::optional<T> At(std::size_t offset) const {
    // The first test keeps the subtraction from wrapping; adding sizeof(T) to the offset instead
    // could overflow.
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return std::nullopt;
    T value;
    // Copied because the offset need not be aligned for T.
    std::memcpy(&value, bytes_.data() + offset, sizeof(T));
    return value;
  }

  std::optional<std::string> TextAt(std::size_t offset) const {
    if (offset >= bytes_.size()) return std::nullopt;
    const auto end = bytes_.find('\0', offset);
    if (end == std::string::npos) return std::nullopt;
    return bytes_.substr(offset, end - offset);
  }

 private:
  std::string bytes_;
};

std::string UpperCase(std::string text) {
  // toupper is undefined for negative values, hence the unsigned char parameter.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

ImageImports ReadImageImports(const std::wstring& path) {
  ImageImports result;
  const ImageFile file(path);
  const auto dos = file.At<IMAGE_DOS_HEADER>(0);
  if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return result;
  const std::size_t ntAt = static_cast<std::size_t>(dos->e_lfanew);
  const auto nt = file.At<IMAGE_NT_HEADERS32>(ntAt);
  if (!nt || nt->Signature != IMAGE_NT_SIGNATURE ||
      nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
    return result;
  }
  const IMAGE_OPTIONAL_HEADER32& optional = nt->OptionalHeader;
  // Version 5.1 becomes 501. These fields are set before the import walk, so they hold even if it
  // fails.
  result.subsystemVersion = optional.MajorSubsystemVersion * 100 + optional.MinorSubsystemVersion;
  result.systemVersion =
      optional.MajorOperatingSystemVersion * 100 + optional.MinorOperatingSystemVersion;
  result.delayLoads = optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT].Size != 0;

  // The section table follows the optional header, whose length the file header states.
  const std::size_t sectionsAt =
      ntAt + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader;
  // With a section at address 0x2000 and raw data at 0x600, address 0x2010 gives offset 0x610.
  const auto offsetOf = [&](DWORD rva) -> std::optional<std::size_t> {
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const auto section =
          file.At<IMAGE_SECTION_HEADER>(sectionsAt + i * sizeof(IMAGE_SECTION_HEADER));
      if (!section) return std::nullopt;
      const DWORD size = std::max(section->SizeOfRawData, section->Misc.VirtualSize);
      if (rva >= section->VirtualAddress && rva - section->VirtualAddress < size) {
        return std::size_t{section->PointerToRawData} + (rva - section->VirtualAddress);
      }
    }
    return std::nullopt;
  };

  const DWORD importsRva = optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  const auto importsAt = offsetOf(importsRva);
  if (!importsAt) return result;
  for (std::size_t at = *importsAt;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const auto entry = file.At<IMAGE_IMPORT_DESCRIPTOR>(at);
    if (!entry) return result;
    // A descriptor without a name ends the table.
    if (entry->Name == 0) break;
    const auto nameAt = offsetOf(entry->Name);
    const auto dll = nameAt ? file.TextAt(*nameAt) : std::nullopt;
    // FirstThunk may hold bound addresses, so it serves only when there is no OriginalFirstThunk.
    const DWORD thunks = entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk;
    const auto thunksAt = offsetOf(thunks);
    if (!dll || !thunksAt) return result;
    for (std::size_t thunkAt = *thunksAt;; thunkAt += sizeof(IMAGE_THUNK_DATA32)) {
      const auto thunk = file.At<IMAGE_THUNK_DATA32>(thunkAt);
      if (!thunk) return result;
      const DWORD value = thunk->u1.AddressOfData;
      if (value == 0) break;
      std::string function;
      // The top bit marks an ordinal: 0x80000011 gives "#17".
      if (IMAGE_SNAP_BY_ORDINAL32(value)) {
        function = "#" + std::to_string(IMAGE_ORDINAL32(value));
      } else {
        const auto byNameAt = offsetOf(value);
        // The name follows a two-byte hint.
        const auto name =
            byNameAt ? file.TextAt(*byNameAt + offsetof(IMAGE_IMPORT_BY_NAME, Name)) : std::nullopt;
        if (!name) return result;
        function = *name;
      }
      result.functions.push_back({UpperCase(*dll), function});
    }
  }
  // Reached only through the terminating descriptor; after an earlier return, functions may hold a
  // partial list.
  result.readable = true;
  return result;
}

}  // namespace e2e
