// The rows of one open query or table, stepped through lazily, with writes saved by row id.
#include "data/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "data/query_shape.h"
#include "platform/text.h"

namespace data {

namespace {

// A text column reads as true when it holds a nonzero number or the word true.
bool TextIsTrue(std::string_view text) {
  return platform::ToReal(text) != 0 ||
         platform::SameIgnoringAsciiCase(platform::Trim(text), "true");
}

std::string TextOf(const BoundValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return std::get<std::string>(value);
}

std::int64_t IntegerOf(const BoundValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  return platform::ToInteger(std::get<std::string>(value));
}

bool BooleanOf(const BoundValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number != 0;
  return TextIsTrue(std::get<std::string>(value));
}

std::string_view ColumnView(sqlite3_stmt* statement, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  if (text == nullptr) return {};
  return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
}

std::int64_t ColumnInteger(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, index);
    case SQLITE_FLOAT:
    case SQLITE_TEXT:
      return platform::ToInteger(ColumnView(statement, index));
    default:
      return 0;
  }
}

bool ColumnBoolean(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, index) != 0;
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, index) != 0;
    case SQLITE_TEXT:
      return TextIsTrue(ColumnView(statement, index));
    default:
      return false;
  }
}

// A stored value as the recordset keeps it: integers as integers, anything else as its text.
std::optional<BoundValue> ColumnValue(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL:
      return std::nullopt;
    case SQLITE_INTEGER:
      return BoundValue(sqlite3_column_int64(statement, index));
    default:
      return BoundValue(std::string(ColumnView(statement, index)));
  }
}

}  // namespace

std::unique_ptr<Recordset> Recordset::OpenQuery(sqlite3* db, std::string_view statement,
                                                const BoundValues& values) {
  StatementHandle rows = Prepare(db, statement);
  if (rows == nullptr || !Bind(rows.get(), values)) return nullptr;
  // The query without what follows it or its closing semicolon, so that it can be wrapped; the
  // count's bracket goes on a line of its own, out of reach of a closing line comment.
  std::string query = sqlite3_sql(rows.get());
  query.erase(query.find_last_not_of(" \t\r\n;") + 1);
  std::string countStatement = "select count(*) from (" + query + "\n)";
  if (std::optional<WritableQuery> writable = WritableFormOf(query)) {
    StatementHandle writableRows = Prepare(db, writable->statement);
    if (writableRows != nullptr && Bind(writableRows.get(), values)) {
      return Make(db, std::move(writableRows), std::move(countStatement), values, writable->table);
    }
  }
  return Make(db, std::move(rows), std::move(countStatement), values, std::string());
}

std::unique_ptr<Recordset> Recordset::OpenTable(sqlite3* db, std::string_view table) {
  const std::string quoted = QuoteIdentifier(table);
  StatementHandle rows = Prepare(db, "select rowid, * from " + quoted + " order by rowid");
  if (rows != nullptr) {
    return Make(db, std::move(rows), "select count(*) from " + quoted, {}, std::string(table));
  }
  return OpenQuery(db, "select * from " + quoted, {});
}

Recordset::Recordset(sqlite3* db, StatementHandle rows, std::string countStatement,
                     BoundValues values, std::string table)
    : db_(db),
      rows_(std::move(rows)),
      countStatement_(std::move(countStatement)),
      values_(std::move(values)),
      table_(std::move(table)),
      firstColumn_(table_.empty() ? 0 : 1),
      columns_(sqlite3_column_count(rows_.get())) {
  const int count = sqlite3_column_count(rows_.get());
  for (int i = firstColumn_; i < count; ++i) {
    const char* name = sqlite3_column_name(rows_.get(), i);
    columns_.Name(i, name != nullptr ? name : "");
  }
  overlay_.resize(static_cast<std::size_t>(count));
  const int rc = Step();
  opened_ = rc == SQLITE_ROW || rc == SQLITE_DONE;
}

std::unique_ptr<Recordset> Recordset::Make(sqlite3* db, StatementHandle rows,
                                           std::string countStatement, const BoundValues& values,
                                           std::string table) {
  std::unique_ptr<Recordset> recordset(
      new Recordset(db, std::move(rows), std::move(countStatement), values, std::move(table)));
  if (!recordset->opened_) return nullptr;
  return recordset;
}

Recordset::~Recordset() {
  sqlite3_reset(rows_.get());
  CommitGroup();
}

int Recordset::RecordCount() const {
  if (!count_) {
    count_ = 0;
    StatementHandle count = Prepare(db_, countStatement_);
    if (count != nullptr && Bind(count.get(), values_) && sqlite3_step(count.get()) == SQLITE_ROW) {
      count_ = sqlite3_column_int(count.get(), 0);
    }
  }
  return *count_ + added_;
}

void Recordset::MoveFirst() {
  SaveChanges();
  ClearOverlay();
  sqlite3_reset(rows_.get());
  Step();
}

void Recordset::MoveNext() {
  SaveChanges();
  ClearOverlay();
  if (position_ == Position::kRow) {
    Step();
  } else {
    // An added row comes after every row of the statement.
    position_ = Position::kNone;
    sqlite3_reset(rows_.get());
  }
}

int Recordset::Step() {
  const int rc = sqlite3_step(rows_.get());
  if (rc == SQLITE_ROW) {
    position_ = Position::kRow;
  } else {
    // Past the end the statement is reset, so that it holds no lock on the file.
    position_ = Position::kNone;
    sqlite3_reset(rows_.get());
  }
  return rc;
}

int Recordset::IndexOf(std::string_view column) const { return columns_.Find(column); }

const Recordset::Slot* Recordset::Overlay(int index) const {
  const Slot* slot = &overlay_[static_cast<std::size_t>(index)];
  if (position_ == Position::kAdded) {
    if (addedNeedsFetch_) FetchAddedRow();
    return slot;
  }
  return slot->value ? slot : nullptr;
}

std::string Recordset::ReadText(std::string_view column) const {
  const int index = IndexOf(column);
  if (index < 0 || position_ == Position::kNone) return std::string();
  if (const Slot* slot = overlayUsed_ ? Overlay(index) : nullptr) {
    return slot->value ? TextOf(*slot->value) : std::string();
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows_.get(), index));
  if (text == nullptr) return std::string();
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(rows_.get(), index)));
}

std::int64_t Recordset::ReadInteger(std::string_view column) const {
  const int index = IndexOf(column);
  if (index < 0 || position_ == Position::kNone) return 0;
  if (const Slot* slot = overlayUsed_ ? Overlay(index) : nullptr) {
    return slot->value ? IntegerOf(*slot->value) : 0;
  }
  return ColumnInteger(rows_.get(), index);
}

bool Recordset::ReadBoolean(std::string_view column) const {
  const int index = IndexOf(column);
  if (index < 0 || position_ == Position::kNone) return false;
  if (const Slot* slot = overlayUsed_ ? Overlay(index) : nullptr) {
    return slot->value ? BooleanOf(*slot->value) : false;
  }
  return ColumnBoolean(rows_.get(), index);
}

void Recordset::Write(std::string_view column, BoundValue value) {
  const int index = IndexOf(column);
  if (table_.empty() || index < 0 || position_ == Position::kNone) return;
  Slot& slot = overlay_[static_cast<std::size_t>(index)];
  slot.value = std::move(value);
  slot.unsaved = true;
  overlayUsed_ = true;
  unsaved_ = true;
}

void Recordset::AddNew() {
  if (table_.empty()) return;
  SaveChanges();
  ClearOverlay();
  // The count is taken before the first row goes in, so that added rows count once.
  RecordCount();
  // The added row comes after every row of the statement, which no longer needs its place;
  // letting it go drops its read lock, so the group can wait for the write lock.
  sqlite3_reset(rows_.get());
  if (!group_ && !groupFailed_) {
    group_.emplace(db_);
    if (!group_->Active()) {
      group_.reset();
      groupFailed_ = true;
    }
  }
  position_ = Position::kAdded;
  overlayUsed_ = true;
  unsaved_ = true;
  addedRowId_ = 0;
  ++added_;
}

bool Recordset::Update() {
  const bool saved = SaveChanges();
  return CommitGroup() && saved;
}

bool Recordset::Find(std::string_view table, std::string_view column, const BoundValue& value) {
  const int index = IndexOf(column);
  const bool sameTable = !table_.empty() && platform::SameIgnoringAsciiCase(table, table_);
  MoveFirst();
  if (sameTable && index >= 0) {
    for (; position_ == Position::kRow; Step()) {
      if (Matches(index, value)) return true;
    }
  }
  position_ = Position::kNone;
  sqlite3_reset(rows_.get());
  return false;
}

// The column's text is compared with the value's text, byte for byte; a column without a value
// equals nothing.
bool Recordset::Matches(int index, const BoundValue& value) const {
  if (sqlite3_column_type(rows_.get(), index) == SQLITE_NULL) return false;
  return ColumnView(rows_.get(), index) == TextOf(value);
}

void Recordset::ClearOverlay() {
  if (!overlayUsed_) return;
  for (Slot& slot : overlay_) slot = Slot{};
  overlayUsed_ = false;
  unsaved_ = false;
  addedNeedsFetch_ = false;
}

bool Recordset::SaveChanges() {
  if (!unsaved_) return true;
  unsaved_ = false;
  if (position_ == Position::kRow) return SaveRowChanges(sqlite3_column_int64(rows_.get(), 0));
  // An added row that is in the file already is a row of the table: it is updated in place.
  if (addedRowId_ != 0) {
    if (SaveRowChanges(addedRowId_)) return true;
    addedNeedsFetch_ = true;
    return false;
  }
  // Once a row of the group has failed, the group is dropped at its end: the rows after it are
  // not written at all, so that none of them can reach the file on its own.
  if (!groupFailed_ && SaveAddedRow()) return true;
  groupFailed_ = true;
  // The added row is not in the file, so it is not there at all.
  --added_;
  ClearOverlay();
  position_ = Position::kNone;
  return false;
}

bool Recordset::SaveRowChanges(std::int64_t rowId) {
  std::string sql = "update " + QuoteIdentifier(table_) + " set ";
  BoundValues values;
  std::vector<Slot*> changed;
  for (std::size_t i = 0; i < overlay_.size(); ++i) {
    Slot& slot = overlay_[i];
    if (!slot.unsaved) continue;
    sql += (changed.empty() ? "" : ", ") + QuoteIdentifier(columns_.NameOf(static_cast<int>(i))) +
           "=?";
    values.push_back(*slot.value);
    slot.unsaved = false;
    changed.push_back(&slot);
  }
  sql += " where rowid=?";
  values.emplace_back(rowId);
  if (Run(db_, sql, values)) return true;
  // A statement that fails changes nothing: the columns show again what the file holds.
  for (Slot* slot : changed) slot->value.reset();
  return false;
}

bool Recordset::SaveAddedRow() {
  std::vector<int> columns;
  for (std::size_t i = 0; i < overlay_.size(); ++i) {
    if (overlay_[i].unsaved) columns.push_back(static_cast<int>(i));
  }
  if (insert_ == nullptr || columns != insertColumns_) {
    insert_ = Prepare(db_, InsertStatement(columns));
    insertColumns_ = columns;
    if (insert_ == nullptr) return false;
  }
  sqlite3_reset(insert_.get());
  bool bound = true;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    Slot& slot = overlay_[static_cast<std::size_t>(columns[i])];
    bound = bound && BindValue(insert_.get(), static_cast<int>(i) + 1, *slot.value);
    slot.unsaved = false;
  }
  const bool inserted = bound && sqlite3_step(insert_.get()) == SQLITE_DONE;
  sqlite3_reset(insert_.get());
  if (!inserted) return false;
  addedRowId_ = sqlite3_last_insert_rowid(db_);
  addedNeedsFetch_ = true;
  return true;
}

std::string Recordset::InsertStatement(const std::vector<int>& columns) const {
  std::string sql = "insert into " + QuoteIdentifier(table_);
  if (columns.empty()) return sql + " default values";
  std::string names;
  std::string marks;
  for (const int column : columns) {
    names += (names.empty() ? "" : ", ") + QuoteIdentifier(columns_.NameOf(column));
    marks += marks.empty() ? "?" : ", ?";
  }
  return sql + " (" + names + ") values (" + marks + ")";
}

// The saved added row's other columns come from the file the first time one is read.
void Recordset::FetchAddedRow() const {
  addedNeedsFetch_ = false;
  StatementHandle row =
      Prepare(db_, "select rowid, * from " + QuoteIdentifier(table_) + " where rowid=?");
  if (row == nullptr || !Bind(row.get(), {BoundValue(addedRowId_)}) ||
      sqlite3_step(row.get()) != SQLITE_ROW) {
    return;
  }
  const int count = std::min(sqlite3_column_count(row.get()), static_cast<int>(overlay_.size()));
  for (int i = firstColumn_; i < count; ++i) {
    Slot& slot = overlay_[static_cast<std::size_t>(i)];
    if (!slot.value) slot.value = ColumnValue(row.get(), i);
  }
}

bool Recordset::CommitGroup() {
  if (!group_ && !groupFailed_) return true;
  const bool committed = !groupFailed_ && group_->Commit();
  group_.reset();
  groupFailed_ = false;
  if (!committed) {
    // Every row added since the group began is gone again.
    ClearOverlay();
    if (position_ == Position::kAdded) position_ = Position::kNone;
    count_.reset();
    added_ = 0;
  }
  return committed;
}

}  // namespace data
