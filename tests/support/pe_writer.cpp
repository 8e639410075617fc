/*
 * Builds images as byte vectors: MakeDll turns a DllSpec into section contents at fixed RVAs and
 * fills the matching data directories, then leaves file layout and headers to PeWriter::Build.
 * Build starts from a zeroed buffer and writes fields at their numeric PE32 offsets, so a field it
 * does not write reads as zero. Integers are stored byte by byte, independent of the host's byte
 * order, and the patch helpers throw std::out_of_range when a byte lies past the end.
 */
#include "support/pe_writer.h"

#include <algorithm>
#include <map>

namespace testing_support {

namespace {

// Rounds up to a multiple of the alignment: 392 with 0x200 gives 512. Zero means no alignment and
// is returned early, which also avoids a division by zero.
std::uint32_t Align(std::uint32_t value, std::uint32_t alignment) {
  return alignment == 0 ? value : (value + alignment - 1) / alignment * alignment;
}

void Append16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void AppendText(std::vector<std::uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

}  // namespace

void PutU16(std::vector<std::uint8_t>& image, std::size_t offset, std::uint16_t value) {
  image.at(offset) = static_cast<std::uint8_t>(value);
  image.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::vector<std::uint8_t>& image, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) image.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& image, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | image.at(offset + i);
  return value;
}

std::size_t NtOffset(const std::vector<std::uint8_t>& image) { return GetU32(image, 60); }

// 248 is the 4-byte signature, the 20-byte file header and the 224-byte optional header; each
// section header takes 40 bytes. With the NT headers at 64, section 1 has its header at 352.
std::size_t SectionHeaderOffset(const std::vector<std::uint8_t>& image, int index) {
  return NtOffset(image) + 248 + 40 * static_cast<std::size_t>(index);
}

// Works in two passes: the first fixes every file position and the end of the image, because the
// buffer's size and the headers depend on them; the second writes.
std::vector<std::uint8_t> PeWriter::Build() const {
  const std::uint32_t nt = static_cast<std::uint32_t>(lfanew);
  const std::uint32_t headerEnd = nt + 248 + 40 * static_cast<std::uint32_t>(sections.size());
  const std::uint32_t sizeOfHeaders = Align(headerEnd, fileAlignment);
  std::uint32_t fileEnd = sizeOfHeaders;
  std::vector<std::uint32_t> rawPointers;
  std::uint32_t imageEnd = Align(headerEnd, sectionAlignment);
  for (const PeSection& s : sections) {
    // A section without raw bytes gets file pointer 0 and takes no room in the file.
    rawPointers.push_back(s.raw.empty() ? 0 : fileEnd);
    fileEnd += Align(static_cast<std::uint32_t>(s.raw.size()), fileAlignment);
    // The larger of the virtual and raw sizes counts, and the maximum over all sections is kept,
    // so their order does not matter. A section at 0x2000 with 0x100 bytes ends the image at
    // 0x3000.
    imageEnd = std::max(
        imageEnd, Align(s.virtualAddress + std::max<std::uint32_t>(s.virtualSize, s.raw.size()),
                        sectionAlignment));
  }
  std::vector<std::uint8_t> image(fileEnd, 0);
  PutU16(image, 0, 0x5A4D);
  PutU32(image, 60, nt);
  PutU32(image, nt, 0x4550);
  PutU16(image, nt + 4, 0x014C);  // i386
  PutU16(image, nt + 6, static_cast<std::uint16_t>(sections.size()));
  // Size of the optional header: 96 bytes of fields and 16 directories of 8 bytes.
  PutU16(image, nt + 20, 224);
  PutU16(image, nt + 22, characteristics);
  const std::uint32_t opt = nt + 24;
  PutU16(image, opt, 0x10B);
  PutU32(image, opt + 16, entryPoint);
  PutU32(image, opt + 28, imageBase);
  PutU32(image, opt + 32, sectionAlignment);
  PutU32(image, opt + 36, fileAlignment);
  PutU16(image, opt + 40, 4);  // major operating system version
  PutU16(image, opt + 48, 4);  // major subsystem version
  // A nonzero sizeOfImage is written unchecked, so a test can make it disagree with the sections.
  PutU32(image, opt + 56, sizeOfImage ? sizeOfImage : imageEnd);
  PutU32(image, opt + 60, sizeOfHeaders);
  PutU16(image, opt + 68, 2);  // Windows GUI
  PutU32(image, opt + 92, 16);
  for (std::size_t i = 0; i < directories.size(); ++i) {
    PutU32(image, opt + 96 + 8 * i, directories[i][0]);
    PutU32(image, opt + 96 + 8 * i + 4, directories[i][1]);
  }
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const PeSection& s = sections[i];
    const std::size_t at = nt + 248 + 40 * i;
    // Sections are named by index: ".a", ".b" and so on.
    image[at] = '.';
    image[at + 1] = static_cast<std::uint8_t>('a' + i);
    PutU32(image, at + 8, s.virtualSize);
    PutU32(image, at + 12, s.virtualAddress);
    // The header states the unpadded length, although the file reserves the aligned one.
    PutU32(image, at + 16, static_cast<std::uint32_t>(s.raw.size()));
    PutU32(image, at + 20, rawPointers[i]);
    PutU32(image, at + 36, s.characteristics);
    std::copy(s.raw.begin(), s.raw.end(), image.begin() + rawPointers[i]);
  }
  return image;
}

// Code and data are present in every image; imports, exports and relocations get a section and a
// directory only when the layout lists some. The fixed RVAs lie 0x1000 apart, so contents longer
// than that would run into the next section's place.
BuiltDll MakeDll(const DllSpec& layout) {
  PeWriter writer;
  writer.imageBase = layout.imageBase;
  writer.characteristics = layout.dll ? 0x2102 : 0x0102;
  writer.entryPoint = layout.entryPoint;
  BuiltDll built;

  // 0xC3 is the x86 near return, so a call to any address in this section returns at once.
  PeSection text{kTextRva, 0x10, std::vector<std::uint8_t>(0x10, 0xC3)};
  writer.sections.push_back(text);

  PeSection data{kDataRva, 0x100, std::vector<std::uint8_t>(0x100, 0)};
  // Words may lie at offsets up to 0xFC; at() throws beyond that.
  for (const auto& [offset, value] : layout.dataWords) {
    for (int i = 0; i < 4; ++i)
      data.raw.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
  }
  writer.sections.push_back(data);

  if (!layout.imports.empty()) {
    // Descriptors (and a zero one), then per module its thunks, its name and its hint-names.
    std::vector<std::uint8_t> raw((layout.imports.size() + 1) * 20, 0);
    // raw grows during the loop, so places are kept as offsets, not pointers. For one module with
    // two functions the descriptors take 40 bytes, the thunks start at RVA 0x3028 and the module
    // name at 0x3034.
    for (std::size_t m = 0; m < layout.imports.size(); ++m) {
      const PeImport& import = layout.imports[m];
      const std::uint32_t thunkRva = kImportRva + static_cast<std::uint32_t>(raw.size());
      std::vector<std::uint32_t> thunkRvas;
      const std::size_t thunkAt = raw.size();
      // The extra zero entry ends the module's thunk list.
      raw.resize(raw.size() + 4 * (import.functions.size() + 1), 0);
      const std::uint32_t nameRva = kImportRva + static_cast<std::uint32_t>(raw.size());
      AppendText(raw, import.module);
      for (std::size_t f = 0; f < import.functions.size(); ++f) {
        std::uint32_t entry;
        if (const auto* ordinal = std::get_if<std::uint16_t>(&import.functions[f])) {
          // The top bit marks an import by ordinal: ordinal 5 becomes 0x80000005.
          entry = 0x80000000u | *ordinal;
        } else {
          // Hint-name entries start on an even offset, hence the pad byte after an odd length.
          if (raw.size() % 2) raw.push_back(0);
          entry = kImportRva + static_cast<std::uint32_t>(raw.size());
          Append16(raw, 0);
          AppendText(raw, std::get<std::string>(import.functions[f]));
        }
        PutU32(raw, thunkAt + 4 * f, entry);
        thunkRvas.push_back(thunkRva + static_cast<std::uint32_t>(4 * f));
      }
      // Only the name and FirstThunk are set. OriginalFirstThunk stays zero, so a loader has to
      // read the imports from the FirstThunk entries before it overwrites them.
      PutU32(raw, m * 20 + 12, nameRva);
      PutU32(raw, m * 20 + 16, thunkRva);
      built.thunks.push_back(thunkRvas);
    }
    writer.directories[1] = {kImportRva,
                             static_cast<std::uint32_t>((layout.imports.size() + 1) * 20)};
    writer.sections.push_back({kImportRva, static_cast<std::uint32_t>(raw.size()), raw});
  }

  if (!layout.exports.empty()) {
    const auto n = static_cast<std::uint32_t>(layout.exports.size());
    std::vector<std::uint8_t> raw(40, 0);
    // The tables follow the 40-byte directory directly. With two exports the functions are at
    // 0x4028, the names at 0x4030, the ordinals at 0x4038 and the strings from 0x403C.
    const std::uint32_t functions = kExportRva + 40;
    const std::uint32_t names = functions + 4 * n;
    const std::uint32_t ordinals = names + 4 * n;
    PutU32(raw, 16, 1);  // ordinal base
    PutU32(raw, 20, n);
    PutU32(raw, 24, n);
    PutU32(raw, 28, functions);
    PutU32(raw, 32, names);
    PutU32(raw, 36, ordinals);
    for (const PeExport& e : layout.exports) Append32(raw, e.rva);
    const std::size_t namePointers = raw.size();
    // Reserved now and patched below, once each string's place is known.
    raw.resize(raw.size() + 4 * n, 0);
    // Name i refers to function i; with the ordinal base of 1 its ordinal is i + 1.
    for (std::uint32_t i = 0; i < n; ++i) Append16(raw, static_cast<std::uint16_t>(i));
    for (std::uint32_t i = 0; i < n; ++i) {
      PutU32(raw, namePointers + 4 * i, kExportRva + static_cast<std::uint32_t>(raw.size()));
      AppendText(raw, layout.exports[i].name);
    }
    writer.directories[0] = {kExportRva, static_cast<std::uint32_t>(raw.size())};
    writer.sections.push_back({kExportRva, static_cast<std::uint32_t>(raw.size()), raw});
  }

  if (!layout.relocations.empty()) {
    std::map<std::uint32_t, std::vector<std::uint16_t>> pages;
    for (const auto& [rva, type] : layout.relocations) {
      // The type fills the top four bits and the offset in the page the lower twelve: RVA 0x2004
      // with type 3 gives page 0x2000 and entry 0x3004. The map puts the blocks in ascending page
      // order.
      pages[rva & ~0xFFFu].push_back(static_cast<std::uint16_t>(type << 12 | (rva & 0xFFF)));
    }
    std::vector<std::uint8_t> raw;
    for (auto& [page, entries] : pages) {
      // A zero entry has the type that relocates nothing; it keeps each block a multiple of four
      // bytes long, so a single relocation makes a block of 12 bytes.
      if (entries.size() % 2) entries.push_back(0);
      Append32(raw, page);
      Append32(raw, static_cast<std::uint32_t>(8 + 2 * entries.size()));
      for (std::uint16_t entry : entries) Append16(raw, entry);
    }
    writer.directories[5] = {kRelocationRva, static_cast<std::uint32_t>(raw.size())};
    writer.sections.push_back({kRelocationRva, static_cast<std::uint32_t>(raw.size()), raw});
  }

  built.image = writer.Build();
  return built;
}

}  // namespace testing_support
