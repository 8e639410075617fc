// One column of the workbook the latest import read: the header text that names the field the
// column fills, and the column's place among the columns of the worksheet's used range.
#pragma once

#include <string>

namespace manage {

struct ImportColumn {
  std::string headerText;
  int columnNumber = 0;  // 1 for the first column of the used range: the entry's place
};

}  // namespace manage
