// Writes Excel 97-2003 workbooks (.xls): named worksheets of text, number and boolean cells,
// formatted as text throughout where asked. It makes the import template and workbooks for tests.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace excel {

// No cell, a text (UTF-8), a number or a boolean.
using CellValue = std::variant<std::monostate, std::string, double, bool>;

struct SheetToWrite {
  std::string name;
  // Rows from row 1 on, each from column A on; an empty value leaves its cell out.
  std::vector<std::vector<CellValue>> rows;
  // Every cell formatted as text, also the empty ones (through the format of the columns), so
  // that numbers typed in later, like a lucky number 0001, are kept as typed.
  bool textFormat = false;
};

// The bytes of the file; nullopt for what the format cannot hold: no sheet, more than 65,536
// rows or 256 columns, a name of no or more than 31 characters, a text of more than 32,767.
std::optional<std::string> WriteWorkbook(const std::vector<SheetToWrite>& sheets);

}  // namespace excel
