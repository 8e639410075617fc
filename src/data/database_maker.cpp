// Makes new database files and resets the administrator's password of existing ones.
#include "data/database_maker.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "data/demo_data.h"
#include "data/password_hash.h"
#include "data/schema.h"
#include "data/shared_data_access.h"
#include "data/sqlite_handles.h"
#include "data/transaction.h"

namespace data {

namespace {

// The char8_t string makes the path decode as UTF-8. A plain std::string would be taken in the
// system's code page on Windows, and Chinese file names would go astray.
std::filesystem::path ToPath(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// With an error code the call does not throw on a file system error; a path that cannot be
// examined counts as absent.
bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(ToPath(path), ignored);
}

// A file that is not there is no error, so this can be called before anything was made.
void Remove(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(ToPath(path), ignored);
}

// The tables, the company row and the administrator, in one unit.
bool WriteEmptyDatabase(const std::string& path, const NewDatabase& request, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite can hand back a connection even when opening fails, so the handle takes it before rc is
  // looked at.
  DatabaseHandle db(raw);
  if (rc != SQLITE_OK) {
    error = "cannot create " + path;
    return false;
  }
  // Declared after db and therefore destroyed before it, while the connection still exists.
  Transaction unit(db.get());
  // The chain stops at the first failure: the tables must exist before the rows go in, and Commit
  // is reached only when both inserts succeeded.
  const bool written =
      unit.Active() &&
      sqlite3_exec(db.get(), SchemaStatements().c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
      Run(db.get(), "insert into 公司信息表 (公司名称, 活动名称) values (?, ?)",
          {request.companyName, request.eventName}) &&
      Run(db.get(), "insert into 登陆用户信息表 (姓名, 密码) values (?, ?)",
          {std::string(kAdministratorName), HashPassword(request.password)}) &&
      unit.Commit();
  if (!written) error = "cannot write the tables into " + path;
  return written;
}

// Works on the file that WriteEmptyDatabase has finished. The access object is local, so it is
// gone before MakeDatabase moves the file.
bool WriteDemo(const std::string& path, const NewDatabase& request, std::string& error) {
  SharedDataAccess access;
  if (!access.OpenDatabase(path, "") ||
      !WriteDemoData(access, request.demoParticipants, request.demoSeed)) {
    error = "cannot write the demo data into " + path;
    return false;
  }
  return true;
}

}  // namespace

// Builds the database beside its target and moves it into place once complete, so a failure while
// filling it leaves an existing file untouched.
bool MakeDatabase(const NewDatabase& request, std::string& error) {
  if (Exists(request.path) && !request.replaceExisting) {
    error = request.path + " already exists";
    return false;
  }
  const std::string temporary = request.path + ".new";
  // A leftover of an earlier run must go first: SQLITE_OPEN_CREATE opens an existing file as it is
  // instead of starting an empty one.
  Remove(temporary);
  if (!WriteEmptyDatabase(temporary, request, error) ||
      (request.demoParticipants > 0 && !WriteDemo(temporary, request, error))) {
    // Reached from either step; with demoParticipants at 0 or below the demo step is skipped and
    // cannot fail.
    Remove(temporary);
    return false;
  }
  std::error_code failure;
  std::filesystem::rename(ToPath(temporary), ToPath(request.path), failure);
  if (failure && request.replaceExisting) {
    // Where a move does not replace a file (Windows), the old file goes first.
    failure.clear();
    std::filesystem::remove(ToPath(request.path), failure);
    // Tried only when the removal succeeded; otherwise failure keeps the removal's error for the
    // message below.
    if (!failure) std::filesystem::rename(ToPath(temporary), ToPath(request.path), failure);
  }
  if (failure) {
    Remove(temporary);
    error = "cannot put the new file in place of " + request.path + ": " + failure.message();
    return false;
  }
  return true;
}

bool SetAdministratorPassword(const std::string& path, std::string_view password,
                              std::string& error) {
  SharedDataAccess access;
  if (!access.OpenDatabase(path, "")) {
    error = path + " is not a database of this program";
    return false;
  }
  if (!access.OpenTable(kLoginUserTable)) {
    error = "cannot open the user table of " + path;
    return false;
  }
  // Hashed once and kept, so that the check at the end compares with the very text that was
  // written.
  const std::string hash = HashPassword(password);
  // A found administrator row becomes the current record and only its password changes. If there
  // is none, AddNew starts one that first needs its name; both ways meet at the password and the
  // single Update.
  if (!access.FindRecord(kLoginUserTable, "姓名", std::string(kAdministratorName))) {
    access.AddNew();
    access.WriteText("姓名", kAdministratorName);
  }
  access.WriteText("密码", hash);
  access.Update();
  // Closed so that the check opens the table afresh instead of looking at the record just edited.
  access.CloseRecordset();
  // Read back, since Update reports nothing.
  const bool stored = access.OpenTable(kLoginUserTable) &&
                      access.FindRecord(kLoginUserTable, "姓名", std::string(kAdministratorName)) &&
                      access.ReadText("密码") == hash;
  if (!stored) error = "cannot store the password in " + path;
  return stored;
}

}  // namespace data
