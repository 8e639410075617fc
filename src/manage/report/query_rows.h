// Fetching the rows of the report's query from a database file, on a read-only connection
// of the report's own, as texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "manage/report/report_error.h"

namespace report {

struct QueryRows {
  std::vector<std::string> columns;            // the result's column names, in order
  std::vector<std::vector<std::string>> rows;  // one text per column; no value is ""
};

// Opens the file read-only (never creating it), runs the one statement, which must only
// read, and closes the file again. A file that is missing or no database gives
// kDatabaseUnavailable; a statement that is empty, not one, writes, or fails gives
// kQueryFailed.
Result<QueryRows> FetchRows(const std::string& databasePath, std::string_view query);

}  // namespace report
