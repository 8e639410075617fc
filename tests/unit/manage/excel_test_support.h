// Hand-made workbook bytes for the reader's tests: little-endian fields, BIFF records and
// workbook streams with their sheet offsets filled in, independent of the program's writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace excel_test {

std::string Le16(std::uint16_t value);
std::string Le32(std::uint32_t value);
std::string LeDouble(double value);
// UTF-16LE bytes of a UTF-8 text (characters beyond the BMP as surrogate pairs).
std::string Utf16Le(std::string_view utf8);

// One record: type, length and data.
std::string Rec(std::uint16_t type, std::string_view data);
// The first fields of every cell record: row, column and XF index 15.
std::string CellHead(std::uint16_t row, std::uint16_t column);

struct TestSheet {
  // For Excel 97-2003 streams a UTF-8 name, written compressed where it can be; for Excel 5.0
  // streams the name's bytes as they go into the record.
  std::string name;
  std::string body;       // the records between the sheet's BOF and EOF
  std::uint8_t type = 0;  // 0 worksheet, 2 chart, 1 macro sheet
};

inline constexpr std::uint16_t kBiff8 = 0x0600;
inline constexpr std::uint16_t kBiff5 = 0x0500;

// BOF, `globals`, one BOUNDSHEET per sheet, EOF, then each sheet from BOF to EOF.
std::string WorkbookStream(const std::string& globals, const std::vector<TestSheet>& sheets,
                           std::uint16_t version = kBiff8);
// The stream as a compound file, under the name Excel 97-2003 gives it or another.
std::string AsFile(const std::string& stream, const std::string& streamName = "Workbook");

// An Excel 5.0/95 workbook file with one worksheet sheet1 whose cells are labels of the given
// bytes, in the code page that its CODEPAGE record names.
std::string Excel5Workbook(std::uint16_t codePage,
                           const std::vector<std::vector<std::string>>& rows);

// The folder of the workbooks made by a spreadsheet program, kept with the tests.
std::string FixturePath(const std::string& name);

}  // namespace excel_test
