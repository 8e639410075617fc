// The database maker run as a person runs it, with the password in a file or on standard input:
// what it stores is the password the login compares, however the file was saved, and bytes that
// are no text make no file and change no password.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/password_hash.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr char kNotText[] = "neither UTF-8 nor GBK text";
constexpr char kTwoReadings[] = "reads both as UTF-8 and as GBK";

struct PasswordBytes {
  const char* what;
  std::string bytes;
  const char* password;  // what the login must match; null when the bytes are refused
  const char* refusal;   // a part of the message that refuses them
};

const PasswordBytes kPasswords[] = {
    {"ASCII", "secret\n", "secret", nullptr},
    {"UTF-8 that is no GBK", "年会口2026\r\n", "年会口2026", nullptr},
    {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF年会口令\r\nsecond line", "年会口令", nullptr},
    {"GBK, as Notepad saves ANSI on a Chinese Windows",
     "\xC4\xEA\xBB\xE1\xBF\xDA\xC1\xEE"
     "2026\r\n",
     "年会口令2026", nullptr},
    {"GBK 小学2026, whose bytes are also the UTF-8 Сѧ2026",
     "\xD0\xA1\xD1\xA7"
     "2026\r\n",
     nullptr, kTwoReadings},
    {"UTF-8 年会口令 without a byte-order mark, whose bytes are also GBK", "年会口令\n", nullptr,
     kTwoReadings},
    {"a byte that is neither", "pass\xFFword\n", nullptr, kNotText},
    {"GBK cut short", "\xC4\xEA\x81", nullptr, kNotText},
};

// The refusal of bytes with two readings says how to give the password instead.
void ExpectRefusal(const PasswordBytes& c, const std::string& errors) {
  EXPECT_THAT(errors, HasSubstr(c.refusal));
  if (std::string_view(c.refusal) == kTwoReadings) {
    EXPECT_THAT(errors, HasSubstr("UTF-8 with a byte-order mark"));
    EXPECT_THAT(errors, HasSubstr("--password"));
    EXPECT_THAT(errors, HasSubstr("type it"));
  }
}

class MakeDatabaseTest : public testing::Test {
 protected:
  MakeDatabaseTest()
      : folder_(fs::temp_directory_path() /
                ("make-database-test-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~MakeDatabaseTest() override { fs::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  static std::string Quoted(const std::string& path) { return "'" + path + "'"; }

  // Runs the tool with the arguments; its exit code. What it prints goes to files.
  int Run(const std::string& arguments) {
    const std::string command = Quoted(PD_MAKE_DATABASE) + " " + arguments + " >" +
                                Quoted(Path("out.txt")) + " 2>" + Quoted(Path("err.txt"));
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Errors() const { return platform::ReadWholeFile(Path("err.txt")).value_or(""); }

  // The password file with the bytes; the arguments that give it as a file or as input.
  std::string PasswordFrom(const std::string& bytes, bool asFile) {
    const std::string file = Path("password.txt");
    EXPECT_TRUE(platform::ReplaceFileContents(file, bytes));
    return asFile ? "--password-file " + Quoted(file) : "<" + Quoted(file);
  }

  // The stored hash of 管理员's password.
  static std::string StoredHash(const std::string& database) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string hash = "<none>";
    if (sqlite3_prepare_v2(db, "select 密码 from 登陆用户信息表 where 姓名='管理员'", -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      hash = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return hash;
  }

 private:
  fs::path folder_;
};

TEST_F(MakeDatabaseTest, ANewFileHoldsThePasswordTheLoginMatchesOrIsNotMade) {
  int made = 0;
  for (const PasswordBytes& c : kPasswords) {
    for (const bool asFile : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (asFile ? ", in a password file" : ", on standard input"));
      const std::string database = Path(std::to_string(made++) + ".mdb");
      const int code = Run("--output " + Quoted(database) + " " + PasswordFrom(c.bytes, asFile));
      if (c.password != nullptr) {
        ASSERT_EQ(code, 0) << Errors();
        EXPECT_TRUE(data::PasswordMatches(StoredHash(database), c.password));
      } else {
        EXPECT_EQ(code, 1);
        ExpectRefusal(c, Errors());
        EXPECT_FALSE(fs::exists(database));
      }
    }
  }
}

TEST_F(MakeDatabaseTest, ANewPasswordIsSetFromItsTextOrTheOldOneStays) {
  const std::string database = Path("抽奖数据.mdb");
  ASSERT_EQ(Run("--output " + Quoted(database) + " --password old"), 0) << Errors();
  for (const PasswordBytes& c : kPasswords) {
    for (const bool asFile : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (asFile ? ", in a password file" : ", on standard input"));
      const std::string before = StoredHash(database);
      const int code =
          Run("--set-password --output " + Quoted(database) + " " + PasswordFrom(c.bytes, asFile));
      if (c.password != nullptr) {
        ASSERT_EQ(code, 0) << Errors();
        EXPECT_TRUE(data::PasswordMatches(StoredHash(database), c.password));
      } else {
        EXPECT_EQ(code, 1);
        ExpectRefusal(c, Errors());
        EXPECT_EQ(StoredHash(database), before);
      }
    }
  }
}

}  // namespace
