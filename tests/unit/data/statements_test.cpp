// Statements on the shared connection: bound values of any text, the program's statement texts
// as written, and statements that fail changing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/schema.h"
#include "data/shared_data_access.h"
#include "data_test_support.h"

namespace {

using data::BoundValues;
using data_testing::RawDatabase;

// Statements run through db_, while raw_ fills and checks the tables on a connection of its own. A
// check therefore does not depend on the code it is checking.
class StatementsTest : public testing::Test {
 protected:
  StatementsTest() : path_(folder_.File("抽奖数据.mdb")) {
    data_testing::MakeSchemaFile(path_);
    EXPECT_TRUE(db_.OpenDatabase(path_, ""));
  }

  // 0001 and 0002 have won (0002 later), 0003 has not, 0004 won earliest and forfeited.
  void AddFourParticipants() {
    // The times are texts of one fixed width, so sorting them as text also sorts them by time.
    raw_.Exec(
        "insert into 抽奖人员信息表 (幸运号, 姓名, 是否中奖, 中奖时间, 所中奖金, 是否弃权) values"
        " ('0001', '张三', 1, '2026-12-21 20:05:09', '500', 0),"
        " ('0002', '李四', 1, '2026-12-21 20:16:00', '0', 0),"
        " ('0003', '王五', 0, '', '', 0),"
        " ('0004', '赵六', 1, '2026-12-21 19:59:59', '1000', 1)");
  }

  // The lucky numbers of a query's rows in the order it gives them.
  std::vector<std::string> LuckyNumbers(const std::string& query, const BoundValues& values = {}) {
    std::vector<std::string> numbers;
    // EXPECT is used because a fatal assertion cannot stand in a function that returns a value. If
    // the open fails, the test is marked as failed and goes on.
    EXPECT_TRUE(db_.OpenQuery(query, values)) << query;
    for (; !db_.AtEnd(); db_.MoveNext()) numbers.push_back(db_.ReadText("幸运号"));
    db_.CloseRecordset();
    return numbers;
  }

  data_testing::TempFolder folder_;
  std::string path_;
  data::SharedDataAccess db_;
  RawDatabase raw_{path_};
};

using Numbers = std::vector<std::string>;

struct QueryCase {
  const char* query;
  Numbers expected;
};

// Besides the filters, the cases cover what surrounds a statement: doubled and trailing blanks, a
// closing semicolon and a comment after it. The sorted cases put 0002 (20:16:00) before 0001
// (20:05:09) and 0004 (19:59:59).
TEST_F(StatementsTest, TheProgramsQueriesRunAsWritten) {
  AddFourParticipants();
  const QueryCase cases[] = {
      {"select * from 抽奖人员信息表", {"0001", "0002", "0003", "0004"}},
      {"select * from 抽奖人员信息表 where 是否中奖<>true", {"0003"}},
      {"select * from 抽奖人员信息表 where 是否中奖=false", {"0003"}},
      {"select * from 抽奖人员信息表 where 是否中奖=true", {"0001", "0002", "0004"}},
      {"select * from 抽奖人员信息表 where 是否中奖=true order by 中奖时间 desc",
       {"0002", "0001", "0004"}},
      {"select * from 抽奖人员信息表  where 是否中奖=true ORDER BY 中奖时间 DESC ",
       {"0002", "0001", "0004"}},
      {"select * from 抽奖人员信息表 where 是否弃权=true", {"0004"}},
      {"select * from 抽奖人员信息表 where 是否中奖=true; ", {"0001", "0002", "0004"}},
      {"select * from 抽奖人员信息表 where 是否中奖<>true -- 待抽奖", {"0003"}},
      {"select * from 抽奖人员信息表 where 是否弃权=true; -- 弃权者", {"0004"}},
  };
  for (const QueryCase& c : cases) {
    EXPECT_EQ(LuckyNumbers(c.query), c.expected) << c.query;
    // LuckyNumbers closed its recordset, so the query is opened again to compare the count with
    // the rows just walked.
    ASSERT_TRUE(db_.OpenQuery(c.query));
    EXPECT_EQ(db_.RecordCount(), static_cast<int>(c.expected.size())) << c.query;
  }
}

TEST_F(StatementsTest, ClearingAllResultsRunsAsWritten) {
  AddFourParticipants();
  for (const char* statement : {
           "update 抽奖人员信息表 set 是否中奖=FALSE",
           "update 抽奖人员信息表 set 是否弃权=FALSE",
           "update 抽奖人员信息表 set 中奖时间=''",
           "update 抽奖人员信息表 set 中奖等级=''",
           "update 抽奖人员信息表 set 中奖类别=''",
           "update 抽奖人员信息表 set 所中奖金=0",
           "update 抽奖人员信息表 set 所中奖品=''",
           "update 抽奖人员信息表 set 抽奖嘉宾=''",
       }) {
    EXPECT_TRUE(db_.Execute(statement)) << statement;
  }
  // Three of the four had won before, so getting all of them back shows that the flag was cleared
  // for everyone.
  EXPECT_EQ(LuckyNumbers("select * from 抽奖人员信息表 where 是否中奖<>true"),
            (Numbers{"0001", "0002", "0003", "0004"}));
  EXPECT_EQ(LuckyNumbers("select * from 抽奖人员信息表 where 是否弃权=true"), Numbers{});
  ASSERT_TRUE(db_.OpenQuery("select * from 抽奖人员信息表"));
  for (; !db_.AtEnd(); db_.MoveNext()) {
    // 所中奖金 is cleared to 0 and not to an empty text. 0003 began with an empty one, so reading "0"
    // there too shows that the statement reached every row.
    EXPECT_EQ(db_.ReadText("所中奖金"), "0");
    EXPECT_EQ(db_.ReadText("中奖时间"), "");
  }
}

TEST_F(StatementsTest, AWinTimeTakesAnyOfItsTexts) {
  AddFourParticipants();
  // The second text has a one-digit month and day. It must come back character for character,
  // which a column that parsed and reformatted dates would not do.
  for (const std::string time : {"", "1001-1-1 00:00:00", "2026-12-21 20:05:09"}) {
    EXPECT_TRUE(db_.Execute("update 抽奖人员信息表 set 中奖时间=? where 幸运号=?",
                            {time, std::string("0003")}));
    ASSERT_TRUE(
        db_.OpenQuery("select * from 抽奖人员信息表 where 幸运号=?", {std::string("0003")}));
    EXPECT_EQ(db_.ReadText("中奖时间"), time);
  }
}

TEST_F(StatementsTest, RowsSharingALuckyNumberChangeTogether) {
  raw_.Exec(
      "insert into 抽奖人员信息表 (幸运号, 姓名) values ('0007', '甲'), ('0008', '乙'),"
      " ('0007', '丙')");
  // A lucky number is not unique: one update by number marks both rows with 0007 and leaves 0008,
  // which lies between them, alone.
  EXPECT_TRUE(db_.Execute("update 抽奖人员信息表 set 是否中奖=true, 所中奖品=? where 幸运号=?",
                          {std::string("电饭煲"), std::string("0007")}));
  EXPECT_EQ(raw_.Scalar("select group_concat(姓名) from 抽奖人员信息表 where 是否中奖=1 and "
                        "所中奖品='电饭煲'"),
            "甲,丙");
  EXPECT_EQ(LuckyNumbers("select * from 抽奖人员信息表 where 是否中奖<>true"), Numbers{"0008"});
}

TEST_F(StatementsTest, DeletesTheRowItNamesByNumber) {
  raw_.Exec("insert into 奖项等级表 (编号, 奖项等级) values (1, '一等奖'), (2, '二等奖')");
  // The table gives out 记录顺序 itself, so the test reads it instead of assuming a value. It then
  // goes into the statement as digits, not as a bound value.
  const std::string order = raw_.Scalar("select 记录顺序 from 奖项等级表 where 编号=1");
  EXPECT_TRUE(db_.Execute("delete from 奖项等级表 where 记录顺序=" + order));
  EXPECT_EQ(raw_.Scalar("select group_concat(奖项等级) from 奖项等级表"), "二等奖");
}

struct FailingCase {
  const char* what;
  const char* statement;
  BoundValues values;
};

// Several cases pair a part that would work with one that fails, such as a valid 奖项等级 beside a bad
// 编号, so a half-done statement would show. Where two statements come in one text, running just the
// first would already empty the table. A text with no statement counts as a failure, not as a
// success without effect.
TEST_F(StatementsTest, AFailingStatementChangesNothing) {
  raw_.Exec("insert into 奖项等级表 (编号, 奖项等级) values (1, '一等奖')");
  const FailingCase cases[] = {
      {"a text that is no number in an integer column",
       "update 奖项等级表 set 奖项等级=?, 编号=?",
       {std::string("特等奖"), std::string("abc")}},
      {"a second statement after the first", "delete from 奖项等级表; delete from 奖品预设表", {}},
      {"a second statement after a comment",
       "delete from 奖项等级表; -- 注释\n delete from 奖品预设表",
       {}},
      {"fewer values than placeholders",
       "update 奖项等级表 set 奖项等级=?, 编号=?",
       {std::string("特等奖")}},
      {"more values than placeholders",
       "update 奖项等级表 set 奖项等级=?",
       {std::string("特等奖"), std::int64_t{3}}},
      {"a column that does not exist",
       "update 奖项等级表 set 奖项等级=?, 等级=?",
       {std::string("特等奖"), std::int64_t{3}}},
      {"no statement at all", "  ;", {}},
  };
  for (const FailingCase& c : cases) {
    EXPECT_FALSE(db_.Execute(c.statement, c.values)) << c.what;
    // The one row is compared after every case, and each case relies on the ones before it having
    // left that row as it was.
    EXPECT_EQ(raw_.Scalar("select 奖项等级 || ',' || 编号 from 奖项等级表"), "一等奖,1") << c.what;
  }
}

TEST_F(StatementsTest, ExecuteAllTakesEffectWhollyOrNotAtAll) {
  AddFourParticipants();
  // Builds one step for ExecuteAll: the statement text and its values, in the order of the
  // placeholders.
  const auto win = [](const char* number) {
    return std::pair<std::string, BoundValues>(
        "update 抽奖人员信息表 set 是否中奖=true, 中奖等级=? where 幸运号=?",
        {std::string("一等奖"), std::string(number)});
  };
  // The statement itself is valid; it fails when run, because the table refuses 是 in a yes/no
  // column.
  const std::pair<std::string, BoundValues> broken = {
      "update 抽奖人员信息表 set 是否中奖=? where 幸运号=?",
      {std::string("是"), std::string("0003")}};
  // The good statement comes first, so it has already run when the broken one fails and has to be
  // undone.
  EXPECT_FALSE(db_.ExecuteAll({win("0003"), broken}));
  // The result joins the flag and the level: 0 followed by an empty text gives "0". Had the first
  // statement stayed, it would be "1一等奖".
  EXPECT_EQ(raw_.Scalar("select 是否中奖 || 中奖等级 from 抽奖人员信息表 where 幸运号='0003'"),
            "0");
  EXPECT_TRUE(db_.ExecuteAll({win("0003"), win("0004")}));
  EXPECT_EQ(raw_.Scalar("select count(*) from 抽奖人员信息表 where 中奖等级='一等奖'"), "2");
}

// Texts that would break a statement if they were written into its SQL.
const char* const kAwkwardTexts[] = {
    "O'Brien",
    "''",
    "他说：\"你好\"",
    "100%",
    "50%_off",
    "a;b;c",
    "-- 注释",
    "'; drop table 抽奖人员信息表; --",
    "Robert'); delete from 登陆用户信息表;--",
    "，。；：“”‘’《》【】——…！？",
    "  前后空格  ",
    "行一\n行二\t\\",
    "",
};

// Each text runs as a test of its own with a new fixture, so damage done by one text cannot hide
// or cause a failure in another.
class AwkwardTextTest : public StatementsTest, public testing::WithParamInterface<const char*> {
 protected:
  // Some of the texts spell out a drop or a delete. Looking up each table by name would reveal the
  // first, and counting the login rows the second.
  void ExpectTablesIntact() {
    for (const char* table : data::kAllTables) {
      EXPECT_EQ(
          raw_.Scalar("select count(*) from sqlite_master where name=?", {std::string(table)}), "1")
          << table;
    }
    EXPECT_EQ(raw_.Count(data::kLoginUserTable), 1);
  }

  // Inserts the single login row that ExpectTablesIntact counts, so a test that adds login users
  // would have to change that check.
  void SetUp() override { raw_.Exec("insert into 登陆用户信息表 (姓名) values ('管理员')"); }
};

TEST_P(AwkwardTextTest, TravelsUnchangedThroughBoundValues) {
  const std::string text = GetParam();
  EXPECT_TRUE(db_.Execute("insert into 抽奖人员信息表 (幸运号, 姓名) values (?, ?)",
                          {std::string("0001"), text}));
  // The text serves as a search value too and must match itself exactly; a percent sign or an
  // underscore is no wildcard here.
  ASSERT_TRUE(db_.OpenQuery("select * from 抽奖人员信息表 where 姓名=?", {text}));
  EXPECT_EQ(db_.RecordCount(), 1);
  EXPECT_EQ(db_.ReadText("姓名"), text);
  EXPECT_EQ(raw_.Scalar("select 姓名 from 抽奖人员信息表"), text);
  ExpectTablesIntact();
}

// Sends the text through the recordset in three ways: written to an added row, used as the value
// to find, and written to an existing row.
TEST_P(AwkwardTextTest, TravelsUnchangedThroughTheRecordset) {
  const std::string text = GetParam();
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  db_.AddNew();
  db_.WriteText("幸运号", "0001");
  db_.WriteText("部门", text);
  db_.Update();
  db_.CloseRecordset();
  EXPECT_EQ(raw_.Scalar("select 部门 from 抽奖人员信息表"), text);
  // Opened anew so that the search runs on what was stored and not on the row just written.
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  EXPECT_TRUE(db_.FindRecord(data::kParticipantTable, "部门", text));
  EXPECT_EQ(db_.ReadText("部门"), text);
  db_.WriteText("姓名", text);
  db_.Update();
  EXPECT_EQ(raw_.Scalar("select 姓名 from 抽奖人员信息表"), text);
  ExpectTablesIntact();
}

INSTANTIATE_TEST_SUITE_P(Texts, AwkwardTextTest, testing::ValuesIn(kAwkwardTexts));

}  // namespace
