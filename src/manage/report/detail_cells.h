// The texts of the detail grid's cells: the template's columns picked out of the query's rows.
#pragma once

#include <string>
#include <vector>

#include "manage/report/query_rows.h"
#include "manage/report/report_error.h"
#include "manage/report/report_template.h"

namespace report {

using DetailRows = std::vector<std::vector<std::string>>;  // one text per template column

// Fields are found by name, exactly or else without regard to ASCII case (as SQL names
// are). A yes/no field counts as true when it holds a number other than 0 or the word true.
// A field that the query does not return is an error of kind kQueryFailed.
Result<DetailRows> DetailCells(const ReportTemplate& layout, const QueryRows& rows);

}  // namespace report
