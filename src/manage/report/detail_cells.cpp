// The texts of the detail grid's cells, picked out of the query's rows.
#include "manage/report/detail_cells.h"

#include <optional>

#include "platform/text.h"

namespace report {

namespace {

// Turns query rows into the display texts of a grid in two stages. Each template column is first
// resolved to field positions, and a missing field ends the work with an error before any row is
// read, even when the query returned no rows. The second stage then walks the rows and uses those
// positions without further name lookups.
constexpr const char* kYes = "是";
constexpr const char* kNo = "否";

std::optional<std::size_t> FindField(const std::vector<std::string>& columns,
                                     const std::string& name) {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == name) return c;
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (platform::SameIgnoringAsciiCase(columns[c], name)) return c;
  }
  return std::nullopt;
}

bool IsTrue(const std::string& text) {
  return platform::SameIgnoringAsciiCase(platform::Trim(text), "true") ||
         platform::ToInteger(text) != 0;
}

// A column's value with its fields resolved to positions in the query's rows.
struct ResolvedColumn {
  // testField, testText and elseField matter only for kWhen; for the other kinds the two positions
  // stay 0 and are not read.
  ValueKind kind;
  std::size_t field;
  std::size_t testField;
  std::string testText;
  std::size_t elseField;
};

}  // namespace

Result<DetailRows> DetailCells(const ReportTemplate& layout, const QueryRows& rows) {
  std::vector<ResolvedColumn> resolved;
  resolved.reserve(layout.columns.size());
  for (const Column& column : layout.columns) {
    const ColumnValue& value = column.value;
    std::vector<std::string> names = {value.field};
    // The order of the names fixes the meaning of the positions used below: value at 0, test at 1,
    // alternative at 2.
    if (value.kind == ValueKind::kWhen) names = {value.field, value.testField, value.elseField};
    std::vector<std::size_t> at;
    for (const std::string& name : names) {
      const auto found = FindField(rows.columns, name);
      if (!found) {
        return ReportError{ReportErrorKind::kQueryFailed,
                           "报表的查询结果中没有报表模板所用的字段“" + name + "”。"};
      }
      at.push_back(*found);
    }
    resolved.push_back(
        {value.kind, at[0], at.size() > 1 ? at[1] : 0, value.testText, at.size() > 2 ? at[2] : 0});
  }

  DetailRows cells;
  cells.reserve(rows.rows.size());
  for (const std::vector<std::string>& row : rows.rows) {
    std::vector<std::string>& out = cells.emplace_back();
    out.reserve(resolved.size());
    for (const ResolvedColumn& column : resolved) {
      switch (column.kind) {
        case ValueKind::kField:
          // The positions come from rows.columns and are not checked here, so each row must hold
          // as many values as there are columns.
          out.push_back(row[column.field]);
          break;
        case ValueKind::kYesNo:
          out.emplace_back(IsTrue(row[column.field]) ? kYes : kNo);
          break;
        case ValueKind::kWhen:
          // The test compares the whole text exactly, with no trimming and no folding of case.
          out.push_back(row[column.testField] == column.testText ? row[column.field]
                                                                 : row[column.elseField]);
          break;
      }
    }
  }
  return cells;
}

}  // namespace report
