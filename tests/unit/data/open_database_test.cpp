// Opening the database file: what is refused, and what a refused, read-only or locked file
// does to the operations that follow.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "data/schema.h"
#include "data/shared_data_access.h"
#include "data_test_support.h"

namespace {

using data_testing::MakeSchemaFile;
using data_testing::RawDatabase;
using data_testing::ReadBytes;
using data_testing::TempFolder;
using data_testing::WriteBytes;

// Every operation of an access whose database did not open fails without stopping.
void ExpectEverythingFails(data::SharedDataAccess& db) {
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(db.Execute("delete from 抽奖人员信息表"));
  EXPECT_FALSE(db.ExecuteAll({{"delete from 抽奖人员信息表", {}}}));
  EXPECT_FALSE(db.OpenQuery("select * from 抽奖人员信息表"));
  EXPECT_FALSE(db.OpenTable(data::kLoginUserTable));
  EXPECT_FALSE(db.FindRecord(data::kLoginUserTable, "姓名", std::string("管理员")));
  // These calls return nothing, so the point is that they neither crash nor leave a record behind
  // for the reads below.
  db.MoveFirst();
  db.MoveNext();
  db.AddNew();
  db.WriteText("姓名", "管理员");
  db.WriteInteger("编号", 1);
  db.Update();
  db.CloseRecordset();
  // Without a record set the reads give neutral values: no rows, at the end, empty text, 0 and
  // false. A loop that runs until AtEnd therefore never starts.
  EXPECT_EQ(db.RecordCount(), 0);
  EXPECT_TRUE(db.AtEnd());
  EXPECT_EQ(db.ReadText("姓名"), "");
  EXPECT_EQ(db.ReadInteger("记录顺序"), 0);
  EXPECT_FALSE(db.ReadBoolean("是否中奖"));
}

// The seed is fixed and the generator's sequence is set by the C++ standard, so a failing case
// fails with the same bytes at the next run.
std::string RandomBytes(std::size_t size) {
  std::mt19937 generator(20261221);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// One kind of file to refuse: what names the case in a failure message, and make builds the file
// at the given path.
struct RefusedFile {
  const char* what;
  std::function<void(const std::string& path)> make;  // null: no file at all
};

TEST(OpenDatabaseTest, RefusesWhatIsNotTheProgramsDatabaseAndLeavesItAlone) {
  // The empty file and the other program's database are both acceptable to SQLite itself, which
  // treats an empty file as a database without tables. Their refusal has to come from looking for
  // the program's own tables.
  const RefusedFile cases[] = {
      {"a missing file", nullptr},
      {"random bytes", [](const std::string& path) { WriteBytes(path, RandomBytes(8192)); }},
      {"an empty file", [](const std::string& path) { WriteBytes(path, ""); }},
      {"a damaged database",
       [](const std::string& path) {
         // The length 16 takes in the terminating zero, which is part of SQLite's file header: 15
         // characters and the zero, then 4080 random bytes, 4096 in all. The file passes for a
         // database by its first bytes only.
         WriteBytes(path, std::string("SQLite format 3", 16) + RandomBytes(4080));
       }},
      {"another program's database",
       [](const std::string& path) { RawDatabase(path).Exec("create table 别的表 (x text)"); }},
  };
  for (const RefusedFile& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.File("抽奖数据.mdb");
    if (c.make) c.make(path);
    // Recorded before the open, because opening is the step that might create or change the file.
    const bool existed = std::filesystem::exists(path);
    const std::string before = existed ? ReadBytes(path) : "";
    data::SharedDataAccess db;
    EXPECT_FALSE(db.OpenDatabase(path, ""));
    ExpectEverythingFails(db);
    EXPECT_EQ(std::filesystem::exists(path), existed) << "a missing file must not be created";
    if (existed) {
      EXPECT_EQ(ReadBytes(path), before);
    }
  }
}

// The parameter is the name of the table to drop, and each table in kAllTables becomes a test of
// its own. One missing table must be enough for a refusal.
class LackingTableTest : public testing::TestWithParam<const char*> {};

TEST_P(LackingTableTest, RefusesTheFile) {
  TempFolder folder;
  const std::string path = folder.File("抽奖数据.mdb");
  MakeSchemaFile(path);
  RawDatabase(path).Exec(std::string("drop table ") + GetParam());
  data::SharedDataAccess db;
  EXPECT_FALSE(db.OpenDatabase(path, ""));
  ExpectEverythingFails(db);
}

INSTANTIATE_TEST_SUITE_P(EachTable, LackingTableTest, testing::ValuesIn(data::kAllTables));

TEST(OpenDatabaseTest, OpensTheFileWithTheEmptyPasswordOnly) {
  TempFolder folder;
  const std::string path = folder.File("抽奖数据.mdb");
  MakeSchemaFile(path);
  data::SharedDataAccess db;
  // The refusal must not spoil the object: the same db opens the file right afterwards with the
  // empty password.
  EXPECT_FALSE(db.OpenDatabase(path, "secret"));
  EXPECT_TRUE(db.OpenDatabase(path, ""));
  EXPECT_TRUE(db.IsOpen());
}

TEST(OpenDatabaseTest, AFailedReopenLeavesNothingOpen) {
  TempFolder folder;
  const std::string path = folder.File("抽奖数据.mdb");
  MakeSchemaFile(path);
  // With this row in place, a record set or connection surviving from the first open would show
  // up: the administrator would be found and the delete would succeed.
  RawDatabase(path).Exec("insert into 登陆用户信息表 (姓名) values ('管理员')");
  data::SharedDataAccess db;
  ASSERT_TRUE(db.OpenDatabase(path, ""));
  ASSERT_TRUE(db.OpenTable(data::kLoginUserTable));
  // No file of this name exists, so the second open fails, and it must have let go of the first
  // database too.
  EXPECT_FALSE(db.OpenDatabase(folder.File("别处.mdb"), ""));
  ExpectEverythingFails(db);
}

// The table is there but an old file lacks one of its columns: reads of it are empty and a
// statement that names it fails without changing anything.
TEST(OpenDatabaseTest, AMissingColumnReadsEmptyAndFailsStatements) {
  TempFolder folder;
  const std::string path = folder.File("抽奖数据.mdb");
  MakeSchemaFile(path);
  RawDatabase raw(path);
  // The new table lacks 抽奖嘉宾 and 是否弃权. The file still has every table, so opening accepts it and
  // the gap shows only when a column is used.
  raw.Exec(
      "drop table 抽奖人员信息表;"
      "create table 抽奖人员信息表 (记录顺序 integer primary key autoincrement, 幸运号 text,"
      " 工号 text, 部门 text, 姓名 text, 是否中奖 integer not null default 0);"
      "insert into 抽奖人员信息表 (幸运号, 姓名) values ('0001', '张三')");
  data::SharedDataAccess db;
  ASSERT_TRUE(db.OpenDatabase(path, ""));
  ASSERT_TRUE(db.OpenQuery("select * from 抽奖人员信息表"));
  EXPECT_EQ(db.ReadText("姓名"), "张三");
  EXPECT_EQ(db.ReadText("抽奖嘉宾"), "");
  EXPECT_FALSE(db.ReadBoolean("是否弃权"));
  // One of the two columns exists, yet the statement fails as a whole, so 姓名 must not become 李四.
  EXPECT_FALSE(db.Execute("update 抽奖人员信息表 set 姓名=?, 抽奖嘉宾=?",
                          {std::string("李四"), std::string("王总")}));
  EXPECT_EQ(raw.Scalar("select 姓名 from 抽奖人员信息表"), "张三");
}

// Another program may change the file while it is open: a table it dropped cannot be opened,
// and statements on it fail.
TEST(OpenDatabaseTest, ATableDroppedWhileOpenFailsToOpen) {
  TempFolder folder;
  const std::string path = folder.File("抽奖数据.mdb");
  MakeSchemaFile(path);
  data::SharedDataAccess db;
  ASSERT_TRUE(db.OpenDatabase(path, ""));
  ASSERT_TRUE(db.OpenTable(data::kLoginUserTable));
  // Closes the record set first, so that no unfinished read can keep the other connection from
  // dropping the table.
  db.CloseRecordset();
  RawDatabase(path).Exec("drop table 登陆用户信息表");
  EXPECT_FALSE(db.OpenTable(data::kLoginUserTable));
  EXPECT_FALSE(db.OpenQuery("select * from 登陆用户信息表"));
  EXPECT_TRUE(db.AtEnd());
  EXPECT_FALSE(db.Execute("delete from 登陆用户信息表"));
  // The loss of one table does not harm the connection; the others still open.
  EXPECT_TRUE(db.OpenTable(data::kCompanyTable));
}

// What a read-only file allows; empty when all is as it should be, else the first fault.
std::string ReadOnlyFaults(const std::string& path) {
  // Faults are returned as text because this may run in a child process, where a failed EXPECT
  // would not reach the parent's results.
  data::SharedDataAccess db;
  if (!db.OpenDatabase(path, "")) return "the file did not open";
  if (!db.OpenQuery("select * from 抽奖人员信息表") || db.RecordCount() != 1 ||
      db.ReadText("姓名") != "张三") {
    return "the rows could not be read";
  }
  if (db.Execute("update 抽奖人员信息表 set 姓名=?", {std::string("李四")})) {
    return "an update succeeded";
  }
  if (db.ExecuteAll({{"delete from 抽奖人员信息表", {}}})) return "a delete succeeded";
  // AddNew, WriteText and Update report nothing, so whether a row was added is found by opening
  // the table again and counting.
  db.OpenTable(data::kParticipantTable);
  db.AddNew();
  db.WriteText("姓名", "王五");
  db.Update();
  if (!db.OpenTable(data::kParticipantTable) || db.RecordCount() != 1) return "a row was added";
  if (db.ReadText("姓名") != "张三") return "the row changed";
  return "";
}

TEST(OpenDatabaseTest, AReadOnlyFileIsReadButNotWritten) {
  TempFolder folder;
  const std::string path = folder.File("抽奖数据.mdb");
  MakeSchemaFile(path);
  RawDatabase(path).Exec("insert into 抽奖人员信息表 (幸运号, 姓名) values ('0001', '张三')");
  const std::string before = ReadBytes(path);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // mkdtemp gives rights on the folder to its owner alone, so this branch also opens the folder;
  // without that the child could not reach the file after changing its user.
  if (geteuid() == 0) {
    // The superuser writes read-only files anyway; an ordinary user is needed to see the
    // refusal, so the check runs in a child process that gives up its rights.
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    // The child reports through its exit code: 0 for no fault, 1 with the fault on stderr, 2 when
    // it could not change its user. The group is changed first, since after setuid the process no
    // longer has the right to do so.
    EXPECT_EXIT(
        {
          if (setgid(65534) != 0 || setuid(65534) != 0) {
            std::fputs("cannot become an ordinary user", stderr);
            // _Exit ends the child without running exit handlers or static destructors set up by
            // the parent test run.
            std::_Exit(2);
          }
          const std::string faults = ReadOnlyFaults(path);
          std::fputs(faults.c_str(), stderr);
          std::_Exit(faults.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  } else {
    EXPECT_EQ(ReadOnlyFaults(path), "");
  }
  EXPECT_EQ(ReadBytes(path), before);
}

// One operation tried while another connection holds the lock; act returns true when it succeeded.
struct LockCase {
  const char* what;
  std::function<bool(data::SharedDataAccess&)> act;
};

// Another program holding the file for a moment is waited for, for writes and reads alike.
TEST(OpenDatabaseTest, WaitsForALockThatIsSoonReleased) {
  const LockCase cases[] = {
      {"a write",
       [](data::SharedDataAccess& db) {
         return db.Execute("insert into 奖项等级表 (编号, 奖项等级) values (?, ?)",
                           {std::int64_t{2}, std::string("二等奖")});
       }},
      {"a read",
       [](data::SharedDataAccess& db) {
         // The one row is inserted inside the other connection's transaction, so seeing it proves
         // that the read waited for the commit.
         return db.OpenQuery("select * from 奖项等级表") && db.RecordCount() == 1;
       }},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.File("抽奖数据.mdb");
    MakeSchemaFile(path);
    data::SharedDataAccess db;
    ASSERT_TRUE(db.OpenDatabase(path, ""));
    RawDatabase other(path);
    // Exec returns with the transaction still open. Being exclusive, it keeps out readers as well
    // as writers until the commit.
    other.Exec("begin exclusive; insert into 奖项等级表 (编号, 奖项等级) values (1, '一等奖')");
    // The commit has to come from a second thread, because this one is blocked inside the
    // operation under test. The two threads do not use the connection at the same time.
    std::thread release([&other] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      other.Exec("commit");
    });
    // EXPECT, not ASSERT: returning here would destroy a thread that was not joined, which ends
    // the whole process.
    EXPECT_TRUE(c.act(db));
    release.join();
  }
}

TEST(OpenDatabaseTest, ALockHeldTooLongFailsTheStatementAndChangesNothing) {
  TempFolder folder;
  const std::string path = folder.File("抽奖数据.mdb");
  MakeSchemaFile(path);
  data::SharedDataAccess db;
  ASSERT_TRUE(db.OpenDatabase(path, ""));
  RawDatabase other(path);
  // The lock is released by this same thread only after Execute returns, so the statement must
  // give up waiting by itself.
  other.Exec("begin exclusive");
  EXPECT_FALSE(db.Execute("insert into 奖项等级表 (编号, 奖项等级) values (1, '一等奖')"));
  other.Exec("commit");
  EXPECT_EQ(other.Count(data::kLevelTable), 0);
  // The same statement succeeds once the lock is gone, so the earlier failure left the connection
  // usable.
  EXPECT_TRUE(db.Execute("insert into 奖项等级表 (编号, 奖项等级) values (1, '一等奖')"));
}

}  // namespace
