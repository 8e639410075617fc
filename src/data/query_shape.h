// Recognises the one query shape whose rows can be written back: all columns of one table,
// "select * from T ...", and makes the form that also selects each row's id.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace data {

struct WritableQuery {
  std::string table;      // T, unquoted
  std::string statement;  // "select rowid, * from T ...": the row id is column 0
};

// Nothing when the statement is not of that shape. A shape that only looks right (a join, a
// view) is caught later: its row-id form does not prepare.
std::optional<WritableQuery> WritableFormOf(std::string_view statement);

}  // namespace data
