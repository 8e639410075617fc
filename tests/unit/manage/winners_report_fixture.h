// A started program with winners in its database and the shipped template in its program
// directory, whose participants page a test opens to preview, print or export the report.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "manage/report/report_document.h"
#include "support/data_window_fixture.h"
#include "toolkit/page_drawing.h"

namespace report_testing {

class WinnersReportFixture : public testing_support::DataWindowFixture {
 protected:
  static constexpr char kPrintResults[] = "按钮_抽奖人员数据_打印或导出抽奖结果";
  static constexpr char kErrorTitle[] = "错误提示：";

  // Participants "0001" to the count, of whom the listed ones have won (each later one at a
  // later time; every fifth of them forfeited), with the draw screen's statistics refreshed.
  void StartWithWinners(int participants, const std::vector<int>& winners);
  // Marks one more participant as the newest winner.
  void AddWinner(int participant);

  // Runs `work` while the preview that a click on the participants page opened is shown;
  // `work` may close it, else the 关闭 button does.
  void InPreview(const std::function<void(tk::Window& preview)>& work);
  // Clicks the print button on the participants page; the data window must be open.
  void ClickPrintResults() { ClickOn(kPrintResults); }

  std::string TemplatePath() const;
  // The sentence of the fifteen pieces from the draw screen's nine statistics labels.
  std::string SentenceFromLabels();
  // The report as the program should show it now, laid out outside the program.
  report::ReportDocument ExpectedReport();

  static std::vector<std::string> Texts(const tk::PageDrawing& page);
  static std::vector<std::string> Texts(const report::Page& page);

 private:
  std::string WinnerUpdate(int participant);
  int winTimes_ = 0;
};

}  // namespace report_testing
