/*
 * Builds workbook bytes from the inside out: integers become little-endian fields, fields become
 * records, and records become a stream with globals first and one substream per sheet. Sheet
 * offsets are absolute within the stream, so the size of the globals has to be known before the
 * first sheet entry is written. The version chosen for a stream sets both the length of its BOF
 * records and the form of its sheet names. Only the container around the stream comes from the
 * program's own compound file writer.
 */
#include "unit/manage/excel_test_support.h"

#include <bit>
#include <filesystem>

#include "manage/excel/compound_file_writer.h"
#include "platform/text.h"

namespace excel_test {

std::string Le16(std::uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Le32(std::uint32_t value) {
  return Le16(static_cast<std::uint16_t>(value & 0xFFFF)) +
         Le16(static_cast<std::uint16_t>(value >> 16));
}

// Low half first: 1.0 gives six zero bytes, then F0 3F.
std::string LeDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return Le32(static_cast<std::uint32_t>(bits & 0xFFFFFFFF)) +
         Le32(static_cast<std::uint32_t>(bits >> 32));
}

std::string Utf16Le(std::string_view utf8) {
  std::string out;
  for (const wchar_t c : platform::Widen(utf8)) {
    const auto cp = static_cast<char32_t>(c);
    // Reached only where wchar_t is wider than 16 bits. U+20000 becomes D840 DC00, written as 40
    // D8 00 DC.
    if (cp >= 0x10000) {
      out += Le16(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out += Le16(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out += Le16(static_cast<std::uint16_t>(cp));
    }
  }
  return out;
}

// The length field has 16 bits and nothing is split here, so data must stay within 65535 bytes.
std::string Rec(std::uint16_t type, std::string_view data) {
  return Le16(type) + Le16(static_cast<std::uint16_t>(data.size())) + std::string(data);
}

std::string CellHead(std::uint16_t row, std::uint16_t column) {
  return Le16(row) + Le16(column) + Le16(15);
}

namespace {

std::string Bof(std::uint16_t version, std::uint16_t type) {
  std::string data = Le16(version) + Le16(type);
  data.resize(version == kBiff8 ? 16 : 8, '\0');
  return Rec(0x0809, data);
}

// The leading length counts bytes in the older format but UTF-16 units in BIFF8, where a flag byte
// follows: 名单 gives 2, 1 and four bytes.
std::string SheetName(const std::string& name, std::uint16_t version) {
  if (version != kBiff8) return std::string(1, static_cast<char>(name.size())) + name;
  const std::string wide = Utf16Le(name);
  bool compressible = true;
  // Looks at the high bytes only; one that isn't zero, as in 名, makes the whole name two bytes per
  // unit.
  for (std::size_t i = 1; i < wide.size(); i += 2) compressible = compressible && wide[i] == 0;
  std::string out(1, static_cast<char>(wide.size() / 2));
  if (!compressible) return out + '\x01' + wide;
  out += '\x00';
  for (std::size_t i = 0; i < wide.size(); i += 2) out += wide[i];
  return out;
}

}  // namespace

std::string WorkbookStream(const std::string& globals, const std::vector<TestSheet>& sheets,
                           std::uint16_t version) {
  std::string head = Bof(version, 0x0005) + globals;
  std::vector<std::string> boundsheets;
  std::size_t size = head.size() + 4;  // up to the end of the globals' EOF
  for (const TestSheet& sheet : sheets) {
    boundsheets.push_back(SheetName(sheet.name, version));
    // Record header, then offset, visibility and type, then the name.
    size += 4 + 6 + boundsheets.back().size();
  }
  std::string stream = head;
  std::string substreams;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    // With empty globals and one BIFF8 sheet named sheet1, the BOF takes 20 bytes, the sheet's
    // entry 18 and the EOF 4, so the offset is 42.
    const std::uint32_t offset = static_cast<std::uint32_t>(size + substreams.size());
    stream +=
        Rec(0x0085, Le32(offset) + '\x00' + static_cast<char>(sheets[i].type) + boundsheets[i]);
    const std::uint16_t type = sheets[i].type == 2 ? 0x0020 : 0x0010;
    substreams += Bof(version, type) + sheets[i].body + Rec(0x000A, "");
  }
  return stream + Rec(0x000A, "") + substreams;
}

std::string AsFile(const std::string& stream, const std::string& streamName) {
  return excel::WriteCompoundFile({{streamName, stream}});
}

std::string Excel5Workbook(std::uint16_t codePage,
                           const std::vector<std::vector<std::string>>& rows) {
  std::string cells;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& bytes = rows[r][c];
      // A label's length counts bytes of the code page, not characters. An empty text still makes
      // a record; an empty row makes none.
      cells += Rec(0x0204, CellHead(static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(c)) +
                               Le16(static_cast<std::uint16_t>(bytes.size())) + bytes);
    }
  }
  return AsFile(WorkbookStream(Rec(0x0042, Le16(codePage)), {{"sheet1", cells}}, kBiff5), "Book");
}

std::string FixturePath(const std::string& name) {
  // Two folders up from this source is tests, so the path follows the source tree, not the build
  // folder.
  const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
  return (here / ".." / ".." / "fixtures" / "xls" / name).string();
}

}  // namespace excel_test
