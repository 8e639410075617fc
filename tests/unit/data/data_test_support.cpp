// Helpers of the data tests: temporary folders, schema files and an independent connection.
#include "data_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "data/schema.h"

namespace data_testing {

// Gives the data tests a scratch folder, whole-file reads and writes, and a direct SQLite
// connection whose Exec and Scalar report SQL errors to the running test. Paths are passed around
// as UTF-8 strings and turned into filesystem paths through u8string. The folder's constructor
// lets mkdtemp replace the X's inside the pattern's own buffer, which is why path_ is taken from
// pattern afterwards.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "data_test_XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  if (made == nullptr) ADD_FAILURE() << "no temporary folder";
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The owner's rights are restored before deleting, because a test may have taken them from the
  // folder. Errors go into a code that is dropped, so the destructor does not throw over them.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const {
  return (path_ / std::filesystem::path(std::u8string(name.begin(), name.end()))).string();
}

RawDatabase::RawDatabase(const std::string& path) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The handle takes the connection before rc is checked, since SQLite usually hands one back even
  // when opening fails and it still has to be closed.
  db_.reset(raw);
  EXPECT_EQ(rc, SQLITE_OK) << path;
  sqlite3_busy_timeout(db_.get(), 5000);
}

void RawDatabase::Exec(const std::string& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message != nullptr ? message : "");
  sqlite3_free(message);
}

bool RawDatabase::TryExec(const std::string& sql, const data::BoundValues& values) {
  return data::Run(db_.get(), sql, values);
}

std::string RawDatabase::Scalar(const std::string& sql, const data::BoundValues& values) {
  data::StatementHandle statement = data::Prepare(db_.get(), sql);
  EXPECT_NE(statement, nullptr) << sql;
  // A failed bind, a missing row and an SQL NULL all come back as the empty text; a caller that
  // must tell them apart has to count rows.
  if (statement == nullptr || !data::Bind(statement.get(), values) ||
      sqlite3_step(statement.get()) != SQLITE_ROW) {
    return "";
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  return text != nullptr ? text : "";
}

long long RawDatabase::Count(const std::string& table) {
  // A table that cannot be read yields "", on which stoll throws and so ends the test.
  return std::stoll(Scalar("select count(*) from " + data::QuoteIdentifier(table)));
}

void MakeSchemaFile(const std::string& path) { RawDatabase(path).Exec(data::SchemaStatements()); }

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(std::u8string(path.begin(), path.end())),
                    std::ios::binary);
  out << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())),
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace data_testing
