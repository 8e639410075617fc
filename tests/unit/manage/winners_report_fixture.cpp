// The winners report fixture: winners written into the database file, the preview opened
// from the participants page, and the report laid out outside the program for comparison.
#include "winners_report_fixture.h"

#include <cstdio>
#include <filesystem>

#include "draw/statistics.h"
#include "manage/report/report_engine.h"
#include "manage/report/statistics_sentence.h"
#include "platform/files.h"
#include "report_test_support.h"
#include "toolkit/ui.h"

namespace report_testing {

// Drives the started program into its report preview and works out separately what that preview
// should show. StartWithWinners puts the template in place, starts the program, writes the winners
// by SQL and then refreshes the draw screen, because the statistics sentence is read from that
// screen's labels. InPreview runs a test's checks while the preview is open, and ExpectedReport
// gives a second engine the same template, database and query. winTimes_ counts wins over the
// fixture's whole life, so AddWinner continues the series of times that StartWithWinners began.
void WinnersReportFixture::StartWithWinners(int participants, const std::vector<int>& winners) {
  std::filesystem::copy_file(ShippedTemplatePath(), TemplatePath());
  StartWith(Numbered(participants));
  std::string updates = "begin;";
  for (int participant : winners) updates += WinnerUpdate(participant);
  Sql(updates + "commit;");
  draw::RefreshStatistics(Screen());
}

void WinnersReportFixture::AddWinner(int participant) {
  Sql(WinnerUpdate(participant));
  draw::RefreshStatistics(Screen());
}

// Time, kind of prize and forfeit follow the running count of wins, not the participant's number.
// The first win is at 19:00:01 with 5000 in cash, the second at 19:00:02 with a prize, and the
// fifth at 19:00:05 in cash and forfeited.
std::string WinnersReportFixture::WinnerUpdate(int participant) {
  char lucky[16];
  std::snprintf(lucky, sizeof lucky, "%04d", participant);
  ++winTimes_;
  char time[32];
  std::snprintf(time, sizeof time, "2026-12-31 %02d:%02d:%02d", 19 + winTimes_ / 3600,
                winTimes_ / 60 % 60, winTimes_ % 60);
  const bool prize = winTimes_ % 2 == 0;
  return std::string("update 抽奖人员信息表 set 是否中奖=1, 中奖时间='") + time +
         "', 中奖等级='一等奖', 中奖类别='" + (prize ? "奖品" : "奖金") + "', 所中奖品='" +
         (prize ? "笔记本电脑" : "") + "', 所中奖金='" + (prize ? "0" : "5000") +
         "', 抽奖嘉宾='张董事长', 是否弃权=" + (winTimes_ % 5 == 0 ? "1" : "0") +
         " where 幸运号='" + lucky + "';";
}

void WinnersReportFixture::InPreview(const std::function<void(tk::Window& preview)>& work) {
  // The work is registered before the click, since the preview is modal and is shown while the
  // click is still being handled.
  backend_.WhenModal([this, work] {
    const auto& open = program_->State().ui.OpenWindows();
    // The draw screen and the data window are already open, so the preview is at least the third
    // window and the last in the list.
    ASSERT_GE(open.size(), 3u);
    tk::Window& preview = *open.back();
    ASSERT_TRUE(preview.IsModal());
    work(preview);
    if (preview.IsOpen()) backend_.Click(*preview.Find("按钮_关闭"));
  });
  ClickPrintResults();
}

std::string WinnersReportFixture::TemplatePath() const {
  return platform::JoinPath(directory_.string(), "bb.vx");
}

// The wordings before the later figures are label texts as well, so a changed caption changes the
// expected sentence with it.
std::string WinnersReportFixture::SentenceFromLabels() {
  const auto label = [this](const char* name) { return At(name).Text(); };
  return "本次抽奖活动所有参与抽奖的总人数为：" + label("标签_抽奖总人数") + "人。  其中，" +
         label("透明标签6") + label("标签_已中奖人数") + "人； " + label("透明标签7") +
         label("标签_未中奖人数") + "人； " + label("透明标签8") + label("标签_已弃权人数") +
         "人； " + label("透明标签9") + label("标签_中奖百分比") + "%。";
}

report::ReportDocument WinnersReportFixture::ExpectedReport() {
  report::ReportEngine engine(nullptr);
  engine.LoadTemplate(TemplatePath());
  engine.Parameter(report::kStatisticsParameter).SetValueText(SentenceFromLabels());
  engine.DetailGrid().Recordset().SetConnectionString(ConnectionStringFor(DatabasePath()));
  // Newest winners come first, so the expected rows depend on the distinct times that WinnerUpdate
  // gives out.
  engine.DetailGrid().Recordset().SetQuery(
      "select * from 抽奖人员信息表 where 是否中奖=true order by 中奖时间 desc");
  report::Result<report::ReportDocument> document = engine.Build();
  if (!document.ok()) {
    ADD_FAILURE() << document.error().message;
    return {};
  }
  return std::move(document).value();
}

// Both overloads reduce a page to its texts in drawing order, so a page on screen and a page from
// the engine compare as plain lists.
std::vector<std::string> WinnersReportFixture::Texts(const tk::PageDrawing& page) {
  std::vector<std::string> texts;
  for (const tk::PageOperation& operation : page.operations) {
    if (const auto* text = std::get_if<tk::PageText>(&operation)) texts.push_back(text->text);
  }
  return texts;
}

std::vector<std::string> WinnersReportFixture::Texts(const report::Page& page) {
  return PageTexts(page);
}

}  // namespace report_testing
