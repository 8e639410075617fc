// Fetching the rows of the report's query on a read-only connection of the report's own.
#include "manage/report/query_rows.h"

#include <sqlite3.h>

#include "data/sqlite_handles.h"

namespace report {

namespace {

// A lock held by another connection is retried for up to two seconds; after that the statement
// fails as busy, which FailureOn reports as kQueryFailed.
constexpr int kBusyTimeoutMs = 2000;

bool MeansNoDatabase(int code) {
  // Extended codes keep their primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
  // 0xFF gives 10, SQLITE_IOERR.
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_IOERR;
}

ReportError Unavailable(const std::string& path) {
  return {ReportErrorKind::kDatabaseUnavailable, "无法打开报表的数据库文件：" + path};
}

ReportError QueryFailed(const std::string& detail) {
  return {ReportErrorKind::kQueryFailed, "报表的查询无法执行：" + detail};
}

// Semicolons count as blank, so " ; " is refused before the file is opened; an empty text is blank
// too.
bool IsBlankText(std::string_view text) {
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ';') return false;
  }
  return true;
}

// The failure of a statement on an open connection: the file may turn out to be no database
// only now, since SQLite reads it at the first statement.
ReportError FailureOn(sqlite3* db, const std::string& path) {
  const int code = sqlite3_extended_errcode(db);
  if (MeansNoDatabase(code)) return Unavailable(path);
  // No statement came back although SQLite reports no error, so its own message would explain
  // nothing.
  if (code == SQLITE_OK) return QueryFailed("查询只能是一条语句。");
  return QueryFailed(sqlite3_errmsg(db));
}

}  // namespace

Result<QueryRows> FetchRows(const std::string& databasePath, std::string_view query) {
  if (IsBlankText(query)) return QueryFailed("没有设置查询语句。");
  if (databasePath.empty()) return Unavailable(databasePath);
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(databasePath.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // Takes the connection before the result is checked, since SQLite usually hands one out even
  // when opening fails, and it still has to be closed.
  const data::DatabaseHandle db(raw);
  if (opened != SQLITE_OK) return Unavailable(databasePath);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  // Declared after db, so it is destroyed first, while the connection is still open.
  const data::StatementHandle statement = data::Prepare(db.get(), query);
  if (statement == nullptr) return FailureOn(db.get(), databasePath);
  if (!sqlite3_stmt_readonly(statement.get())) return QueryFailed("报表的查询只能读取数据。");

  QueryRows result;
  const int columns = sqlite3_column_count(statement.get());
  // Statements such as BEGIN count as read-only yet yield no columns, so the check above lets them
  // through.
  if (columns == 0) return QueryFailed("这条语句不返回任何数据列。");
  result.columns.reserve(columns);
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(statement.get(), c);
    result.columns.emplace_back(name == nullptr ? "" : name);
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    std::vector<std::string>& row = result.rows.emplace_back();
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c));
      // Asked for after the text, because that call may convert the value and the length must be
      // that of the converted UTF-8.
      const int bytes = sqlite3_column_bytes(statement.get(), c);
      row.emplace_back(text == nullptr ? std::string() : std::string(text, bytes));
    }
  }
  // A failure partway drops the rows already read; the caller never gets a partial result.
  if (rc != SQLITE_DONE) return FailureOn(db.get(), databasePath);
  return result;
}

}  // namespace report
