// One worksheet of a workbook: the name on its tab and its cells.
#pragma once

#include <string>

#include "manage/excel/cell_store.h"

namespace excel {

struct Worksheet {
  std::string name;
  CellStore cells;
};

}  // namespace excel
