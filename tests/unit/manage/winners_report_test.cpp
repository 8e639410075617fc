// The winners report's handlers on the participants page: the report object's life, the five
// steps of a preview with the statistics sentence set in its event, the messages of a report
// that cannot be made, and the registration batch file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "manage/report/query_rows.h"
#include "manage/report/report_engine.h"
#include "manage/report/report_template.h"
#include "manage/report/statistics_sentence.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "report_test_support.h"
#include "toolkit/page_view.h"
#include "toolkit/ui.h"
#include "winners_report_fixture.h"

namespace report_testing {
namespace {

// Runs the winners report through a started program: a test fills the database, opens the
// participants page in the data window and makes its checks while the preview is shown. The report
// object in the program's state is shared by these previews and can still be read after they
// close. Expected texts come from literals, from the draw screen's labels or from a report laid
// out outside the program. StartWithWinners has to come before the data window is opened. The last
// test needs no program and reads the batch file from the source tree.
constexpr char kNoReport[] = "无法显示抽奖结果报表。\n";
// Newest win first: the test that adds participant 7 after participant 3 relies on this order.
// SpoiledReportTest also runs this text itself, so that the error it gets is the one the program
// reports.
constexpr char kWinnersQuery[] =
    "select * from 抽奖人员信息表 where 是否中奖=true order by 中奖时间 desc";

class WinnersReportTest : public WinnersReportFixture {
 protected:
  // Owned by the program's state. Null before the first preview and again once the program has
  // ended.
  report::ReportEngine* ReportObject() { return program_->State().reportObject.get(); }
  // Needs the report object, so call it only inside a preview or after one.
  std::string Sentence() {
    return ReportObject()->Parameter(report::kStatisticsParameter).valueText();
  }
  // Selects the page before `work`, because InPreview and ClickPrintResults click a button on it.
  void OnParticipantsPage(const std::function<void()>& work) {
    InDataWindow([&] {
      ShowPage(5);
      work();
    });
  }
};

TEST_F(WinnersReportTest, TheReportObjectIsMadeAtTheFirstPreviewKeptAndReleasedAtExit) {
  StartWithWinners(4, {2});
  EXPECT_EQ(ReportObject(), nullptr);
  // Kept outside the lambdas so that the same address can be compared in a second data window.
  report::ReportEngine* first = nullptr;
  OnParticipantsPage([&] {
    InPreview([&](tk::Window&) { first = ReportObject(); });
    // A failed ASSERT leaves only the lambda it stands in; the rest of the test still runs.
    ASSERT_NE(first, nullptr);
    // The five steps, as the object holds them once the preview closed.
    const report::ReportRecordset& recordset = first->DetailGrid().Recordset();
    // A path without a semicolon stands unquoted here; OddFolderTest covers the quoted form.
    EXPECT_EQ(recordset.connectionString(),
              "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=" + DatabasePath());
    EXPECT_EQ(recordset.query(), kWinnersQuery);
    InPreview([&](tk::Window&) { EXPECT_EQ(ReportObject(), first); });
  });
  OnParticipantsPage([&] { InPreview([&](tk::Window&) { EXPECT_EQ(ReportObject(), first); }); });

  // Closing the data window twice has not released the object; the end of the program does.
  Screen().GetWindow().UserCloseRequested();
  EXPECT_EQ(program_->Run(), 0);
  EXPECT_TRUE(program_->Released());
  EXPECT_EQ(ReportObject(), nullptr);
}

struct SentenceCase {
  int participants;
  std::vector<int> winners;  // every fifth of them forfeits
  const char* sentence;
};

// WithParamInterface rather than TestWithParam, since the fixture already derives from
// testing::Test and a second Test base would clash.
class StatisticsSentenceTest : public WinnersReportTest,
                               public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(StatisticsSentenceTest, TheEventSetsTheSentenceOfTheLabelsBeforeTheReportShows) {
  StartWithWinners(GetParam().participants, GetParam().winners);
  OnParticipantsPage([&] {
    InPreview([&](tk::Window& preview) {
      // The literal catches an error that the labels and the report share; the comparison after it
      // ties the sentence to what the draw screen shows.
      EXPECT_EQ(Sentence(), GetParam().sentence);
      EXPECT_EQ(Sentence(), SentenceFromLabels());
      const auto& page = preview.Get<tk::PageView>("页面框_报表").Page();
      // Equal page texts show that the sentence was set before the layout: set later, it would be
      // in the parameter but not on the page.
      EXPECT_EQ(Texts(page), Texts(ExpectedReport().pages[0]));
    });
  });
}

// In the second case the fifth of the six winners forfeits but still counts as a winner: 6 won, 6
// not, 1 forfeited, 6 of 12 = 50%. The first case covers a draw without winners, which gives 0%.
INSTANTIATE_TEST_SUITE_P(
    Statistics, StatisticsSentenceTest,
    ::testing::Values(
        SentenceCase{3,
                     {},
                     "本次抽奖活动所有参与抽奖的总人数为：3人。  其中，已中奖人数：0人； "
                     "未中奖人数：3人； 已弃权人数：0人； 中奖百分比：0%。"},
        SentenceCase{12,
                     {1, 2, 3, 4, 5, 6},
                     "本次抽奖活动所有参与抽奖的总人数为：12人。  其中，已中奖人数：6人； "
                     "未中奖人数：6人； 已弃权人数：1人； 中奖百分比：50%。"}));

// The caption pieces come from the draw screen's caption labels as they stand, not from the
// texts the layout gives them.
TEST_F(WinnersReportTest, TheSentenceTakesTheCaptionLabelsAsTheyStand) {
  StartWithWinners(10, {1, 2, 3});
  const struct {
    const char* label;
    const char* text;
  } captions[] = {{"透明标签6", "中奖："},
                  {"透明标签7", "待抽："},
                  {"透明标签8", "弃奖："},
                  {"透明标签9", "比例："}};
  // Changed before the preview opens, because its event reads the labels. The numbers stay those
  // of the start: 3 of 10 won, 7 left, 30%; three winners are too few for a forfeit.
  for (const auto& caption : captions) At(caption.label).SetText(caption.text);
  OnParticipantsPage([&] {
    InPreview([&](tk::Window&) {
      EXPECT_EQ(Sentence(),
                "本次抽奖活动所有参与抽奖的总人数为：10人。  其中，中奖：3人； 待抽：7人； "
                "弃奖：0人； 比例：30%。");
    });
  });
}

TEST_F(WinnersReportTest, EachPreviewLoadsTheTemplateAndTheWinnersAgain) {
  StartWithWinners(10, {3});
  OnParticipantsPage([&] {
    InPreview([&](tk::Window& preview) {
      EXPECT_EQ(preview.Caption(), "打印预览 - 中奖人员名单");
      EXPECT_NE(Sentence().find("已中奖人数：1人"), std::string::npos);
    });

    // Between two previews: another title in the template, and a new winner.
    std::string text = platform::ReadWholeFile(TemplatePath()).value();
    const std::string title = "title \"中奖人员名单\"";
    // If the template lacks this exact title, find gives npos and replace throws, so the test
    // cannot go on with an unchanged template.
    text.replace(text.find(title), title.size(), "title \"年会中奖名单\"");
    ASSERT_TRUE(platform::ReplaceFileContents(TemplatePath(), text));
    AddWinner(7);

    InPreview([&](tk::Window& preview) {
      EXPECT_EQ(preview.Caption(), "打印预览 - 年会中奖名单");
      EXPECT_NE(Sentence().find("已中奖人数：2人"), std::string::npos);
      const std::vector<std::string> texts = Texts(preview.Get<tk::PageView>("页面框_报表").Page());
      const auto newest = std::find(texts.begin(), texts.end(), "0007");
      const auto older = std::find(texts.begin(), texts.end(), "0003");
      ASSERT_NE(newest, texts.end());
      EXPECT_LT(newest, older);
    });
  });
}

// NoDatabase leaves nothing at the database path; NoDatabaseFile leaves a file there that is not a
// database.
enum class Spoiled { NoTemplate, MalformedTemplate, NoDatabase, NoDatabaseFile };

class SpoiledReportTest : public WinnersReportTest, public ::testing::WithParamInterface<Spoiled> {
 protected:
  // Spoils one thing the report needs and gives the reason the report engine finds.
  std::string Spoil() {
    const std::string moved = (directory_ / "别处.mdb").string();
    switch (GetParam()) {
      case Spoiled::NoTemplate:
        std::filesystem::remove(TemplatePath());
        // The expected reason is the engine's own error, read after the damage is done, so the
        // test checks that the program passes it on unchanged instead of fixing its wording.
        return report::LoadTemplateFile(TemplatePath()).error().message;
      case Spoiled::MalformedTemplate:
        platform::ReplaceFileContents(TemplatePath(), "report-template 2\n");
        return report::LoadTemplateFile(TemplatePath()).error().message;
      case Spoiled::NoDatabase:
        std::filesystem::rename(DatabasePath(), moved);
        break;
      case Spoiled::NoDatabaseFile:
        std::filesystem::rename(DatabasePath(), moved);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // FetchRows opens the file.
        std::ofstream(DatabasePath(), std::ios::binary) << "这不是数据库";
        break;
    }
    // Only the two database cases get here; the template cases have returned.
    return report::FetchRows(DatabasePath(), kWinnersQuery).error().message;
  }
};

TEST_P(SpoiledReportTest, SaysWhyInOneMessageAndTheProgramGoesOn) {
  StartWithWinners(6, {1, 2});
  OnParticipantsPage([&] {
    // Spoil runs with the participants page already open, so the damage meets the report and not
    // the opening of the page.
    const std::string message = kNoReport + Spoil();
    // Two clicks, two messages: nothing is left half open after the first.
    backend_.ExpectMessageBox(message, kErrorTitle, 0x10);
    ClickPrintResults();
    backend_.ExpectMessageBox(message, kErrorTitle, 0x10);
    ClickPrintResults();
    // The draw screen and the data window; a preview left behind by a failed click would make
    // three.
    EXPECT_EQ(program_->State().ui.OpenWindows().size(), 2u);
  });
  EXPECT_EQ(backend_.MessageBoxes().size(), 2u);
  // The program goes on: the draw screen takes the keys again.
  EXPECT_EQ(program_->State().ui.OpenWindows().size(), 1u);
  InDataWindow([&] { ShowPage(5); });
}

INSTANTIATE_TEST_SUITE_P(Failures, SpoiledReportTest,
                         ::testing::Values(Spoiled::NoTemplate, Spoiled::MalformedTemplate,
                                           Spoiled::NoDatabase, Spoiled::NoDatabaseFile));

// The program directory's name may hold what a connection string uses to separate settings.
class OddFolderTest : public WinnersReportTest {
 protected:
  // Runs after the base constructors and before the test body, so the program starts in the new
  // folder. The += joins without a separator and so renames the folder, where /= would name one
  // inside it. programDirectory must follow directory_, or program and test would look in
  // different places.
  OddFolderTest() {
    std::filesystem::remove_all(directory_);
    directory_ += ";年会 2026";
    std::filesystem::create_directories(directory_);
    system_.programDirectory = directory_.string();
  }
};

TEST_F(OddFolderTest, ASemicolonInTheProgramFolderStillLeadsToItsDatabase) {
  StartWithWinners(3, {2});
  OnParticipantsPage([&] {
    InPreview([&](tk::Window& preview) {
      const std::vector<std::string> texts = Texts(preview.Get<tk::PageView>("页面框_报表").Page());
      EXPECT_NE(std::find(texts.begin(), texts.end(), "0002"), texts.end());
    });
  });
  // The quotes keep the semicolon inside the Data Source value; without them the path would end at
  // it.
  EXPECT_EQ(
      ReportObject()->DetailGrid().Recordset().connectionString(),
      "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=\"" + DatabasePath() + "\"");
}

TEST_F(WinnersReportTest, TheRegistrationButtonRunsRegBatThroughTheShellAndShowsNothing) {
  StartWithWinners(2, {});
  OnParticipantsPage([&] { ClickOn("按钮_注册报表控件"); });
  // The fake system lists what was to be opened, so the batch file's path can be checked here.
  EXPECT_EQ(system_.opened,
            std::vector<std::string>{platform::JoinPath(directory_.string(), "reg.bat")});
  EXPECT_TRUE(backend_.MessageBoxes().empty());
  EXPECT_EQ(ReportObject(), nullptr);
}

TEST(ShippedRegBatTest, OnlyExplainsThatNothingNeedsRegistering) {
  // Built from this source file's path, so the test needs the source tree when it runs.
  const auto path =
      std::filesystem::path(__FILE__).parent_path() / "../../../resources/report/reg.bat";
  const std::optional<std::string> bytes =
      platform::ReadWholeFile(path.lexically_normal().string());
  ASSERT_TRUE(bytes.has_value());
  // A batch file for the Chinese command prompt: GBK text with CRLF line ends.
  const std::string text = platform::GbkToUtf8(*bytes);
  EXPECT_NE(text.find("不需要注册"), std::string::npos);
  std::size_t start = 0;
  // Each line must end in CRLF, the last one too: for "a\r\n" end is 1 and start becomes 3, the
  // size, which ends the loop, while a tail without CRLF fails the ASSERT.
  while (start < bytes->size()) {
    const std::size_t end = bytes->find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "a line without CRLF at byte " << start;
    const std::string line = bytes->substr(start, end - start);
    // Nothing but comments, messages and the pause: no command that changes the computer.
    const bool harmless = line == "@echo off" || line == "pause" || line == "echo." ||
                          line.rfind("rem ", 0) == 0 || line.rfind("echo ", 0) == 0;
    EXPECT_TRUE(harmless) << platform::GbkToUtf8(line);
    // The prefix check is not enough: "echo x > file" passes it, yet writes a file.
    EXPECT_EQ(line.find_first_of("&|<>%"), std::string::npos) << platform::GbkToUtf8(line);
    start = end + 2;
  }
}

}  // namespace
}  // namespace report_testing
