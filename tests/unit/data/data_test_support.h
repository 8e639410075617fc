// Helpers of the data tests: a temporary folder, database files made straight from the
// schema, and a second connection that looks at a file behind the shared data access.
#pragma once

#include <filesystem>
#include <string>

#include "data/bound_value.h"
#include "data/sqlite_handles.h"

namespace data_testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// An independent connection to a database file, for setting up and checking what it holds.
class RawDatabase {
 public:
  explicit RawDatabase(const std::string& path);

  // Runs SQL (several statements allowed); fails the test when it fails.
  void Exec(const std::string& sql);
  // Runs one statement; false when it fails.
  bool TryExec(const std::string& sql, const data::BoundValues& values = {});
  // The first column of the first row as text ("" without a row).
  std::string Scalar(const std::string& sql, const data::BoundValues& values = {});
  long long Count(const std::string& table);

 private:
  data::DatabaseHandle db_;
};

// Makes a database file with the seven tables and nothing in them.
void MakeSchemaFile(const std::string& path);

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

}  // namespace data_testing
