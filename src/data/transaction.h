// A unit of work on a connection: everything done while it is active takes effect at Commit,
// or not at all. Inside another unit it nests as a savepoint. The outermost unit takes the
// write lock at once, waiting for it as the busy timeout allows.
#pragma once

struct sqlite3;

namespace data {

class Transaction {
 public:
  explicit Transaction(sqlite3* db);
  ~Transaction();  // rolls back what is not committed
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // False when the unit could not be started; then Commit fails too.
  bool Active() const { return active_; }
  // Makes the work lasting; on failure it is rolled back and the result is false.
  bool Commit();
  void Rollback();

 private:
  sqlite3* db_;
  bool outermost_ = false;
  bool active_ = false;
};

}  // namespace data
