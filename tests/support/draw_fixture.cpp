/*
 * Prepares a database with participants and one entry for each preset list, starts the program on
 * it and works the draw screen's controls. Results are read back through a separate read-only
 * connection to the database file, so a test sees what was stored and not what the program holds
 * in memory. StartWith has to come before the methods that use the screen.
 */
#include "support/draw_fixture.h"

#include <sqlite3.h>

#include <cstdio>

#include "platform/resources.h"

namespace testing_support {

namespace {

// Makes an SQL text literal by doubling single quotes: O'Brien becomes 'O''Brien'. Without this,
// such a name would end the literal early in StartWith.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += (c == '\'') ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

// Number 7 becomes 0007, G7, 部门7 and 员工7. Counting starts at 1, and a count of 0 gives no rows.
std::vector<ParticipantRow> DrawFixture::Numbered(int count) {
  std::vector<ParticipantRow> rows;
  for (int i = 1; i <= count; ++i) {
    char lucky[16];
    std::snprintf(lucky, sizeof lucky, "%04d", i);
    rows.push_back(
        {lucky, "G" + std::to_string(i), "部门" + std::to_string(i), "员工" + std::to_string(i)});
  }
  return rows;
}

void DrawFixture::StartWith(const std::vector<ParticipantRow>& participants) {
  MakeDatabase("");
  // One transaction for all inserts spares SQLite a separate commit for each participant.
  std::string sql = "begin;";
  for (const auto& p : participants) {
    sql += "insert into 抽奖人员信息表 (幸运号, 工号, 部门, 姓名) values (" + Quote(p.lucky) + "," +
           Quote(p.staff) + "," + Quote(p.department) + "," + Quote(p.name) + ");";
  }
  sql +=
      "insert into 奖项等级表 (编号, 奖项等级) values (1, '一等奖');"
      "insert into 奖品预设表 (编号, 奖品预设) values (1, '笔记本电脑');"
      "insert into 奖金预设表 (编号, 奖金预设) values (1, '5000');"
      "insert into 抽奖嘉宾预设表 (编号, 抽奖嘉宾预设) values (1, '张董事长');"
      "commit;";
  Sql(sql);
  // The empty password matches the one given to MakeDatabase, and the login is scripted before the
  // start that will ask for it.
  ScriptLogin("");
  StartProgram();
}

void DrawFixture::FillInputs(const std::string& level, const std::string& award,
                             const std::string& guest) {
  backend_.Type(Combo("组合框_奖项等级"), level);
  backend_.Type(Combo("组合框_所中奖品奖金"), award);
  backend_.Type(Combo("组合框_抽奖嘉宾"), guest);
}

void DrawFixture::Press() { backend_.Click(At("超级按钮_开始停止")); }

// Tells three outcomes apart for the first matching row by 记录顺序: its text, an empty text for NULL,
// and "<no row>" when nothing matches or the query fails. The column name is pasted in because SQL
// parameters can stand for values only.
std::string DrawFixture::Field(const std::string& lucky, const std::string& column) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  const std::string sql =
      "select " + column + " from 抽奖人员信息表 where 幸运号=? order by 记录顺序";
  std::string value = "<no row>";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, lucky.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(statement, 0);
      value = text ? reinterpret_cast<const char*>(text) : "";
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

// The condition is raw SQL. A failed query gives -1, which cannot be mistaken for a count of 0.
int DrawFixture::CountWhere(const std::string& condition) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  const std::string sql = "select count(*) from 抽奖人员信息表 where " + condition;
  int count = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    count = sqlite3_column_int(statement, 0);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

// Compares the bytes of the button's normal picture with the stop picture, so it tells the
// button's state by what is drawn on it.
bool DrawFixture::ShowsStopPictures() {
  const auto& button = Screen().Get<tk::PictureButton>("超级按钮_开始停止");
  return button.PictureFor(tk::PictureButton::kNormal) ==
         platform::LoadResourceBytes("pictures/stop.gif");
}

}  // namespace testing_support
