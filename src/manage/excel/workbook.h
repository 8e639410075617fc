// Excel 97-2003 workbooks (.xls; Excel 5.0/95 ones too) read into memory: the worksheets in tab
// order with their cells as texts. What the participants import asks of a workbook: the names
// of the sheets, the first worksheet, the worksheet a query on [sheet1$] names, and of each
// its used range and the texts of its rows.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "manage/excel/refusal.h"
#include "manage/excel/worksheet.h"

namespace excel {

class Workbook {
 public:
  Workbook() = default;
  explicit Workbook(std::vector<Worksheet> worksheets) : worksheets_(std::move(worksheets)) {}

  const std::vector<Worksheet>& Worksheets() const { return worksheets_; }
  std::vector<std::string> SheetNames() const;
  // nullptr when the workbook has no worksheet.
  const Worksheet* FirstWorksheet() const;
  // The first worksheet whose name equals `name` ignoring the case of ASCII letters, as a
  // query on [sheet1$] finds "Sheet1"; nullptr when there is none.
  const Worksheet* FindWorksheet(std::string_view name) const;

 private:
  std::vector<Worksheet> worksheets_;
};

struct OpenedWorkbook {
  Refusal refusal = Refusal::kNone;  // why the file was refused; kNone when it was read
  Workbook workbook;                 // empty when refused

  bool Ok() const { return refusal == Refusal::kNone; }
};

// Reads a workbook from the bytes of a file. Any bytes give a workbook or a refusal.
OpenedWorkbook ReadWorkbook(std::string_view file);
// Reads the workbook file at a UTF-8 path; the file's bytes are let go once its workbook
// stream has been taken out of them.
OpenedWorkbook OpenWorkbookFile(const std::string& path);

}  // namespace excel
