// The report engine as the participants page drives it: template, event, recordset,
// parameter and preview, on a real database file, and the failures the preview reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "manage/report/report_engine.h"
#include "manage/report/statistics_sentence.h"
#include "platform/files.h"
#include "report_test_support.h"

namespace report {
namespace {

using report_testing::ConnectionStringFor;
using report_testing::NumberedWinner;
using report_testing::PageTexts;
using report_testing::Winner;

constexpr const char* kWinnersQuery =
    "select * from 抽奖人员信息表 where 是否中奖=true order by 中奖时间 desc";

// Keeps copies of what the engine presents, so a test can still look at an earlier document after
// a later preview.
class RecordingPresenter : public PreviewPresenter {
 public:
  void Present(const ReportDocument& document) override { shown.push_back(document); }
  void ShowFailure(const ReportError& error) override { failures.push_back(error); }

  std::vector<ReportDocument> shown;
  std::vector<ReportError> failures;
};

class ReportEngineTest : public ::testing::Test {
 protected:
  // The engine takes ownership of the presenter, so its address is kept beforehand; presenter_ is
  // good for as long as engine_ lives.
  ReportEngineTest() {
    auto presenter = std::make_unique<RecordingPresenter>();
    presenter_ = presenter.get();
    engine_ = std::make_unique<ReportEngine>(std::move(presenter));
  }

  // The participants page's steps: template, event receiver, connection string, query.
  void Prepare(const std::string& templatePath, const std::string& connectionString,
               const std::string& query = kWinnersQuery) {
    engine_->LoadTemplate(templatePath);
    // The receiver runs during the preview, not here: it reads statistics_ at that moment, so a
    // test can change the texts until then. Setting the value in the event also puts it after
    // LoadTemplate, which empties parameter values.
    engine_->RouteEventsTo([this] {
      ++events_;
      engine_->Parameter(kStatisticsParameter).SetValueText(StatisticsSentence(statistics_));
    });
    engine_->DetailGrid().Recordset().SetConnectionString(connectionString);
    engine_->DetailGrid().Recordset().SetQuery(query);
  }

  std::string Database(const std::vector<Winner>& winners, int others = 0) {
    const std::string path = folder_.File("抽奖数据.mdb");
    report_testing::MakeDatabase(path, winners, others);
    return path;
  }

  // Pages follow one another in order, and the tests rely on neighbouring texts to read the cells
  // of one row.
  static std::vector<std::string> AllTexts(const ReportDocument& document) {
    std::vector<std::string> texts;
    for (const Page& page : document.pages) {
      for (std::string& text : PageTexts(page)) texts.push_back(std::move(text));
    }
    return texts;
  }

  // Members are destroyed in reverse order, so the engine goes before the folder that holds its
  // database.
  report_testing::TempFolder folder_;
  RecordingPresenter* presenter_ = nullptr;
  std::unique_ptr<ReportEngine> engine_;
  // Ready-made texts, not counts from the database: the sentence repeats them even where the rows
  // say otherwise. The first is the total and the second the number of winners.
  StatisticsTexts statistics_{"10", "3", "7", "1", "30"};
  int events_ = 0;
};

TEST_F(ReportEngineTest, PreviewShowsEveryWinnerNewestFirstWithForfeits) {
  Winner early = NumberedWinner(1);   // cash, kept
  Winner late = NumberedWinner(7);    // cash, forfeited
  Winner middle = NumberedWinner(4);  // a prize
  // Inserted as 1, 7, 4 and shown as 7, 4, 1, so the order must come from the query. The file
  // holds eight people while the sentence speaks of 10, the text from statistics_.
  const std::string db = Database({early, late, middle}, 5);
  Prepare(report_testing::ShippedTemplatePath(), ConnectionStringFor(db));

  EXPECT_EQ(engine_->ShowPreview(), std::nullopt);
  ASSERT_EQ(presenter_->shown.size(), 1u);
  EXPECT_TRUE(presenter_->failures.empty());
  EXPECT_EQ(events_, 1);
  const std::vector<std::string> texts = AllTexts(presenter_->shown[0]);
  // The sentence set in the event stands on the page.
  EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                         [](const std::string& t) { return t.find("总人数为：10人") != t.npos; }),
            texts.end());
  // Newest first; the forfeited winner is listed; non-winners are not.
  std::vector<std::string> lucky;
  for (const std::string& t : texts) {
    // Each row begins with its lucky number, so the cells starting with L0 give the rows in their
    // order on the page.
    if (t.rfind("L0", 0) == 0) lucky.push_back(t);
    EXPECT_EQ(t.rfind("未中奖", 0), std::string::npos) << t;
  }
  EXPECT_EQ(lucky, (std::vector<std::string>{"L00007", "L00004", "L00001"}));
  // One row's cells in column order: prize or cash by category, the forfeit as 是 or 否.
  const auto row = std::find(texts.begin(), texts.end(), "L00007");
  // Guards the ten-cell slice: a number that is not found gives a distance of 0 and stops the test
  // before anything past the end is read.
  ASSERT_GE(texts.end() - row, 10);
  EXPECT_EQ(std::vector<std::string>(row, row + 10),
            (std::vector<std::string>{"L00007", late.staffNumber, late.department, late.name,
                                      late.level, "奖金", "888", late.winTime, late.guest, "是"}));
  const auto prizeRow = std::find(texts.begin(), texts.end(), "L00004");
  ASSERT_GE(texts.end() - prizeRow, 10);
  // Index 6 holds the prize or the amount and index 9 the forfeit: a laptop here, 888 in the cash
  // row above.
  EXPECT_EQ(prizeRow[6], "笔记本电脑");
  EXPECT_EQ(prizeRow[9], "否");
}

TEST_F(ReportEngineTest, EachPreviewRaisesTheEventAndReadsTheDatabaseAfresh) {
  const std::string db = Database({NumberedWinner(1)});
  Prepare(report_testing::ShippedTemplatePath(), ConnectionStringFor(db));
  ASSERT_EQ(engine_->ShowPreview(), std::nullopt);

  // A new win and new statistics between two previews, as on the data window.
  report_testing::MakeDatabase(folder_.File("second.mdb"), {NumberedWinner(1), NumberedWinner(2)});
  // The new file is built aside and renamed over the old one, so a connection or a result kept
  // from the first preview would still show the old rows.
  std::filesystem::rename(folder_.File("second.mdb"), db);
  statistics_.winners = "4";
  Prepare(report_testing::ShippedTemplatePath(), ConnectionStringFor(db));
  ASSERT_EQ(engine_->ShowPreview(), std::nullopt);

  ASSERT_EQ(presenter_->shown.size(), 2u);
  // Two events for two previews: the second RouteEventsTo replaces the first receiver, otherwise
  // the count would be 3.
  EXPECT_EQ(events_, 2);
  const auto contains = [](const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != t.npos; });
  };
  const std::vector<std::string> first = AllTexts(presenter_->shown[0]);
  const std::vector<std::string> second = AllTexts(presenter_->shown[1]);
  EXPECT_TRUE(contains(first, "已中奖人数：3人"));
  EXPECT_TRUE(contains(second, "已中奖人数：4人"));
  EXPECT_FALSE(contains(first, "L00002"));
  EXPECT_TRUE(contains(second, "L00002"));
}

TEST_F(ReportEngineTest, NoWinnersGiveOnePageWithTheHeaderAndTheSentence) {
  const std::string db = Database({}, 3);
  statistics_ = {"3", "0", "3", "0", "0"};
  Prepare(report_testing::ShippedTemplatePath(), ConnectionStringFor(db));
  const Result<ReportDocument> document = engine_->Build();
  ASSERT_TRUE(document.ok()) << document.error().message;
  ASSERT_EQ(document.value().pages.size(), 1u);
  const std::vector<std::string> texts = AllTexts(document.value());
  // The heading and the notice for an empty list each stand exactly once: a query without rows is
  // a normal report and not a failure.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "幸运号"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "（暂无中奖人员）"), 1);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.find("已中奖人数：0人") != t.npos;
  }));
}

TEST_F(ReportEngineTest, FailuresAreOneMessageInThePreviewAndNoCrash) {
  const std::string db = Database({NumberedWinner(1)});
  const std::string goodTemplate = report_testing::ShippedTemplatePath();
  const std::string badTemplate = folder_.File("bad.vx");
  // The first line is accepted and the second is at fault, hence the line number 2 in the expected
  // message.
  ASSERT_TRUE(platform::ReplaceFileContents(badTemplate, "report-template 1\npage A4\n"));
  const std::string notADatabase = folder_.File("text.mdb");
  // The file exists and can be opened, yet its bytes are no database. SQLite finds that at the
  // first read and not at open, and it must still count as an unavailable database, not as a
  // failed query.
  ASSERT_TRUE(platform::ReplaceFileContents(notADatabase, std::string(4096, 'x')));
  const std::string missing = folder_.File("missing.mdb");

  const struct {
    std::string name;
    std::string templatePath;
    std::string connection;
    std::string query;
    ReportErrorKind kind;
    std::string message;  // exactly, or its start when it ends in "…"
    // Shows the order of work: the template is checked first, then the event is raised, and the
    // connection string, the database and the query come after it. A template failure thus raises
    // no event, while the other failures raise one.
    bool raisesEvent;
  } cases[] = {
      {"missing template", folder_.File("bb.vx"), ConnectionStringFor(db), kWinnersQuery,
       ReportErrorKind::kTemplateMissing, "找不到报表模板文件：" + folder_.File("bb.vx"), false},
      {"malformed template", badTemplate, ConnectionStringFor(db), kWinnersQuery,
       ReportErrorKind::kTemplateMalformed, "报表模板格式有误（第 2 行）：…", false},
      {"no data source", goodTemplate, "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin",
       kWinnersQuery, ReportErrorKind::kConnectionString,
       "报表的数据库连接字符串中没有指定数据源（Data Source）。", true},
      {"missing database", goodTemplate, ConnectionStringFor(missing), kWinnersQuery,
       ReportErrorKind::kDatabaseUnavailable, "无法打开报表的数据库文件：" + missing, true},
      {"folder as database", goodTemplate, ConnectionStringFor(folder_.File("")), kWinnersQuery,
       ReportErrorKind::kDatabaseUnavailable, "无法打开报表的数据库文件：…", true},
      {"not a database", goodTemplate, ConnectionStringFor(notADatabase), kWinnersQuery,
       ReportErrorKind::kDatabaseUnavailable, "无法打开报表的数据库文件：" + notADatabase, true},
      {"unknown table", goodTemplate, ConnectionStringFor(db), "select * from 中奖表",
       ReportErrorKind::kQueryFailed, "报表的查询无法执行：no such table: 中奖表", true},
      {"syntax error", goodTemplate, ConnectionStringFor(db), "select * form 抽奖人员信息表",
       ReportErrorKind::kQueryFailed, "报表的查询无法执行：…", true},
      {"no query", goodTemplate, ConnectionStringFor(db), "  ", ReportErrorKind::kQueryFailed,
       "报表的查询无法执行：没有设置查询语句。", true},
      {"two statements", goodTemplate, ConnectionStringFor(db),
       "select * from 抽奖人员信息表; select 1", ReportErrorKind::kQueryFailed,
       "报表的查询无法执行：查询只能是一条语句。", true},
      {"missing field", goodTemplate, ConnectionStringFor(db),
       "select 幸运号, 姓名 from 抽奖人员信息表", ReportErrorKind::kQueryFailed,
       "报表的查询结果中没有报表模板所用的字段“工号”。", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One engine runs all cases, so the records are reset for each; shown is left alone, which
    // lets the check at the end cover every case. A failed template load must also not hinder the
    // case after it.
    presenter_->failures.clear();
    events_ = 0;
    Prepare(c.templatePath, c.connection, c.query);
    const std::optional<ReportError> error = engine_->ShowPreview();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, c.kind);
    // The mark … takes three bytes in UTF-8, so the last three bytes are compared and cut off.
    if (c.message.size() > 3 && c.message.substr(c.message.size() - 3) == "…") {
      const std::string start = c.message.substr(0, c.message.size() - 3);
      EXPECT_EQ(error->message.substr(0, start.size()), start) << error->message;
    } else {
      EXPECT_EQ(error->message, c.message);
    }
    ASSERT_EQ(presenter_->failures.size(), 1u);
    EXPECT_EQ(presenter_->failures[0].message, error->message);
    EXPECT_EQ(events_, c.raisesEvent ? 1 : 0);
  }
  EXPECT_TRUE(presenter_->shown.empty());
}

TEST_F(ReportEngineTest, TheReportsConnectionCannotWrite) {
  const std::string db = Database({NumberedWinner(1), NumberedWinner(2)});
  // All four are single, well-formed statements, so the refusal is not about syntax or the number
  // of statements.
  for (const std::string query :
       {"delete from 抽奖人员信息表", "update 抽奖人员信息表 set 是否中奖=false",
        "create table 新表 (a)", "attach database 'x.db' as x"}) {
    SCOPED_TRACE(query);
    Prepare(report_testing::ShippedTemplatePath(), ConnectionStringFor(db), query);
    const std::optional<ReportError> error = engine_->ShowPreview();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, ReportErrorKind::kQueryFailed);
  }
  // A delete that went through would leave 0 rows.
  EXPECT_EQ(report_testing::CountRows(db, "抽奖人员信息表"), 2);
  EXPECT_FALSE(platform::FileExists(folder_.File("x.db")));
  // Opening never creates a file either.
  Prepare(report_testing::ShippedTemplatePath(), ConnectionStringFor(folder_.File("new.mdb")));
  EXPECT_TRUE(engine_->ShowPreview().has_value());
  EXPECT_FALSE(platform::FileExists(folder_.File("new.mdb")));
}

TEST_F(ReportEngineTest, WithoutATemplateThereIsNothingToShow) {
  // Nothing was prepared, so there is no path to name: the kind is that of a missing template
  // file, but the message differs.
  const Result<ReportDocument> document = engine_->Build();
  ASSERT_FALSE(document.ok());
  EXPECT_EQ(document.error().kind, ReportErrorKind::kTemplateMissing);
  EXPECT_EQ(document.error().message, "报表还没有载入模板文件。");
}

TEST_F(ReportEngineTest, LoadingATemplateClearsTheParametersButKeepsThem) {
  ReportParameter& parameter = engine_->Parameter("抽奖信息统计");
  parameter.SetValueText("old");
  // A name gives the same object each time, even before a template is loaded. Loading empties the
  // value without replacing the object, so a reference taken earlier stays usable.
  EXPECT_EQ(&engine_->Parameter("抽奖信息统计"), &parameter);
  engine_->LoadTemplate(report_testing::ShippedTemplatePath());
  EXPECT_EQ(parameter.valueText(), "");
  EXPECT_EQ(&engine_->Parameter("抽奖信息统计"), &parameter);
}

}  // namespace
}  // namespace report
