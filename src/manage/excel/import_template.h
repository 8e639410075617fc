// The workbook the participants page offers as the template of an import: a worksheet named
// sheet1 whose first row names the four fields of a participant, every cell formatted as text
// so that lucky numbers like 0001 keep their zeros.
#pragma once

#include <optional>
#include <string>

namespace excel {

inline constexpr char kImportTemplateFileName[] = "导入模板.xls";

// The bytes of the template workbook.
std::optional<std::string> ImportTemplateWorkbook();

}  // namespace excel
