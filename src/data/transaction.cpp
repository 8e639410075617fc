// A unit of work on a connection: BEGIN/COMMIT when outermost, a savepoint when nested.
#include "data/transaction.h"

#include <sqlite3.h>

#include "data/sqlite_handles.h"

namespace data {

Transaction::Transaction(sqlite3* db) : db_(db) {
  outermost_ = sqlite3_get_autocommit(db_) != 0;
  active_ = Run(db_, outermost_ ? "BEGIN IMMEDIATE" : "SAVEPOINT pd_unit");
}

Transaction::~Transaction() { Rollback(); }

bool Transaction::Commit() {
  if (!active_) return false;
  if (!Run(db_, outermost_ ? "COMMIT" : "RELEASE pd_unit")) {
    Rollback();
    return false;
  }
  active_ = false;
  return true;
}

void Transaction::Rollback() {
  if (!active_) return;
  active_ = false;
  if (outermost_) {
    // A failed statement may already have ended the transaction; then nothing is left to undo.
    if (sqlite3_get_autocommit(db_) == 0) Run(db_, "ROLLBACK");
  } else {
    Run(db_, "ROLLBACK TO pd_unit");
    Run(db_, "RELEASE pd_unit");
  }
}

}  // namespace data
