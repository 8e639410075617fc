// The database maker: the file it makes is one the program opens, with the administrator's
// password stored only as a hash; it keeps existing files unless told to replace them.
#include "data/database_maker.h"

#include <gtest/gtest.h>

#include "data/password_hash.h"
#include "data/schema.h"
#include "data/shared_data_access.h"
#include "data_test_support.h"

namespace {

using data_testing::RawDatabase;
using data_testing::ReadBytes;

// Makes database files and looks at them from two sides: through SharedDataAccess, as the program
// does, and through a raw connection or the file's bytes. Each test gets its own empty folder, and
// path_ names a file in it that does not exist until the test creates it. A test that needs a file
// already in place writes it first, then calls the maker and reads the result back.
class DatabaseMakerTest : public testing::Test {
 protected:
  data::NewDatabase Spec(const std::string& password) const {
    data::NewDatabase request;
    request.path = path_;
    request.password = password;
    return request;
  }

  // Opens a new connection at every call, so it reads what the file holds after the call under
  // test.
  std::string StoredPassword() {
    return RawDatabase(path_).Scalar("select 密码 from 登陆用户信息表 where 姓名=?",
                                     {std::string(data::kAdministratorName)});
  }

  data_testing::TempFolder folder_;
  // The initializer calls folder_.File, so folder_ must stay declared before path_.
  std::string path_ = folder_.File("抽奖数据.mdb");
  std::string error_;
};

TEST_F(DatabaseMakerTest, MakesAFileTheProgramOpensWithTheHashedPassword) {
  ASSERT_TRUE(data::MakeDatabase(Spec("Pa55word甲"), error_)) << error_;
  data::SharedDataAccess db;
  // The file opens with the empty password although the request carried one: that password belongs
  // to the administrator's row, not to the file.
  ASSERT_TRUE(db.OpenDatabase(path_, ""));
  ASSERT_TRUE(db.OpenTable(data::kCompanyTable));
  EXPECT_EQ(db.RecordCount(), 1);
  // Spec sets no names, so these two texts are the defaults that a request without names must
  // produce.
  EXPECT_EQ(db.ReadText("公司名称"), "某某有限公司");
  EXPECT_EQ(db.ReadText("活动名称"), "2026年度年终晚会抽奖活动");
  ASSERT_TRUE(db.OpenTable(data::kLoginUserTable));
  EXPECT_EQ(db.RecordCount(), 1);
  ASSERT_TRUE(db.FindRecord(data::kLoginUserTable, "姓名", std::string("管理员")));
  const std::string stored = db.ReadText("密码");
  // rfind with position 0 finds the prefix only at the very start, which makes this a starts-with
  // check.
  EXPECT_EQ(stored.rfind("pbkdf2-sha256$", 0), 0u) << stored;
  EXPECT_TRUE(data::PasswordMatches(stored, "Pa55word甲"));
  EXPECT_FALSE(data::PasswordMatches(stored, "pa55word甲"));
  ASSERT_TRUE(db.OpenTable(data::kParticipantTable));
  EXPECT_EQ(db.RecordCount(), 0);
  db.CloseRecordset();
  // Searching the raw bytes also finds a copy outside the table, for example in a page the
  // database no longer uses. The ASCII part of the password is enough for that.
  EXPECT_EQ(ReadBytes(path_).find("Pa55word"), std::string::npos)
      << "the clear text is in the file";
  EXPECT_FALSE(std::filesystem::exists(path_ + ".new"));
}

TEST_F(DatabaseMakerTest, StoresTheGivenNamesAndTheDemoContents) {
  data::NewDatabase request = Spec("x");
  request.companyName = "星光电子有限公司";
  request.eventName = "“迎新春”年会";
  // Asking for participants must bring the preset lists as well; the level table stands for them
  // below.
  request.demoParticipants = 50;
  ASSERT_TRUE(data::MakeDatabase(request, error_)) << error_;
  RawDatabase raw(path_);
  EXPECT_EQ(raw.Scalar("select 公司名称 || '|' || 活动名称 from 公司信息表"),
            "星光电子有限公司|“迎新春”年会");
  EXPECT_EQ(raw.Count(data::kParticipantTable), 50);
  EXPECT_GT(raw.Count(data::kLevelTable), 0);
}

TEST_F(DatabaseMakerTest, KeepsAnExistingFileUnlessToldToReplaceIt) {
  // The existing content is deliberately not a database: being there is enough for a refusal, and
  // the bytes must stay as they were.
  data_testing::WriteBytes(path_, "an operator's file");
  EXPECT_FALSE(data::MakeDatabase(Spec("x"), error_));
  EXPECT_NE(error_.find("exists"), std::string::npos) << error_;
  EXPECT_EQ(ReadBytes(path_), "an operator's file");
  data::NewDatabase request = Spec("x");
  request.replaceExisting = true;
  ASSERT_TRUE(data::MakeDatabase(request, error_)) << error_;
  data::SharedDataAccess db;
  // The old text could not be opened as a database, so a successful open shows that it was
  // replaced.
  EXPECT_TRUE(db.OpenDatabase(path_, ""));
}

TEST_F(DatabaseMakerTest, AFailureLeavesNoFileBehind) {
  data::NewDatabase request = Spec("x");
  // The parent folder does not exist, so the file cannot be created. The empty-folder check at the
  // end also catches a parent folder made on the way.
  request.path = folder_.File("无此目录/抽奖数据.mdb");
  EXPECT_FALSE(data::MakeDatabase(request, error_));
  EXPECT_FALSE(error_.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(DatabaseMakerTest, SetsANewAdministratorPassword) {
  ASSERT_TRUE(data::MakeDatabase(Spec("old"), error_)) << error_;
  ASSERT_TRUE(data::SetAdministratorPassword(path_, "新密码", error_)) << error_;
  EXPECT_TRUE(data::PasswordMatches(StoredPassword(), "新密码"));
  EXPECT_FALSE(data::PasswordMatches(StoredPassword(), "old"));
  // Still one row: the password was changed in place, not added as a second administrator.
  EXPECT_EQ(RawDatabase(path_).Count(data::kLoginUserTable), 1);
}

TEST_F(DatabaseMakerTest, SettingThePasswordAddsAMissingAdministrator) {
  data_testing::MakeSchemaFile(path_);
  // The only user is someone else, so the administrator's row has to be inserted, and 张三's row
  // must come through unchanged.
  RawDatabase(path_).Exec("insert into 登陆用户信息表 (姓名, 密码) values ('张三', '')");
  ASSERT_TRUE(data::SetAdministratorPassword(path_, "pw", error_)) << error_;
  EXPECT_TRUE(data::PasswordMatches(StoredPassword(), "pw"));
  EXPECT_EQ(RawDatabase(path_).Scalar("select 密码 from 登陆用户信息表 where 姓名='张三'"), "");
}

TEST_F(DatabaseMakerTest, SettingThePasswordRefusesAForeignFile) {
  data_testing::WriteBytes(path_, "not a database at all, just some text");
  EXPECT_FALSE(data::SetAdministratorPassword(path_, "pw", error_));
  EXPECT_EQ(ReadBytes(path_), "not a database at all, just some text");
  // A missing file must be refused, not created, which is what SQLite does when it opens a path
  // with its create flag.
  EXPECT_FALSE(data::SetAdministratorPassword(folder_.File("无此文件.mdb"), "pw", error_));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("无此文件.mdb")));
}

}  // namespace
