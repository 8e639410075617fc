// Opening the data window from the draw screen and reading tables outside the program.
#include "support/data_window_fixture.h"

#include <sqlite3.h>

#include "toolkit/ui.h"

namespace testing_support {

void DataWindowFixture::InDataWindow(const std::function<void()>& work) {
  backend_.WhenModal([this, work] {
    data_ = program_->State().ui.WindowByCaption(kDataWindowCaption);
    ASSERT_NE(data_, nullptr);
    work();
    if (data_->IsOpen()) backend_.PressKey(tk::kKeyEscape);
    data_ = nullptr;
  });
  backend_.PressKey(kF2);
}

Table DataWindowFixture::Query(const std::string& query) {
  Table rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const auto* text = sqlite3_column_text(statement, c);
        // NULL becomes an empty text, so a caller cannot tell the two apart.
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(std::move(row));
    }
  } else {
    // A query that does not compile fails the test with SQLite's message, and the caller gets an
    // empty table.
    ADD_FAILURE() << sqlite3_errmsg(db) << " in " << query;
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

}  // namespace testing_support
