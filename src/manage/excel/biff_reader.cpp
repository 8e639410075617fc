#include "manage/excel/biff_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "manage/excel/biff_records.h"
#include "manage/excel/biff_text.h"
#include "manage/excel/little_endian.h"
#include "manage/excel/number_text.h"
#include "platform/code_page.h"

namespace excel {

namespace {

enum RecordType : std::uint16_t {
  kFormula = 0x0006,
  kEof = 0x000A,
  kFilePass = 0x002F,
  kCodePage = 0x0042,
  kBoundSheet = 0x0085,
  kMulRk = 0x00BD,
  kMulBlank = 0x00BE,
  kRString = 0x00D6,
  kSst = 0x00FC,
  kLabelSst = 0x00FD,
  kBlank = 0x0201,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kBoolErr = 0x0205,
  kString = 0x0207,
  kRk = 0x027E,
  kBof = 0x0809,
};

// Beginnings of files of Excel 2.x to 4.0, whose formats the reader does not take.
constexpr std::uint16_t kOldBofTypes[] = {0x0009, 0x0209, 0x0409};
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
constexpr std::uint16_t kDefaultBiff5CodePage = 1252;
constexpr std::uint8_t kWorksheetType = 0;

struct Context {
  bool biff8 = true;
  std::uint16_t codePage = kDefaultBiff5CodePage;
  // The system's table for the code page of an Excel 5.0/95 workbook.
  std::optional<platform::CodePageDecoder> decoder;
  std::shared_ptr<std::string> sharedTexts = std::make_shared<std::string>();
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sharedStrings;  // offset, size
};

struct SheetEntry {
  std::size_t offset = 0;
  std::string_view record;
};

// An XLUnicodeString: a character count (16 bits, or 8 when `shortCount`), a flag byte and
// the characters, which may go on in CONTINUE records.
bool ReadUnicodeString(ContinuedReader& reader, bool shortCount, std::string& out) {
  std::uint16_t count = 0;
  if (shortCount) {
    std::uint8_t shortValue = 0;
    if (!reader.ReadU8(shortValue)) return false;
    count = shortValue;
  } else if (!reader.ReadU16(count)) {
    return false;
  }
  std::uint8_t flags = 0;
  return reader.ReadU8(flags) && reader.ReadChars(count, (flags & 0x01) != 0, out);
}

// An Excel 5.0/95 string: a character count and bytes in the workbook's code page.
bool ReadByteString(ContinuedReader& reader, bool shortCount,
                    const platform::CodePageDecoder& decoder, std::string& out) {
  std::uint16_t count = 0;
  if (shortCount) {
    std::uint8_t shortValue = 0;
    if (!reader.ReadU8(shortValue)) return false;
    count = shortValue;
  } else if (!reader.ReadU16(count)) {
    return false;
  }
  std::string bytes;
  if (!reader.ReadBytes(count, bytes)) return false;
  out = decoder.Decode(bytes);
  return true;
}

bool ReadRecordString(ContinuedReader& reader, const Context& context, bool shortCount,
                      std::string& out) {
  return context.biff8 ? ReadUnicodeString(reader, shortCount, out)
                       : ReadByteString(reader, shortCount, *context.decoder, out);
}

// The shared string table: rich-text runs and phonetic data are skipped. The table ends
// quietly where its data does; cells that refer beyond it are empty.
void ReadSharedStrings(std::string_view stream, const Record& record, Context& context) {
  ContinuedReader reader(stream, record);
  std::uint32_t total = 0;
  std::uint32_t unique = 0;
  if (!reader.ReadU32(total) || !reader.ReadU32(unique)) return;
  std::string& texts = *context.sharedTexts;
  // Each string takes at least three bytes, whatever count the table claims.
  context.sharedStrings.reserve(
      std::min<std::size_t>(unique, (record.chainEnd - record.dataEnd + record.data.size()) / 3));
  for (std::uint32_t i = 0; i < unique; ++i) {
    std::uint16_t count = 0;
    std::uint8_t flags = 0;
    std::uint16_t runs = 0;
    std::uint32_t extension = 0;
    if (!reader.ReadU16(count) || !reader.ReadU8(flags)) break;
    if ((flags & 0x08) != 0 && !reader.ReadU16(runs)) break;
    if ((flags & 0x04) != 0 && !reader.ReadU32(extension)) break;
    const std::size_t offset = texts.size();
    if (!reader.ReadChars(count, (flags & 0x01) != 0, texts)) {
      texts.resize(offset);
      break;
    }
    context.sharedStrings.emplace_back(static_cast<std::uint32_t>(offset),
                                       static_cast<std::uint32_t>(texts.size() - offset));
    if (!reader.Skip(std::size_t{runs} * 4) || !reader.Skip(extension)) break;
  }
  texts.shrink_to_fit();
}

// A boolean's text is the number it stands for, as for the numbers of other cells: 1 and 0 go
// into a yes/no field as the values it holds.
std::string_view BooleanText(bool value) { return value ? "1" : "0"; }

double RkValue(std::uint32_t rk) {
  // An RK number is either a 30-bit integer or the high 30 bits of a double, and may be
  // stored a hundred times too large.
  double value = (rk & 0x02) != 0
                     ? static_cast<double>(static_cast<std::int32_t>(rk) >> 2)
                     : std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFC) << 32);
  if ((rk & 0x01) != 0) value /= 100;
  return value;
}

class SheetReader {
 public:
  SheetReader(std::string_view stream, const Context& context)
      : stream_(stream), context_(context), cells_(context.sharedTexts) {}

  // Reads the sheet's substream from its BOF record at `offset`; `end` receives the position
  // after its EOF record.
  Refusal Read(std::size_t offset, std::size_t& end);
  CellStore TakeCells() {
    cells_.Seal();
    return std::move(cells_);
  }

 private:
  void OnCellRecord(const Record& record);
  void OnString(const Record& record);

  std::string_view stream_;
  const Context& context_;
  CellStore cells_;
  // The cell of a formula whose text result follows in a STRING record.
  std::optional<std::pair<int, int>> pendingString_;
};

Refusal SheetReader::Read(std::size_t offset, std::size_t& end) {
  RecordCursor cursor(stream_, offset);
  Record record;
  if (cursor.Next(record) != Step::kRecord || record.type != kBof) return Refusal::kDamaged;
  // Charts embedded in the sheet bring substreams of their own, each from BOF to EOF.
  int depth = 1;
  end = stream_.size();
  for (;;) {
    const Step step = cursor.Next(record);
    if (step == Step::kDamaged) return Refusal::kDamaged;
    if (step == Step::kEnd) return Refusal::kNone;
    if (record.type == kBof) {
      ++depth;
    } else if (record.type == kEof) {
      if (--depth == 0) {
        end = record.chainEnd;
        return Refusal::kNone;
      }
    } else if (depth == 1) {
      OnCellRecord(record);
    }
  }
}

void SheetReader::OnCellRecord(const Record& record) {
  const std::string_view data = record.data;
  if (record.type == kString) {
    OnString(record);
    return;
  }
  if (data.size() < 6) return;
  const int row = ReadU16(data, 0);
  const int column = ReadU16(data, 2);
  switch (record.type) {
    case kNumber:
      if (data.size() >= 14) cells_.Set(row, column, NumberText(ReadDouble(data, 6)));
      break;
    case kRk:
      if (data.size() >= 10) cells_.Set(row, column, NumberText(RkValue(ReadU32(data, 6))));
      break;
    case kMulRk:
      for (std::size_t k = 0; 6 + 6 * k + 6 <= data.size(); ++k) {
        cells_.Set(row, column + static_cast<int>(k),
                   NumberText(RkValue(ReadU32(data, 4 + 6 * k + 2))));
      }
      break;
    case kLabelSst:
      if (data.size() >= 10) {
        const std::uint32_t index = ReadU32(data, 6);
        if (index < context_.sharedStrings.size()) {
          const auto [at, size] = context_.sharedStrings[index];
          cells_.SetShared(row, column, at, size);
        } else {
          cells_.Touch(row, column);
        }
      }
      break;
    case kLabel:
    case kRString: {
      ContinuedReader reader(stream_, record);
      std::string text;
      if (reader.Skip(6) && ReadRecordString(reader, context_, false, text)) {
        cells_.Set(row, column, text);
      } else {
        cells_.Touch(row, column);  // a cut string gives no text
      }
      break;
    }
    case kBoolErr:
      if (data.size() >= 8) {
        if (data[7] == 0) {
          cells_.Set(row, column, BooleanText(data[6] != 0));
        } else {
          cells_.Touch(row, column);  // an error value gives no text
        }
      }
      break;
    case kFormula:
      if (data.size() >= 14) {
        // The cached result: a double, or a marker 0xFFFF in its top bytes and a kind.
        if (ReadU16(data, 12) != 0xFFFF) {
          cells_.Set(row, column, NumberText(ReadDouble(data, 6)));
        } else if (data[6] == 0) {
          cells_.Touch(row, column);
          pendingString_.emplace(row, column);
          return;
        } else if (data[6] == 1) {
          cells_.Set(row, column, BooleanText(data[8] != 0));
        } else {
          cells_.Touch(row, column);  // an error or the empty text
        }
      }
      break;
    case kBlank:
      cells_.Touch(row, column);
      break;
    case kMulBlank:
      for (std::size_t k = 0; 4 + 2 * k + 4 <= data.size(); ++k) {
        cells_.Touch(row, column + static_cast<int>(k));
      }
      break;
    default:
      return;  // not a cell: a pending formula text may still follow
  }
  pendingString_.reset();
}

void SheetReader::OnString(const Record& record) {
  if (!pendingString_) return;
  ContinuedReader reader(stream_, record);
  std::string text;
  if (ReadRecordString(reader, context_, false, text)) {
    cells_.Set(pendingString_->first, pendingString_->second, text);
  }
  pendingString_.reset();
}

// The name in a BOUNDSHEET record, after the substream's offset, visibility and type.
bool SheetName(std::string_view stream, const SheetEntry& entry, const Context& context,
               std::string& name) {
  Record record;
  record.data = entry.record;
  record.dataEnd = record.chainEnd = 0;  // a sheet name never goes on in CONTINUE records
  ContinuedReader reader(stream, record);
  return reader.Skip(6) && ReadRecordString(reader, context, true, name);
}

}  // namespace

ParsedWorkbook ParseWorkbookStream(std::string_view stream) {
  ParsedWorkbook result;
  RecordCursor cursor(stream, 0);
  Record record;
  if (cursor.Next(record) != Step::kRecord) return {Refusal::kDamaged, {}};
  if (std::find(std::begin(kOldBofTypes), std::end(kOldBofTypes), record.type) !=
      std::end(kOldBofTypes)) {
    return {Refusal::kUnsupportedVersion, {}};
  }
  if (record.type != kBof || record.data.size() < 4 ||
      ReadU16(record.data, 2) != kGlobalsSubstream) {
    return {Refusal::kDamaged, {}};
  }
  const std::uint16_t version = ReadU16(record.data, 0);
  if (version != kBiff8 && version != kBiff5) return {Refusal::kUnsupportedVersion, {}};
  Context context;
  context.biff8 = version == kBiff8;

  std::vector<SheetEntry> entries;
  std::size_t globalsEnd = stream.size();
  for (bool more = true; more;) {
    const Step step = cursor.Next(record);
    if (step == Step::kDamaged) return {Refusal::kDamaged, {}};
    if (step == Step::kEnd) break;
    switch (record.type) {
      case kEof:
        globalsEnd = record.chainEnd;
        more = false;
        break;
      case kFilePass:
        return {Refusal::kEncrypted, {}};
      case kCodePage:
        if (record.data.size() >= 2) context.codePage = ReadU16(record.data, 0);
        break;
      case kBoundSheet:
        if (record.data.size() >= 6 && ReadU8(record.data, 5) == kWorksheetType) {
          entries.push_back({ReadU32(record.data, 0), record.data});
        }
        break;
      case kSst:
        if (context.biff8) ReadSharedStrings(stream, record, context);
        break;
      default:
        break;
    }
  }

  // Texts in a code page the system cannot convert would all come out as other characters.
  if (!context.biff8) {
    context.decoder.emplace(WindowsCodePage(context.codePage));
    if (!context.decoder->Usable()) return {Refusal::kUnknownCodePage, {}};
  }

  // Substreams follow the global records one after another: reading them in the order of
  // their offsets, none may begin inside an earlier one, so each byte is read once.
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return entries[a].offset < entries[b].offset;
  });
  result.worksheets.resize(entries.size());
  std::size_t readUpTo = globalsEnd;
  for (const std::size_t index : order) {
    const SheetEntry& entry = entries[index];
    Worksheet& sheet = result.worksheets[index];
    if (entry.offset < readUpTo || !SheetName(stream, entry, context, sheet.name)) {
      return {Refusal::kDamaged, {}};
    }
    SheetReader reader(stream, context);
    const Refusal read = reader.Read(entry.offset, readUpTo);
    if (read != Refusal::kNone) return {read, {}};
    sheet.cells = reader.TakeCells();
  }
  return result;
}

}  // namespace excel
