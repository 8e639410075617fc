#include "manage/excel/xls_writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "manage/excel/cell_store.h"
#include "manage/excel/compound_file_writer.h"
#include "platform/text.h"

namespace excel {

namespace {

// Counts the data of a record only, without the four bytes of type and length in front of it.
constexpr std::size_t kMaxRecordData = 8224;
constexpr std::size_t kMaxNameLength = 31;
// Counted in UTF-16 code units, so a character beyond U+FFFF counts as two.
constexpr std::size_t kMaxTextLength = 32767;
constexpr std::uint16_t kStyleXfCount = 15;
// This index and kTextXf are positions in the order in which WriteWorkbook writes its XF records:
// 0 to 14 are the style XFs, 15 the general cell format, 16 the text one. Adding or moving an XF
// record there means changing these too.
constexpr std::uint16_t kGeneralXf = 15;
constexpr std::uint16_t kTextXf = 16;
constexpr std::uint16_t kTextFormat = 49;  // the built-in number format "@"

// A text as UTF-16 code units, and whether all of them fit in one byte, so that the text can
// be stored "compressed", one byte a character.
struct Utf16Text {
  std::u16string units;
  bool compressible = true;
};

// Where wchar_t holds whole code points, those from U+10000 up are split into a surrogate pair:
// U+1F600 leaves 0xF600 after the subtraction and becomes 0xD83D 0xDE00. Where wchar_t is already
// a UTF-16 unit, that branch is not taken and the units pass through unchanged.
Utf16Text ToUtf16(std::string_view utf8) {
  Utf16Text text;
  for (const wchar_t c : platform::Widen(utf8)) {
    const auto cp = static_cast<char32_t>(c);
    if (cp >= 0x10000) {
      text.units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      text.units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      text.units += static_cast<char16_t>(cp);
    }
  }
  // A single unit of 0x100 or more makes the whole text two bytes a character; an empty text stays
  // compressible.
  for (const char16_t unit : text.units) text.compressible = text.compressible && unit < 0x100;
  return text;
}

// The Add functions append numbers with the low byte first, whatever the byte order of the
// machine: Add16 of 0x0600 gives the bytes 00 06.
void Add8(std::string& out, std::uint8_t value) { out += static_cast<char>(value); }
void Add16(std::string& out, std::uint16_t value) {
  Add8(out, static_cast<std::uint8_t>(value & 0xFF));
  Add8(out, static_cast<std::uint8_t>(value >> 8));
}
void Add32(std::string& out, std::uint32_t value) {
  Add16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  Add16(out, static_cast<std::uint16_t>(value >> 16));
}
void AddDouble(std::string& out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Add32(out, static_cast<std::uint32_t>(bits & 0xFFFFFFFF));
  Add32(out, static_cast<std::uint32_t>(bits >> 32));
}

// Dropping the high byte loses nothing here, because compressible is only true when every unit is
// below 0x100. The range first to first + count must lie within the text.
void AddChars(std::string& out, const Utf16Text& text, std::size_t first, std::size_t count) {
  for (std::size_t i = first; i < first + count; ++i) {
    if (text.compressible) {
      Add8(out, static_cast<std::uint8_t>(text.units[i]));
    } else {
      Add16(out, text.units[i]);
    }
  }
}

// A string with an 8-bit character count (sheet and font names).
void AddShortString(std::string& out, const Utf16Text& text) {
  // The count is cut to eight bits, so the text must be at most 255 units long; Fits holds sheet
  // names to 31.
  Add8(out, static_cast<std::uint8_t>(text.units.size()));
  Add8(out, text.compressible ? 0 : 1);
  AddChars(out, text, 0, text.units.size());
}

// Does not split anything: data beyond kMaxRecordData has to be divided by the caller, as
// SharedStrings::Write does.
void AddRecord(std::string& stream, std::uint16_t type, const std::string& data) {
  Add16(stream, type);
  Add16(stream, static_cast<std::uint16_t>(data.size()));
  stream += data;
}

std::string Bof(std::uint16_t substreamType) {
  std::string data;
  Add16(data, 0x0600);  // Excel 97-2003
  Add16(data, substreamType);
  Add16(data, 0x0DBB);  // build
  Add16(data, 0x07CC);  // year
  Add32(data, 0);       // file history
  Add32(data, 0x0006);  // lowest version that reads every record
  return data;
}

std::string Xf(std::uint16_t format, std::uint16_t kind, std::uint8_t usedAttributes) {
  std::string data;
  Add16(data, 0);  // font
  Add16(data, format);
  Add16(data, kind);  // locked; style XFs carry 0xFFF4 in addition
  Add8(data, 0x20);   // aligned to the bottom
  Add8(data, 0);
  Add8(data, 0);
  Add8(data, usedAttributes);
  Add32(data, 0);  // no borders
  Add32(data, 0);
  Add16(data, 0x20C0);  // the default pattern colours
  return data;
}

// The shared string table: every distinct text once, cells refer to it by index. Split into
// CONTINUE records of at most kMaxRecordData bytes; where a string's characters go on in a
// new record, that record starts with the string's flag byte again.
class SharedStrings {
 public:
  // Counts every use but stores a text only at its first one: "a", "b", "a" return 0, 1, 0 and
  // leave three references to two texts. The index is the order of first use, which is also the
  // order Write follows.
  std::uint32_t Index(const std::string& text) {
    ++references_;
    const auto [it, added] = indexes_.try_emplace(text, static_cast<std::uint32_t>(texts_.size()));
    // The pointer to the key stays valid when the map grows, since rehashing an unordered_map does
    // not move its elements.
    if (added) texts_.push_back(&it->first);
    return it->second;
  }

  // Appends the SST and EXTSST records to the stream.
  void Write(std::string& stream) const {
    std::vector<std::string> records(1);
    Add32(records[0], references_);
    Add32(records[0], static_cast<std::uint32_t>(texts_.size()));
    // EXTSST points at every bucketSize-th string, in at most 128 buckets.
    const std::size_t bucketSize = std::max<std::size_t>(8, (texts_.size() + 127) / 128);
    std::vector<std::pair<std::size_t, std::size_t>> buckets;  // record, offset in it
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      const Utf16Text text = ToUtf16(*texts_[i]);
      const std::size_t width = text.compressible ? 1 : 2;
      const std::size_t firstChunk = text.units.empty() ? 0 : width;
      // Keeps the three bytes of length and flag together with the first character, so that only
      // the characters after it can run on into a CONTINUE record.
      if (records.back().size() + 3 + firstChunk > kMaxRecordData) records.emplace_back();
      // Taken after a possible new record and before the string's header is added, so the offset
      // is where the string begins.
      if (i % bucketSize == 0) buckets.emplace_back(records.size() - 1, records.back().size());
      Add16(records.back(), static_cast<std::uint16_t>(text.units.size()));
      Add8(records.back(), text.compressible ? 0 : 1);
      for (std::size_t written = 0; written < text.units.size();) {
        // Rounding down keeps a two-byte character whole. A wide text at the start of the first
        // record has 8,224 - 11 bytes left, room for 4,106 characters; the odd byte stays unused
        // and the next record, after its flag byte, takes up to 4,111.
        std::size_t room = (kMaxRecordData - records.back().size()) / width;
        if (room == 0) {
          records.emplace_back();
          Add8(records.back(), text.compressible ? 0 : 1);
          room = (kMaxRecordData - 1) / width;
        }
        const std::size_t count = std::min(room, text.units.size() - written);
        AddChars(records.back(), text, written, count);
        written += count;
      }
    }
    std::vector<std::size_t> recordStarts;
    for (std::size_t r = 0; r < records.size(); ++r) {
      recordStarts.push_back(stream.size());
      AddRecord(stream, r == 0 ? 0x00FC : 0x003C, records[r]);
    }
    std::string extsst;
    Add16(extsst, static_cast<std::uint16_t>(bucketSize));
    for (const auto& [record, offset] : buckets) {
      // The 4 skips the record's type and length: the first field is the string's position in the
      // whole stream, the second its position within its record.
      Add32(extsst, static_cast<std::uint32_t>(recordStarts[record] + 4 + offset));
      Add16(extsst, static_cast<std::uint16_t>(4 + offset));
      Add16(extsst, 0);
    }
    AddRecord(stream, 0x00FF, extsst);
  }

 private:
  std::unordered_map<std::string, std::uint32_t> indexes_;
  std::vector<const std::string*> texts_;
  std::uint32_t references_ = 0;
};

// The later casts of row, column and text length to 16 bits, and of the name length to 8, rely on
// this check having passed.
bool Fits(const SheetToWrite& sheet) {
  const std::size_t nameLength = ToUtf16(sheet.name).units.size();
  if (nameLength == 0 || nameLength > kMaxNameLength) return false;
  if (sheet.rows.size() > static_cast<std::size_t>(kMaxRows)) return false;
  for (const std::vector<CellValue>& row : sheet.rows) {
    if (row.size() > static_cast<std::size_t>(kMaxColumns)) return false;
    for (const CellValue& value : row) {
      const std::string* text = std::get_if<std::string>(&value);
      // UTF-8 never takes fewer bytes than UTF-16 takes units, so the conversion is needed only
      // for texts of more than 32,767 bytes: 12,000 Chinese characters are 36,000 bytes but still
      // fit.
      if (text && text->size() > kMaxTextLength && ToUtf16(*text).units.size() > kMaxTextLength) {
        return false;
      }
    }
  }
  return true;
}

std::string SheetSubstream(const SheetToWrite& sheet, bool selected, SharedStrings& strings) {
  std::string stream;
  AddRecord(stream, 0x0809, Bof(0x0010));
  if (sheet.textFormat) {
    std::string colinfo;
    Add16(colinfo, 0);
    Add16(colinfo, kMaxColumns - 1);
    Add16(colinfo, 0x0924);  // the default width of 8.43 characters, in 1/256 of one
    Add16(colinfo, kTextXf);
    Add16(colinfo, 0);
    Add16(colinfo, 0);
    AddRecord(stream, 0x007D, colinfo);
  }
  std::size_t firstRow = SIZE_MAX, lastRow = 0, firstColumn = SIZE_MAX, lastColumn = 0;
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
      if (std::holds_alternative<std::monostate>(sheet.rows[r][c])) continue;
      firstRow = std::min(firstRow, r);
      lastRow = std::max(lastRow, r);
      firstColumn = std::min(firstColumn, c);
      lastColumn = std::max(lastColumn, c);
    }
  }
  std::string dimensions;
  const bool empty = firstRow == SIZE_MAX;
  Add32(dimensions, empty ? 0 : static_cast<std::uint32_t>(firstRow));
  Add32(dimensions, empty ? 0 : static_cast<std::uint32_t>(lastRow + 1));
  Add16(dimensions, empty ? 0 : static_cast<std::uint16_t>(firstColumn));
  Add16(dimensions, empty ? 0 : static_cast<std::uint16_t>(lastColumn + 1));
  Add16(dimensions, 0);
  AddRecord(stream, 0x0200, dimensions);

  const std::uint16_t xf = sheet.textFormat ? kTextXf : kGeneralXf;
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
      const CellValue& value = sheet.rows[r][c];
      if (std::holds_alternative<std::monostate>(value)) continue;
      std::string cell;
      Add16(cell, static_cast<std::uint16_t>(r));
      Add16(cell, static_cast<std::uint16_t>(c));
      Add16(cell, xf);
      if (const std::string* text = std::get_if<std::string>(&value)) {
        Add32(cell, strings.Index(*text));
        AddRecord(stream, 0x00FD, cell);
      } else if (const bool* flag = std::get_if<bool>(&value)) {
        cell += static_cast<char>(*flag ? 1 : 0);
        cell += '\0';  // a boolean, not an error value
        AddRecord(stream, 0x0205, cell);
      } else {
        AddDouble(cell, std::get<double>(value));
        AddRecord(stream, 0x0203, cell);
      }
    }
  }
  std::string window2;
  // Grid lines, headings, zeros, default colours, outline symbols; the first sheet selected.
  Add16(window2, selected ? 0x06B6 : 0x00B6);
  Add16(window2, 0);
  Add16(window2, 0);
  Add16(window2, 64);
  Add16(window2, 0);
  Add16(window2, 0);
  Add16(window2, 0);
  Add32(window2, 0);
  AddRecord(stream, 0x023E, window2);
  AddRecord(stream, 0x000A, {});
  return stream;
}

std::string U16Data(std::uint16_t value) {
  std::string data;
  Add16(data, value);
  return data;
}

}  // namespace

std::optional<std::string> WriteWorkbook(const std::vector<SheetToWrite>& sheets) {
  if (sheets.empty()) return std::nullopt;
  for (const SheetToWrite& sheet : sheets) {
    if (!Fits(sheet)) return std::nullopt;
  }
  // The sheets come first although they stand last in the file: the string table is written ahead
  // of them and has to be complete by then.
  SharedStrings strings;
  std::vector<std::string> substreams;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    substreams.push_back(SheetSubstream(sheets[i], i == 0, strings));
  }

  std::string stream;
  AddRecord(stream, 0x0809, Bof(0x0005));
  AddRecord(stream, 0x00E1, U16Data(1200));  // INTERFACEHDR
  AddRecord(stream, 0x00C1, U16Data(0));     // MMS
  AddRecord(stream, 0x00E2, {});             // INTERFACEEND
  AddRecord(stream, 0x0042, U16Data(1200));  // CODEPAGE: UTF-16
  AddRecord(stream, 0x0019, U16Data(0));     // WINDOWPROTECT
  AddRecord(stream, 0x0012, U16Data(0));     // PROTECT
  AddRecord(stream, 0x0013, U16Data(0));     // PASSWORD
  std::string window1;
  for (const std::uint16_t value : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 600}) {
    Add16(window1, value);
  }
  AddRecord(stream, 0x003D, window1);
  AddRecord(stream, 0x0022, U16Data(0));  // DATEMODE: dates count from 1900
  AddRecord(stream, 0x000E, U16Data(1));  // PRECISION: as stored
  // Fonts 0 to 3 must exist (index 4 is never used); all are 11-point SimSun.
  std::string font;
  for (const std::uint16_t value : {220, 0, 0x7FFF, 400, 0}) Add16(font, value);
  Add8(font, 0);
  Add8(font, 0);
  Add8(font, 134);  // GB2312 character set
  Add8(font, 0);
  AddShortString(font, ToUtf16("宋体"));
  for (int i = 0; i < 4; ++i) AddRecord(stream, 0x0031, font);
  // The 15 style XFs the format requires, the default cell XF and the text cell XF.
  AddRecord(stream, 0x00E0, Xf(0, 0xFFF5, 0));
  // Starts at 1 because XF 0 was written just above with different attributes.
  for (std::uint16_t i = 1; i < kStyleXfCount; ++i) AddRecord(stream, 0x00E0, Xf(0, 0xFFF5, 0xF4));
  AddRecord(stream, 0x00E0, Xf(0, 0x0001, 0));
  AddRecord(stream, 0x00E0, Xf(kTextFormat, 0x0001, 0x04));
  std::string style;
  Add16(style, 0x8000);  // the built-in style Normal, on XF 0
  Add8(style, 0);
  Add8(style, 0xFF);
  AddRecord(stream, 0x0293, style);

  std::vector<std::size_t> offsetFields;
  for (const SheetToWrite& sheet : sheets) {
    std::string boundsheet;
    Add32(boundsheet, 0);  // the substream's offset, filled in below
    Add8(boundsheet, 0);   // visible
    Add8(boundsheet, 0);   // worksheet
    AddShortString(boundsheet, ToUtf16(sheet.name));
    // Taken before the record is added: past its four bytes of type and length lies the offset
    // field, the first of its data.
    offsetFields.push_back(stream.size() + 4);
    AddRecord(stream, 0x0085, boundsheet);
  }
  strings.Write(stream);
  AddRecord(stream, 0x000A, {});

  for (std::size_t i = 0; i < substreams.size(); ++i) {
    const auto offset = static_cast<std::uint32_t>(stream.size());
    // Overwrites the four zero bytes in place, low byte first, so the stream keeps its length and
    // the positions already stored in it stay right.
    for (int b = 0; b < 4; ++b) {
      stream[offsetFields[i] + b] = static_cast<char>((offset >> (8 * b)) & 0xFF);
    }
    stream += substreams[i];
  }
  return WriteCompoundFile({{"Workbook", std::move(stream)}});
}

}  // namespace excel
