// Reads the worksheets of a workbook stream (Excel 97-2003, and Excel 5.0/95): the sheet list,
// code page and shared strings of its global records, then every worksheet's cells as texts.
#pragma once

#include <string_view>
#include <vector>

#include "manage/excel/refusal.h"
#include "manage/excel/worksheet.h"

namespace excel {

struct ParsedWorkbook {
  Refusal refusal = Refusal::kNone;
  std::vector<Worksheet> worksheets;  // in the order of their tabs; chart and macro sheets left out
};

ParsedWorkbook ParseWorkbookStream(std::string_view stream);

}  // namespace excel
