// The one connection and the one recordset over the database file, shared by every window.
#include "data/shared_data_access.h"

#include <sqlite3.h>

#include "data/recordset.h"
#include "data/schema.h"
#include "data/transaction.h"

namespace data {

namespace {

// How long a statement waits for a lock that another connection holds.
constexpr int kBusyTimeoutMs = 2000;
// A negative cache size counts kibibytes.
constexpr int kCacheKibibytes = -16384;

// Reading the schema also proves that the file is a database at all.
bool HasAllTables(sqlite3* db) {
  StatementHandle lookup = Prepare(db, "select 1 from sqlite_master where type='table' and name=?");
  if (lookup == nullptr) return false;
  for (const char* table : kAllTables) {
    sqlite3_reset(lookup.get());
    if (!Bind(lookup.get(), {BoundValue(std::string(table))}) ||
        sqlite3_step(lookup.get()) != SQLITE_ROW) {
      return false;
    }
  }
  return true;
}

}  // namespace

SharedDataAccess::SharedDataAccess() = default;

SharedDataAccess::~SharedDataAccess() { CloseRecordset(); }

bool SharedDataAccess::OpenDatabase(const std::string& path, const std::string& password) {
  CloseRecordset();
  db_.reset();
  if (!password.empty()) return false;
  sqlite3* raw = nullptr;
  // Read-write without create: a missing file is a failure, never a new empty database. The
  // connection is used by one thread only, so it needs no mutex around every call.
  const int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  DatabaseHandle db(raw);
  if (rc != SQLITE_OK) return false;
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  if (!HasAllTables(db.get())) return false;
  // Room for an import of tens of thousands of rows in memory until it commits; a smaller cache
  // spills to the file halfway through.
  Run(db.get(), "pragma cache_size=" + std::to_string(kCacheKibibytes));
  db_ = std::move(db);
  return true;
}

bool SharedDataAccess::IsOpen() const { return db_ != nullptr; }

bool SharedDataAccess::Execute(std::string_view statement, const BoundValues& values) {
  return db_ != nullptr && Run(db_.get(), statement, values);
}

bool SharedDataAccess::ExecuteAll(
    const std::vector<std::pair<std::string, BoundValues>>& statements) {
  if (db_ == nullptr) return false;
  Transaction unit(db_.get());
  if (!unit.Active()) return false;
  for (const auto& [statement, values] : statements) {
    if (!Run(db_.get(), statement, values)) return false;
  }
  return unit.Commit();
}

bool SharedDataAccess::OpenQuery(std::string_view statement, const BoundValues& values) {
  CloseRecordset();
  if (db_ == nullptr) return false;
  recordset_ = Recordset::OpenQuery(db_.get(), statement, values);
  return recordset_ != nullptr;
}

bool SharedDataAccess::OpenTable(std::string_view table) {
  CloseRecordset();
  if (db_ == nullptr) return false;
  recordset_ = Recordset::OpenTable(db_.get(), table);
  return recordset_ != nullptr;
}

void SharedDataAccess::CloseRecordset() { recordset_.reset(); }

int SharedDataAccess::RecordCount() const {
  return recordset_ != nullptr ? recordset_->RecordCount() : 0;
}

bool SharedDataAccess::AtEnd() const { return recordset_ == nullptr || recordset_->AtEnd(); }

void SharedDataAccess::MoveFirst() {
  if (recordset_ != nullptr) recordset_->MoveFirst();
}

void SharedDataAccess::MoveNext() {
  if (recordset_ != nullptr) recordset_->MoveNext();
}

std::string SharedDataAccess::ReadText(std::string_view column) const {
  return recordset_ != nullptr ? recordset_->ReadText(column) : std::string();
}

std::int64_t SharedDataAccess::ReadInteger(std::string_view column) const {
  return recordset_ != nullptr ? recordset_->ReadInteger(column) : 0;
}

bool SharedDataAccess::ReadBoolean(std::string_view column) const {
  return recordset_ != nullptr && recordset_->ReadBoolean(column);
}

void SharedDataAccess::WriteText(std::string_view column, std::string_view text) {
  if (recordset_ != nullptr) recordset_->Write(column, BoundValue(std::string(text)));
}

void SharedDataAccess::WriteInteger(std::string_view column, std::int64_t value) {
  if (recordset_ != nullptr) recordset_->Write(column, BoundValue(value));
}

void SharedDataAccess::AddNew() {
  if (recordset_ != nullptr) recordset_->AddNew();
}

bool SharedDataAccess::Update() { return recordset_ != nullptr && recordset_->Update(); }

bool SharedDataAccess::FindRecord(std::string_view table, std::string_view column,
                                  const BoundValue& value) {
  return recordset_ != nullptr && recordset_->Find(table, column, value);
}

}  // namespace data
