// Helpers of the report tests.
#include "report_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>

#include "data/schema.h"
#include "data/sqlite_handles.h"

namespace report_testing {

// Supplies the report tests with their inputs and reads results back. A TempFolder hands out
// paths, NumberedWinner makes repeatable rows, MakeDatabase writes such rows through the program's
// own schema, and CountRows opens a database file read-only to count a table. The template comes
// straight from the source tree, and PageTexts reduces a laid-out page to strings that can be
// compared. Setup trouble is reported as a test failure instead of being thrown.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "report-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the string's own buffer, so path_ can take the name only after
  // this call.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error_code, remove_all reports file errors there; an exception leaving a destructor
  // would end the test process.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const { return (path_ / name).string(); }

Winner NumberedWinner(int i) {
  char lucky[16];
  std::snprintf(lucky, sizeof lucky, "L%05d", i);
  char time[32];
  // Number 3661 wins at 09:01:01. The times grow up to number 43199 at 19:59:59; number 43200 is
  // back at 08:00:00.
  std::snprintf(time, sizeof time, "2026-12-21 %02d:%02d:%02d", 8 + i / 3600 % 12, i / 60 % 60,
                i % 60);
  Winner winner;
  winner.luckyNumber = lucky;
  winner.staffNumber = "G" + std::to_string(1000 + i);
  winner.department = i % 2 == 0 ? "生产部" : "市场营销部";
  winner.name = "员工" + std::to_string(i);
  winner.winTime = time;
  winner.level = i % 3 == 0 ? "一等奖" : "特别奖";
  winner.category = i % 2 == 0 ? "奖品" : "奖金";
  winner.prize = i % 2 == 0 ? "笔记本电脑" : "";
  winner.cash = i % 2 == 0 ? "0" : "888";
  winner.guest = "董事长";
  winner.forfeited = i % 7 == 0;
  return winner;
}

void MakeDatabase(const std::string& path, const std::vector<Winner>& winners, int others) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  const data::DatabaseHandle db(raw);
  ASSERT_EQ(sqlite3_exec(db.get(), data::SchemaStatements().c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
  // One transaction holds all rows. A failed ASSERT returns before COMMIT, so the rows inserted so
  // far stay uncommitted.
  ASSERT_TRUE(data::Run(db.get(), "BEGIN"));
  for (const Winner& w : winners) {
    ASSERT_TRUE(data::Run(
        db.get(),
        "INSERT INTO 抽奖人员信息表 (幸运号, 工号, 部门, 姓名, 是否中奖, 中奖时间, "
        "中奖等级, 中奖类别, 所中奖品, 所中奖金, 抽奖嘉宾, 是否弃权) "
        "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
        {w.luckyNumber, w.staffNumber, w.department, w.name, w.winTime, w.level, w.category,
         w.prize, w.cash, w.guest, static_cast<std::int64_t>(w.forfeited ? 1 : 0)}));
  }
  // 是否中奖 is not named here, so these rows take whatever the schema gives it by default.
  for (int i = 0; i < others; ++i) {
    ASSERT_TRUE(data::Run(
        db.get(), "INSERT INTO 抽奖人员信息表 (幸运号, 工号, 部门, 姓名) VALUES (?, ?, ?, ?)",
        {"N" + std::to_string(i), "S" + std::to_string(i), "后勤部",
         "未中奖" + std::to_string(i)}));
  }
  ASSERT_TRUE(data::Run(db.get(), "COMMIT"));
}

long long CountRows(const std::string& path, const std::string& table) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const data::DatabaseHandle db(raw);
  const data::StatementHandle statement =
      data::Prepare(db.get(), "SELECT count(*) FROM " + data::QuoteIdentifier(table));
  // -1 tells a table that cannot be read from an empty one, which gives 0.
  if (statement == nullptr || sqlite3_step(statement.get()) != SQLITE_ROW) return -1;
  return sqlite3_column_int64(statement.get(), 0);
}

std::string ShippedTemplatePath() {
  // Three levels up from this source file is the root of the source tree, so the tree must be
  // present when the test runs.
  return (std::filesystem::path(__FILE__).parent_path() / "../../../resources/report/bb.vx")
      .lexically_normal()
      .string();
}

report::ReportTemplate ShippedTemplate() {
  auto parsed = report::LoadTemplateFile(ShippedTemplatePath());
  if (!parsed.ok()) {
    ADD_FAILURE() << parsed.error().message;
    return {};
  }
  return std::move(parsed).value();
}

std::vector<std::string> PageTexts(const report::Page& page) {
  std::vector<std::string> texts;
  for (const report::DrawOp& op : page.ops) {
    if (const auto* text = std::get_if<report::TextOp>(&op)) texts.push_back(text->text);
  }
  return texts;
}

std::string ConnectionStringFor(const std::string& path) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=" + path;
}

}  // namespace report_testing
