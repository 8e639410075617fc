// The rows of one open query or table: a cursor that steps through them as they are read,
// with the current row's changes and added rows written back by row id.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/bound_value.h"
#include "data/column_names.h"
#include "data/sqlite_handles.h"
#include "data/transaction.h"

namespace data {

class Recordset {
 public:
  // Null when the statement does not prepare or its values do not bind. A query of all columns
  // of one table, or a table, can be written; any other query is read only.
  static std::unique_ptr<Recordset> OpenQuery(sqlite3* db, std::string_view statement,
                                              const BoundValues& values);
  static std::unique_ptr<Recordset> OpenTable(sqlite3* db, std::string_view table);

  // Closing drops a change not yet saved and makes the rows already saved lasting.
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  int RecordCount() const;
  bool AtEnd() const { return position_ == Position::kNone; }
  // Moving first saves the current row's changes, as leaving a row does.
  void MoveFirst();
  void MoveNext();

  std::string ReadText(std::string_view column) const;
  std::int64_t ReadInteger(std::string_view column) const;
  bool ReadBoolean(std::string_view column) const;

  void Write(std::string_view column, BoundValue value);
  void AddNew();
  // Saves the current row's changes and makes the rows added since the first AddNew lasting,
  // all of them or, when one of them could not be saved, none. False when something was not
  // saved.
  bool Update();

  // Makes current the first row, in the recordset's order, whose `column` has the text of
  // `value`; none when the recordset is not open on `table`.
  bool Find(std::string_view table, std::string_view column, const BoundValue& value);

 private:
  enum class Position { kNone, kRow, kAdded };

  // A value of the current row that differs from, or is missing in, the statement's row.
  struct Slot {
    std::optional<BoundValue> value;
    bool unsaved = false;
  };

  Recordset(sqlite3* db, StatementHandle rows, std::string countStatement, BoundValues values,
            std::string table);
  // Null when the first step fails: a statement can prepare against what the connection last
  // knew of the file and still find, when it runs, that another program has changed it.
  static std::unique_ptr<Recordset> Make(sqlite3* db, StatementHandle rows,
                                         std::string countStatement, const BoundValues& values,
                                         std::string table);

  int IndexOf(std::string_view column) const;
  // While the overlay is used: the slot that replaces the statement's value, or null when the
  // statement's value holds.
  const Slot* Overlay(int index) const;
  int Step();
  void ClearOverlay();
  bool SaveChanges();
  bool SaveRowChanges(std::int64_t rowId);
  bool SaveAddedRow();
  std::string InsertStatement(const std::vector<int>& columns) const;
  void FetchAddedRow() const;
  bool CommitGroup();
  bool Matches(int index, const BoundValue& value) const;

  sqlite3* db_;
  StatementHandle rows_;
  std::string countStatement_;
  BoundValues values_;
  std::string table_;  // empty when the rows cannot be written back
  int firstColumn_;    // 1 when column 0 of the statement is the row id
  ColumnNames columns_;

  bool opened_ = false;
  Position position_ = Position::kNone;
  mutable std::vector<Slot> overlay_;
  bool overlayUsed_ = false;
  bool unsaved_ = false;         // the current row has changes, or is an added row, not saved
  std::int64_t addedRowId_ = 0;  // the saved added row's id
  mutable bool addedNeedsFetch_ = false;

  mutable std::optional<int> count_;
  int added_ = 0;
  std::optional<Transaction> group_;
  bool groupFailed_ = false;  // an added row of the group was not saved: the group is dropped
  // The insert of the columns written into the last added row; the next row mostly writes the
  // same ones.
  std::vector<int> insertColumns_;
  StatementHandle insert_;
};

}  // namespace data
