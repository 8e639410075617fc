// Owning handles for SQLite connections and statements, and helpers to prepare, bind and run.
#include "data/sqlite_handles.h"

#include <sqlite3.h>

#include <climits>

namespace data {

namespace {

// True when the text holds no statement: only blanks, semicolons and comments.
bool HoldsNoStatement(sqlite3* db, const char* text) {
  // SQLite compiles one statement per call and reports where it stopped. A lone semicolon or
  // comment gives success with a null statement, so the loop moves on from there.
  while (*text != '\0') {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text, -1, &raw, &tail);
    StatementHandle statement(raw);
    // An error also counts as holding something. A tail that has not moved ends the loop, which
    // would otherwise repeat for good.
    if (rc != SQLITE_OK || statement != nullptr || tail == text) return false;
    text = tail;
  }
  return true;
}

}  // namespace

// This form of close puts off the real closing while statements are still unfinalized, instead of
// failing.
void DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

StatementHandle Prepare(sqlite3* db, std::string_view sql) {
  if (db == nullptr || sql.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  // The SQL is copied so that the tail sits in a terminated string.
  const std::string text(sql);
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  const int rc =
      sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()) + 1, &raw, &tail);
  StatementHandle statement(raw);
  // Text with only blanks or comments prepares without error but gives no statement, which counts
  // as a failure here.
  if (rc != SQLITE_OK || statement == nullptr) return nullptr;
  if (tail != nullptr && !HoldsNoStatement(db, tail)) return nullptr;
  return statement;
}

bool Bind(sqlite3_stmt* statement, const BoundValues& values) {
  // SQLite would read an unbound placeholder as null, so a missing value is refused before the
  // statement can run.
  if (sqlite3_bind_parameter_count(statement) != static_cast<int>(values.size())) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!BindValue(statement, static_cast<int>(i) + 1, values[i])) return false;
  }
  return true;
}

bool BindValue(sqlite3_stmt* statement, int index, const BoundValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return sqlite3_bind_int64(statement, index, *number) == SQLITE_OK;
  }
  const std::string& text = std::get<std::string>(value);
  // SQLite makes its own copy of the text, so the value may be gone before the statement is
  // stepped.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8) == SQLITE_OK;
}

bool Run(sqlite3* db, std::string_view sql, const BoundValues& values) {
  StatementHandle statement = Prepare(db, sql);
  if (statement == nullptr || !Bind(statement.get(), values)) return false;
  // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
  return rc == SQLITE_DONE;
}

std::string QuoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    // A quote inside the name is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

}  // namespace data
