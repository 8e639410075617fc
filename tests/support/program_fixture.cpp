#include "support/program_fixture.h"

#include <sqlite3.h>

#include <unistd.h>

#include <atomic>

#include "data/password_hash.h"
#include "data/schema.h"
#include "frame/login_window.h"
#include "platform/files.h"
#include "toolkit/basic_controls.h"
#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace testing_support {

namespace {
// The process id keeps parallel test processes apart and the counter the fixtures within one
// process. Leftovers of an earlier process with the same id are removed first.
std::filesystem::path NewDirectory() {
  static std::atomic<int> counter{0};
  auto path = std::filesystem::temp_directory_path() /
              ("prizedraw-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}
}  // namespace

ProgramFixture::ProgramFixture()
    : directory_(NewDirectory()),
      backend_([](const std::string& fault) { ADD_FAILURE() << fault; }) {
  system_.programDirectory = directory_.string();
}

ProgramFixture::~ProgramFixture() {
  EXPECT_EQ(backend_.PendingExpectations(), 0u) << "scripted steps or boxes were never used";
  // Destroyed before its directory is deleted, so that it no longer uses the files there.
  program_.reset();
  std::filesystem::remove_all(directory_);
}

std::string ProgramFixture::DatabasePath() const {
  return platform::JoinPath(directory_.string(), "抽奖数据.mdb");
}

// A failed ASSERT leaves only this function; the caller goes on.
void ProgramFixture::Sql(const std::string& statement) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
  // The message is copied so that it and the connection can be released before the assertion,
  // which may return early.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message << " in " << statement;
}

void ProgramFixture::MakeDatabase(const std::string& password, const std::string& company,
                                  const std::string& event) {
  Sql(data::SchemaStatements());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
  // Values are bound, so quotes in them need no escaping.
  const auto insert = [&](const char* sql, const std::string& a, const std::string& b) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK);
    sqlite3_bind_text(statement, 1, a.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, b.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
  };
  insert("insert into 公司信息表 (公司名称, 活动名称) values (?, ?)", company, event);
  // An empty password is stored as empty text, not as the hash of an empty string.
  insert("insert into 登陆用户信息表 (姓名, 密码) values (?, ?)", "管理员",
         password.empty() ? std::string() : data::HashPassword(password));
  sqlite3_close(db);
}

void ProgramFixture::StartProgram() {
  program_ = std::make_unique<frame::Program>(backend_, system_, skinEngine_);
  try {
    program_->Start();
  } catch (const tk::ProcessEnded&) {
  }
}

void ProgramFixture::ScriptLogin(const std::string& password) {
  // The step runs later, hence the password is captured by value.
  backend_.WhenModal([this, password] {
    tk::Window* login = program_->State().ui.WindowByCaption("系统登陆");
    ASSERT_NE(login, nullptr);
    backend_.Type(login->Get<tk::EditBox>("编辑框_密码"), password);
    backend_.Click(login->Get<tk::Button>("按钮_确认"));
  });
}

}  // namespace testing_support
