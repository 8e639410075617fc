// Fuzzes the .xls reader: any bytes, taken as a whole file and as a bare workbook stream, must
// give a workbook or a refusal, never a fault, and every text read must be valid UTF-8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "manage/excel/biff_reader.h"
#include "manage/excel/workbook.h"

namespace {

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80       ? 1
                               : lead >> 5 == 6  ? 2
                               : lead >> 4 == 14 ? 3
                               : lead >> 3 == 30 ? 4
                                                 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

void Check(std::string_view text) {
  if (!IsUtf8(text)) std::abort();
}

void Walk(const std::vector<excel::Worksheet>& sheets) {
  for (const excel::Worksheet& sheet : sheets) {
    Check(sheet.name);
    const excel::UsedRange used = sheet.cells.Used();
    if (used.rowCount == 0) continue;
    // A few cells can span the whole grid; walking the first rows and the far corner checks
    // the lookups without spending the fuzzer's time on millions of empty texts.
    for (int row = used.firstRow; row < std::min(used.EndRow(), used.firstRow + 64); ++row) {
      for (const std::string& text : sheet.cells.RowTexts(row)) Check(text);
    }
    Check(sheet.cells.Text(used.EndRow() - 1, used.firstColumn + used.columnCount - 1));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const excel::OpenedWorkbook opened = excel::ReadWorkbook(bytes);
  if (!opened.Ok() && !opened.workbook.Worksheets().empty()) std::abort();
  Walk(opened.workbook.Worksheets());
  Walk(excel::ParseWorkbookStream(bytes).worksheets);
  return 0;
}
