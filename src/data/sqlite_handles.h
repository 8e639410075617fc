// Owning handles for SQLite connections and statements, and the few helpers that prepare,
// bind and run statements on them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/bound_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace data {

struct DatabaseCloser {
  void operator()(sqlite3* db) const;
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Prepares exactly one statement; trailing blanks, semicolons and comments are allowed, a
// second statement is not. Null on any failure.
StatementHandle Prepare(sqlite3* db, std::string_view sql);

// Binds the values to the placeholders in order; false when their numbers differ.
bool Bind(sqlite3_stmt* statement, const BoundValues& values);
// Binds one value to the placeholder numbered from 1.
bool BindValue(sqlite3_stmt* statement, int index, const BoundValue& value);

// Prepares, binds and steps a statement to its end; false on any failure.
bool Run(sqlite3* db, std::string_view sql, const BoundValues& values = {});

// The name as a double-quoted SQL identifier, so that any table or column name is safe.
std::string QuoteIdentifier(std::string_view name);

}  // namespace data
