// Builds small 32-bit Windows images (PE32) for the loader's tests and the fuzzer's seeds: a
// general writer of headers and sections, and a DLL maker with code, data, imports, exports
// and base relocations at fixed places.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace testing_support {

struct PeSection {
  std::uint32_t virtualAddress = 0;
  std::uint32_t virtualSize = 0;
  std::vector<std::uint8_t> raw;
  std::uint32_t characteristics = 0xE0000060;
};

class PeWriter {
 public:
  std::int32_t lfanew = 64;
  std::uint16_t characteristics = 0x2102;  // executable image, 32-bit, DLL
  std::uint32_t imageBase = 0x10000000;
  std::uint32_t sectionAlignment = 0x1000;
  std::uint32_t fileAlignment = 0x200;
  std::uint32_t entryPoint = 0;
  std::uint32_t sizeOfImage = 0;  // 0: the aligned end of the last section
  std::array<std::array<std::uint32_t, 2>, 16> directories{};
  std::vector<PeSection> sections;

  std::vector<std::uint8_t> Build() const;
};

// What a DLL made by MakeDll imports: a module and its functions, each a name or an ordinal.
struct PeImport {
  std::string module;
  std::vector<std::variant<std::string, std::uint16_t>> functions;
};

struct PeExport {
  std::string name;
  std::uint32_t rva;
};

// Fixed places of MakeDll's sections.
inline constexpr std::uint32_t kTextRva = 0x1000;
inline constexpr std::uint32_t kDataRva = 0x2000;
inline constexpr std::uint32_t kImportRva = 0x3000;
inline constexpr std::uint32_t kExportRva = 0x4000;
inline constexpr std::uint32_t kRelocationRva = 0x5000;

struct DllSpec {
  std::uint32_t imageBase = 0x10000000;
  bool dll = true;
  std::uint32_t entryPoint = kTextRva;
  // 32-bit words in the data section: offset from kDataRva, value.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> dataWords;
  // Base relocations: the RVA of the word and the entry's type.
  std::vector<std::pair<std::uint32_t, std::uint16_t>> relocations;
  std::vector<PeImport> imports;
  std::vector<PeExport> exports;  // in the order of the name table
};

struct BuiltDll {
  std::vector<std::uint8_t> image;
  // The RVA of each import's FirstThunk entries, per module.
  std::vector<std::vector<std::uint32_t>> thunks;
};

BuiltDll MakeDll(const DllSpec& layout);

// Little-endian patches of an image, by file offset.
void PutU16(std::vector<std::uint8_t>& image, std::size_t offset, std::uint16_t value);
void PutU32(std::vector<std::uint8_t>& image, std::size_t offset, std::uint32_t value);
std::uint32_t GetU32(const std::vector<std::uint8_t>& image, std::size_t offset);
// The file offset of the NT headers (e_lfanew).
std::size_t NtOffset(const std::vector<std::uint8_t>& image);
// The file offset of the i-th section header.
std::size_t SectionHeaderOffset(const std::vector<std::uint8_t>& image, int index);

}  // namespace testing_support
