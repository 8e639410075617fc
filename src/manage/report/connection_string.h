// Reading the database file out of an OLE DB style connection string such as
// "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=C:\dir\file.mdb".
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "manage/report/report_error.h"

namespace report {

using ConnectionSetting = std::pair<std::string, std::string>;  // key as written, value

// Splits the string into its key=value settings, separated by semicolons. Blanks around keys
// and values are dropped; a value may be quoted with " or ' (the quote doubled inside stands
// for itself) to hold semicolons or outer blanks; "==" in a key stands for "=". Empty
// settings are skipped. A setting without "=", an empty key or an unclosed quote is an error.
Result<std::vector<ConnectionSetting>> ParseConnectionString(std::string_view text);

// The value of the "Data Source" setting (key compared without regard to ASCII case or runs
// of blanks; the last one counts). An error when the string is malformed or the value is
// missing or empty.
Result<std::string> DataSourceOf(std::string_view connectionString);

}  // namespace report
