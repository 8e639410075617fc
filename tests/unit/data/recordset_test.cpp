// The shared recordset: walking rows, reading by column, writing back, adding rows, finding a
// row, and opening one thing after another.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/schema.h"
#include "data/shared_data_access.h"
#include "data_test_support.h"

namespace {

using data::BoundValues;
using data_testing::RawDatabase;

// Drives the shared recordset through db_ and checks the file through raw_, a second connection to
// the same path. This tells what has been saved apart from what the recordset merely holds in
// memory. A typical test puts rows in with raw_, opens a table or query, writes, triggers a save
// by Update, a move, another AddNew or closing, and then compares both views. Rows that raw_ adds
// later are picked up by opening the query again.
class RecordsetTest : public testing::Test {
 protected:
  RecordsetTest() : path_(folder_.File("抽奖数据.mdb")) {
    data_testing::MakeSchemaFile(path_);
    EXPECT_TRUE(db_.OpenDatabase(path_, ""));
  }

  // Inserts through raw_, behind the recordset's back. Only number and name are given, the name
  // being 人 plus the number, so 0002 becomes 人0002; the other columns keep the table's defaults.
  void AddParticipants(const std::vector<std::string>& luckyNumbers) {
    for (const std::string& number : luckyNumbers) {
      EXPECT_TRUE(raw_.TryExec("insert into 抽奖人员信息表 (幸运号, 姓名) values (?, ?)",
                               {number, "人" + number}));
    }
  }

  // The values of an expression over a table's rows, in table order, joined by commas.
  std::string Column(const std::string& expression, const std::string& table) {
    // The inner query fixes the row order before the values are joined. group_concat skips nulls
    // but keeps empty texts, so a trailing comma means a last row with an empty text.
    return raw_.Scalar("select group_concat(v, ',') from (select " + expression + " as v from " +
                       table + " order by rowid)");
  }

  // The order of these members matters: the path needs the folder, and raw_ needs the path.
  // Destruction runs backwards, so both connections are gone before the folder is deleted.
  data_testing::TempFolder folder_;
  std::string path_;
  data::SharedDataAccess db_;
  RawDatabase raw_{path_};
};

TEST_F(RecordsetTest, WalksEveryRowInTableOrderAndCountsThem) {
  ASSERT_TRUE(db_.OpenQuery("select * from 抽奖人员信息表"));
  EXPECT_EQ(db_.RecordCount(), 0);
  EXPECT_TRUE(db_.AtEnd());
  AddParticipants({"0001", "0002", "0003"});
  ASSERT_TRUE(db_.OpenQuery("select * from 抽奖人员信息表"));
  EXPECT_EQ(db_.RecordCount(), 3);
  std::vector<std::string> seen;
  for (; !db_.AtEnd(); db_.MoveNext()) seen.push_back(db_.ReadText("幸运号"));
  EXPECT_EQ(seen, (std::vector<std::string>{"0001", "0002", "0003"}));
  // Moving on from the end stays at the end, and MoveFirst still finds its way back to the first
  // row.
  db_.MoveNext();
  EXPECT_TRUE(db_.AtEnd());
  db_.MoveFirst();
  EXPECT_EQ(db_.ReadText("幸运号"), "0001");
  EXPECT_EQ(db_.RecordCount(), 3);
}

// What the three reads give for one column of the same row.
struct ReadCase {
  const char* column;
  const char* text;
  std::int64_t integer;
  bool boolean;
};

TEST_F(RecordsetTest, ReadsConvertBetweenKindsAndNeverFail) {
  ASSERT_TRUE(db_.OpenQuery(
      "select 12 as 整数, '34' as 数字文本, 'abc' as 文本, '' as 空文本, null as 无值,"
      " 0 as 零, '0' as 零文本, -7 as 负数, 2.75 as 实数, ' 5元' as 带单位, 'true' as 真"));
  // Integer reads take the leading number and drop the rest: ' 5元' gives 5 and 2.75 gives 2. The
  // text 'true' shows that the boolean read is not just the integer read compared with zero, since
  // it gives 0 and yet true. The last entry names a column the query lacks.
  const ReadCase cases[] = {
      {"整数", "12", 12, true},    {"数字文本", "34", 34, true}, {"文本", "abc", 0, false},
      {"空文本", "", 0, false},    {"无值", "", 0, false},       {"零", "0", 0, false},
      {"零文本", "0", 0, false},   {"负数", "-7", -7, true},     {"实数", "2.75", 2, true},
      {"带单位", " 5元", 5, true}, {"真", "true", 0, true},      {"无此列", "", 0, false},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(db_.ReadText(c.column), c.text) << c.column;
    EXPECT_EQ(db_.ReadInteger(c.column), c.integer) << c.column;
    EXPECT_EQ(db_.ReadBoolean(c.column), c.boolean) << c.column;
  }
  // Past the only row, reads give the same defaults as for a missing column.
  db_.MoveNext();
  EXPECT_EQ(db_.ReadText("整数"), "");
  EXPECT_EQ(db_.ReadInteger("整数"), 0);
  EXPECT_FALSE(db_.ReadBoolean("整数"));
}

TEST_F(RecordsetTest, ANewParticipantHasNoResultAndIsEligible) {
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  db_.AddNew();
  db_.WriteText("幸运号", "0001");
  db_.WriteText("工号", "E10001");
  db_.WriteText("部门", "财务部");
  db_.WriteText("姓名", "张三");
  db_.Update();
  EXPECT_FALSE(db_.ReadBoolean("是否中奖"));
  // The test never writes 记录顺序, so the current row can only have it from the file, fetched when
  // Update saved the row.
  EXPECT_EQ(db_.ReadInteger("记录顺序"),
            std::stoll(raw_.Scalar("select max(记录顺序) from 抽奖人员信息表")));
  EXPECT_TRUE(db_.Execute(
      "insert into 抽奖人员信息表 (幸运号, 工号, 部门, 姓名) values (?, ?, ?, ?)",
      {std::string("0002"), std::string("E10002"), std::string("销售部"), std::string("李四")}));
  // In SQL a null compared by <> is not true, so a null flag would drop its row here. Finding both
  // rows proves that the flag is stored as a real false, for the row added by AddNew and for the
  // one inserted by SQL.
  ASSERT_TRUE(db_.OpenQuery("select * from 抽奖人员信息表 where 是否中奖<>true"));
  EXPECT_EQ(db_.RecordCount(), 2);
  for (; !db_.AtEnd(); db_.MoveNext()) {
    EXPECT_FALSE(db_.ReadBoolean("是否中奖"));
    EXPECT_FALSE(db_.ReadBoolean("是否弃权"));
    EXPECT_EQ(db_.ReadText("所中奖品"), "");
    EXPECT_EQ(db_.ReadText("中奖时间"), "");
  }
  ASSERT_TRUE(db_.OpenQuery("select * from 抽奖人员信息表 where 是否中奖=true"));
  EXPECT_EQ(db_.RecordCount(), 0);
}

TEST_F(RecordsetTest, AddedRowsAreSavedInOrderAndComeLast) {
  // The row already there has the highest 编号, so a list sorted by number would put it last. Seeing
  // 9 first below proves insertion order.
  raw_.Exec("insert into 奖项等级表 (编号, 奖项等级) values (9, '特等奖')");
  ASSERT_TRUE(db_.OpenTable(data::kLevelTable));
  db_.AddNew();
  db_.WriteInteger("编号", 1);
  db_.WriteText("奖项等级", "一等奖");
  db_.AddNew();
  db_.WriteInteger("编号", 2);
  db_.WriteText("奖项等级", "二等奖");
  // Added rows count at once, before any Update, and the latest one is the current row.
  EXPECT_EQ(db_.RecordCount(), 3);
  EXPECT_EQ(db_.ReadText("奖项等级"), "二等奖");
  db_.Update();
  db_.CloseRecordset();
  EXPECT_EQ(Column("编号 || 奖项等级", data::kLevelTable), "9特等奖,1一等奖,2二等奖");
  ASSERT_TRUE(db_.OpenQuery("select * from 奖项等级表"));
  ASSERT_EQ(db_.RecordCount(), 3);
  // Two moves take three rows from the first to the last.
  for (int i = 1; i < db_.RecordCount(); ++i) db_.MoveNext();
  EXPECT_EQ(db_.ReadText("奖项等级"), "二等奖");
}

TEST_F(RecordsetTest, AddedRowsReachTheFileTogetherAtUpdate) {
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  for (const char* number : {"0001", "0002", "0003"}) {
    db_.AddNew();
    db_.WriteText("幸运号", number);
  }
  // A further connection stands in for the other program. The second and third AddNew have already
  // finished the rows before them, yet it must see none until Update.
  RawDatabase other(path_);
  EXPECT_EQ(other.Count(data::kParticipantTable), 0) << "another program saw half an import";
  db_.Update();
  EXPECT_EQ(other.Count(data::kParticipantTable), 3);
}

// One added row that the table refuses (a text in a yes/no column) takes the rows added with
// it, before and after it, whether the group ends by Update or by closing; the next group is
// unaffected.
TEST_F(RecordsetTest, AnAddedRowThatFailsDropsItsWholeGroup) {
  for (const bool closeInstead : {false, true}) {
    SCOPED_TRACE(closeInstead ? "closed" : "updated");
    ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
    // The middle row is the refused one, so a good row stands on each side of it and both have to
    // vanish with it.
    for (const char* won : {"0", "是", "1"}) {
      db_.AddNew();
      db_.WriteText("幸运号", won);
      db_.WriteText("是否中奖", won);
    }
    if (closeInstead) {
      db_.CloseRecordset();
    } else {
      EXPECT_FALSE(db_.Update());
      // Checked after Update only, as closing leaves no recordset to count.
      EXPECT_EQ(db_.RecordCount(), 0);
    }
    EXPECT_EQ(raw_.Count(data::kParticipantTable), 0);
  }
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  db_.AddNew();
  db_.WriteText("幸运号", "0004");
  EXPECT_TRUE(db_.Update());
  EXPECT_EQ(Column("幸运号", data::kParticipantTable), "0004");
}

// One way of triggering the second save, with what the file should then hold. Closing is the
// exception: it discards the pending writes, so the values of the first save remain.
struct SaveAgainCase {
  const char* how;
  std::function<void(data::SharedDataAccess&)> save;
  const char* stored;  // 工号 and 姓名 of the one row, after the second writes
};

// An added row that has been saved once is a row of the table: a later save of it updates it
// in place, whichever way the save comes, and never inserts it again.
TEST_F(RecordsetTest, ASavedAddedRowIsUpdatedInPlaceByTheNextSave) {
  // The void members are passed directly as member pointers; Update is wrapped so that its result
  // can be checked as well.
  const SaveAgainCase cases[] = {
      {"Update", [](data::SharedDataAccess& db) { EXPECT_TRUE(db.Update()); }, "E2,李四"},
      {"MoveNext", &data::SharedDataAccess::MoveNext, "E2,李四"},
      {"MoveFirst", &data::SharedDataAccess::MoveFirst, "E2,李四"},
      {"AddNew", &data::SharedDataAccess::AddNew, "E2,李四"},
      {"CloseRecordset", &data::SharedDataAccess::CloseRecordset, "E1,"},
  };
  for (const SaveAgainCase& c : cases) {
    SCOPED_TRACE(c.how);
    // The cases share one table, and the count of one row below holds only when each starts empty.
    raw_.Exec("delete from 抽奖人员信息表");
    ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
    db_.AddNew();
    db_.WriteText("幸运号", "0001");
    db_.WriteText("工号", "E1");
    EXPECT_TRUE(db_.Update());
    db_.WriteText("工号", "E2");
    db_.WriteText("姓名", "李四");
    // Pending writes are already visible to reads, next to the columns left untouched.
    EXPECT_EQ(db_.ReadText("工号"), "E2");
    EXPECT_EQ(db_.ReadText("幸运号"), "0001");
    c.save(db_);
    // After the AddNew case a new, empty row is still pending; closing drops it, which keeps the
    // count at one.
    db_.CloseRecordset();
    EXPECT_EQ(raw_.Count(data::kParticipantTable), 1);
    // A null name would turn the whole joined text into null, hence the coalesce. The closing case
    // then reads "0001,E1,".
    EXPECT_EQ(Column("幸运号 || ',' || 工号 || ',' || coalesce(姓名, '')", data::kParticipantTable),
              std::string("0001,") + c.stored);
  }
}

TEST_F(RecordsetTest, AFailedSaveOfASavedAddedRowShowsWhatTheFileHolds) {
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  db_.AddNew();
  db_.WriteText("幸运号", "0001");
  ASSERT_TRUE(db_.Update());
  // The yes/no column refuses this text, and the valid name written with it must fail too: one row
  // is saved as a whole.
  db_.WriteText("是否中奖", "是");
  db_.WriteText("姓名", "李四");
  EXPECT_FALSE(db_.Update());
  // After the failure the reads fall back to the stored values, not to the refused ones.
  EXPECT_EQ(db_.ReadText("是否中奖"), "0");
  EXPECT_EQ(db_.ReadText("姓名"), "");
  EXPECT_EQ(db_.ReadText("幸运号"), "0001");
  EXPECT_EQ(raw_.Count(data::kParticipantTable), 1);
}

TEST_F(RecordsetTest, ClosingDropsTheRowNotYetSavedOnly) {
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  db_.AddNew();
  db_.WriteText("幸运号", "0001");
  // A second AddNew finishes the first row, so at closing only 0002 is unsaved.
  db_.AddNew();
  db_.WriteText("幸运号", "0002");
  db_.CloseRecordset();
  EXPECT_EQ(Column("幸运号", data::kParticipantTable), "0001");
}

TEST_F(RecordsetTest, WritesChangeTheCurrentRowOnly) {
  AddParticipants({"0001", "0002", "0003"});
  // The query holds one row, which is the second of the table, so a save that went by position
  // would change 0001 instead.
  ASSERT_TRUE(db_.OpenQuery("select * from 抽奖人员信息表 where 幸运号=?", {std::string("0002")}));
  db_.WriteText("姓名", "李四");
  db_.WriteInteger("是否中奖", 1);
  EXPECT_EQ(db_.ReadText("姓名"), "李四");
  // The recordset already shows the new name while the file keeps the old one until Update.
  EXPECT_EQ(Column("姓名", data::kParticipantTable), "人0001,人0002,人0003");
  db_.Update();
  // Name and flag are joined without a separator: 人0001 with flag 0 reads 人00010.
  EXPECT_EQ(Column("姓名 || 是否中奖", data::kParticipantTable), "人00010,李四1,人00030");
  EXPECT_EQ(db_.ReadText("姓名"), "李四");
}

TEST_F(RecordsetTest, MovingToAnotherRowSavesTheChanges) {
  AddParticipants({"0001", "0002"});
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  db_.WriteText("部门", "销售部");
  db_.MoveNext();
  // The comma ends the text because the second row's department is an empty text, not null.
  EXPECT_EQ(Column("部门", data::kParticipantTable), "销售部,");
  EXPECT_EQ(db_.ReadText("部门"), "");
}

TEST_F(RecordsetTest, UpdateWithoutChangesWritesNothing) {
  AddParticipants({"0001", "0002"});
  // The trigger adds one row to 改动 for every participant row updated, even when the values stay
  // the same, so a needless write cannot go unnoticed.
  raw_.Exec(
      "create table 改动 (n integer);"
      "create trigger 记下改动 after update on 抽奖人员信息表 begin insert into 改动 values (1); "
      "end");
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  db_.Update();
  db_.MoveNext();
  db_.Update();
  EXPECT_EQ(raw_.Count("改动"), 0);
  db_.WriteText("姓名", "王五");
  db_.Update();
  // The Update before has used up the change, so this one must write nothing.
  db_.Update();
  EXPECT_EQ(raw_.Count("改动"), 1);
}

TEST_F(RecordsetTest, WithoutACurrentRowWritesDoNothing) {
  AddParticipants({"0001"});
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  db_.MoveNext();
  ASSERT_TRUE(db_.AtEnd());
  db_.WriteText("姓名", "王五");
  db_.Update();
  // Moving saves pending changes, so a write wrongly kept from the end position would surface
  // here.
  db_.MoveFirst();
  EXPECT_EQ(Column("姓名", data::kParticipantTable), "人0001");
  EXPECT_EQ(raw_.Count(data::kParticipantTable), 1);
}

TEST_F(RecordsetTest, AFailedUpdateChangesNothing) {
  raw_.Exec("insert into 奖项等级表 (编号, 奖项等级) values (1, '一等奖')");
  ASSERT_TRUE(db_.OpenTable(data::kLevelTable));
  // The number column refuses this text, so the valid level written beside it must not reach the
  // file either.
  db_.WriteText("编号", "第一");
  db_.WriteText("奖项等级", "特等奖");
  db_.Update();
  EXPECT_EQ(Column("编号 || 奖项等级", data::kLevelTable), "1一等奖");
  EXPECT_EQ(db_.ReadText("奖项等级"), "一等奖");
  db_.AddNew();
  db_.WriteText("编号", "第二");
  db_.Update();
  EXPECT_EQ(raw_.Count(data::kLevelTable), 1);
  // The refused added row also leaves the recordset, which is back to its one stored row.
  EXPECT_EQ(db_.RecordCount(), 1);
}

struct WritableCase {
  const char* query;
  bool writable;
};

// A query of all columns of one table writes back like the table; any other query is read
// only, but reads as usual.
TEST_F(RecordsetTest, OnlyAQueryOfAllColumnsOfOneTableWritesBack) {
  raw_.Exec(
      "insert into 公司信息表 values ('某某有限公司', '年会');"
      "insert into 登陆用户信息表 (姓名) values ('管理员')");
  const WritableCase cases[] = {
      {"select * from 公司信息表", true},
      {"SELECT * FROM [公司信息表] where 活动名称 <> ''", true},
      {"select 公司名称, 活动名称 from 公司信息表", false},
      {"select * from 公司信息表, 登陆用户信息表", false},
      {"select * from (select * from 公司信息表)", false},
  };
  for (const WritableCase& c : cases) {
    SCOPED_TRACE(c.query);
    // A writable case changes the name, so it is put back before each query.
    raw_.Exec("update 公司信息表 set 公司名称='某某有限公司'");
    ASSERT_TRUE(db_.OpenQuery(c.query));
    EXPECT_EQ(db_.ReadText("公司名称"), "某某有限公司");
    db_.WriteText("公司名称", "星光电子");
    db_.Update();
    db_.CloseRecordset();
    EXPECT_EQ(raw_.Scalar("select 公司名称 from 公司信息表"),
              c.writable ? "星光电子" : "某某有限公司");
  }
}

TEST_F(RecordsetTest, OpeningReplacesWhatWasOpen) {
  AddParticipants({"0001", "0002", "0003"});
  raw_.Exec("update 抽奖人员信息表 set 是否中奖=1 where 幸运号='0002'");
  ASSERT_TRUE(db_.OpenQuery("select * from 抽奖人员信息表 where 是否中奖=true"));
  ASSERT_EQ(db_.ReadText("幸运号"), "0002");
  ASSERT_TRUE(db_.OpenTable(data::kParticipantTable));
  EXPECT_EQ(db_.RecordCount(), 3);
  EXPECT_EQ(db_.ReadText("幸运号"), "0001");
  // A failed open does not keep the earlier table: no row, no count, and empty reads.
  EXPECT_FALSE(db_.OpenQuery("select * from 无此表"));
  EXPECT_TRUE(db_.AtEnd());
  EXPECT_EQ(db_.RecordCount(), 0);
  EXPECT_EQ(db_.ReadText("幸运号"), "");
  EXPECT_FALSE(db_.OpenTable("无此表"));
  // The query has a placeholder but no value is bound to it, and the open must fail.
  EXPECT_FALSE(db_.OpenQuery("select * from 抽奖人员信息表 where 幸运号=?"));
}

// Starts each test with the login table open on its first row. Two rows share the name 管理员 and
// differ only in password, which tells the first match from the second.
class FindRecordTest : public RecordsetTest {
 protected:
  void SetUp() override {
    raw_.Exec(
        "insert into 登陆用户信息表 (姓名, 密码) values ('Admin', 'a'), ('管理员', '第一'),"
        " ('张三', 'z'), ('管理员', '第二')");
    ASSERT_TRUE(db_.OpenTable(data::kLoginUserTable));
  }
};

TEST_F(FindRecordTest, FindsTheFirstMatchInTableOrder) {
  // Two moves lead to the third row, past the first 管理员. Finding 第一 shows that the search begins
  // at the top and not at the current row.
  db_.MoveNext();
  db_.MoveNext();
  ASSERT_TRUE(db_.FindRecord(data::kLoginUserTable, "姓名", std::string("管理员")));
  EXPECT_EQ(db_.ReadText("密码"), "第一");
  // A match only moves the position within the table, so the next row is the one that follows it
  // there.
  db_.MoveNext();
  EXPECT_EQ(db_.ReadText("姓名"), "张三");
  ASSERT_TRUE(db_.FindRecord(data::kLoginUserTable, "姓名", std::string("Admin")));
  EXPECT_EQ(db_.ReadText("密码"), "a");
}

// A search that must fail, because of its value, its column or its table.
struct NoMatchCase {
  const char* what;
  const char* table;
  const char* column;
  data::BoundValue value;
};

TEST_F(FindRecordTest, LeavesNoCurrentRowWithoutAMatch) {
  const NoMatchCase cases[] = {
      {"a name no row holds", data::kLoginUserTable, "姓名", std::string("李四")},
      {"a name that differs in case", data::kLoginUserTable, "姓名", std::string("admin")},
      {"a name with a blank", data::kLoginUserTable, "姓名", std::string("管理员 ")},
      {"a column the table lacks", data::kLoginUserTable, "工号", std::string("管理员")},
      {"a table that is not open", data::kLevelTable, "姓名", std::string("管理员")},
  };
  for (const NoMatchCase& c : cases) {
    // A failed search leaves the recordset at its end, so without reopening, the check for the end
    // would pass by leftover state.
    ASSERT_TRUE(db_.OpenTable(data::kLoginUserTable));
    EXPECT_FALSE(db_.FindRecord(c.table, c.column, c.value)) << c.what;
    EXPECT_TRUE(db_.AtEnd()) << c.what;
    EXPECT_EQ(db_.ReadText("密码"), "") << c.what;
  }
}

TEST_F(FindRecordTest, ComparesNumbersAsNumbers) {
  db_.CloseRecordset();
  // The 10 comes first, so a search for 1 that compared leading digits as text would wrongly stop
  // there. Of the two rows numbered 2, the first is expected.
  raw_.Exec("insert into 奖项等级表 (编号, 奖项等级) values (10, '十'), (2, '二'), (2, '又二')");
  ASSERT_TRUE(db_.OpenTable(data::kLevelTable));
  ASSERT_TRUE(db_.FindRecord(data::kLevelTable, "编号", std::int64_t{2}));
  EXPECT_EQ(db_.ReadText("奖项等级"), "二");
  EXPECT_FALSE(db_.FindRecord(data::kLevelTable, "编号", std::int64_t{1}));
}

}  // namespace
