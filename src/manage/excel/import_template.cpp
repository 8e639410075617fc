/*
 * Describes a sheet with a single heading row and returns WriteWorkbook's result unchanged;
 * callers must handle an empty optional.
 */
#include "manage/excel/import_template.h"

#include "manage/excel/xls_writer.h"

namespace excel {

std::optional<std::string> ImportTemplateWorkbook() {
  SheetToWrite sheet;
  sheet.name = "sheet1";
  sheet.rows = {
      {std::string("幸运号"), std::string("工号"), std::string("部门"), std::string("姓名")}};
  sheet.textFormat = true;
  return WriteWorkbook({sheet});
}

}  // namespace excel
