// The winners report's handlers: template, event receiver, connection string and query set
// on the report object at every click, then its modal preview.
#include "manage/winners_report.h"

#include <memory>
#include <string>

#include "draw/draw_screen.h"
#include "frame/program_state.h"
#include "manage/data_window.h"
#include "manage/report/report_engine.h"
#include "manage/report/statistics_sentence.h"
#include "manage/report_preview_window.h"
#include "platform/files.h"

namespace manage {

namespace {

constexpr char kTemplateFile[] = "bb.vx";
constexpr char kDatabaseFile[] = "抽奖数据.mdb";
constexpr char kRegistrationFile[] = "reg.bat";
constexpr char kConnectionPrefix[] = "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=";
constexpr char kWinnersQuery[] =
    "select * from 抽奖人员信息表 where 是否中奖=true order by 中奖时间 desc";

// A path as the value of a connection string setting: as it is, or quoted when a semicolon,
// a quote or blanks at its ends would otherwise cut it short.
std::string SettingValue(const std::string& path) {
  const bool plain = path.find_first_of(";\"'") == std::string::npos && !path.empty() &&
                     path.front() != ' ' && path.back() != ' ';
  if (plain) return path;
  std::string quoted = "\"";
  for (char c : path) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string ProgramFile(frame::ProgramState& state, const char* name) {
  return platform::JoinPath(state.system.ProgramDirectory(), name);
}

}  // namespace

report::ReportEngine& ReportObject(frame::ProgramState& state) {
  if (!state.reportObject) {
    state.reportObject =
        std::make_unique<report::ReportEngine>(std::make_unique<ReportPreview>(state.ui));
  }
  return *state.reportObject;
}

void OnPrintResultsClicked(DataWindow& window) {
  frame::ProgramState& state = window.State();
  report::ReportEngine& reportObject = ReportObject(state);
  reportObject.LoadTemplate(ProgramFile(state, kTemplateFile));
  draw::DrawScreen& screen = window.Screen();
  reportObject.RouteEventsTo([&screen] { OnReportEvent(screen); });
  reportObject.DetailGrid().Recordset().SetConnectionString(
      kConnectionPrefix + SettingValue(ProgramFile(state, kDatabaseFile)));
  reportObject.DetailGrid().Recordset().SetQuery(kWinnersQuery);
  reportObject.ShowPreview();
}

void OnReportEvent(draw::DrawScreen& screen) {
  const auto text = [&screen](const char* name) { return screen.Control(name).Text(); };
  const report::StatisticsTexts labels{
      text("标签_抽奖总人数"), text("标签_已中奖人数"), text("标签_未中奖人数"),
      text("标签_已弃权人数"), text("标签_中奖百分比"), text("透明标签6"),
      text("透明标签7"),       text("透明标签8"),       text("透明标签9")};
  const std::string sentence = report::StatisticsSentence(labels);
  ReportObject(screen.State()).Parameter(report::kStatisticsParameter).SetValueText(sentence);
}

void OnRegisterReportControlClicked(DataWindow& window) {
  window.State().system.OpenWithShell(ProgramFile(window.State(), kRegistrationFile));
}

}  // namespace manage
