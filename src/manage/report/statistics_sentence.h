// The sentence with the draw's statistics that heads the winners report.
#pragma once

#include <string>

namespace report {

// The report parameter that receives the sentence.
inline constexpr const char* kStatisticsParameter = "抽奖信息统计";

// The texts of the statistics panel's five value labels and of the four caption labels before
// them, as they stand when the report asks; the captions start as the panel's layout gives them.
struct StatisticsTexts {
  std::string participants;                        // 标签_抽奖总人数
  std::string winners;                             // 标签_已中奖人数
  std::string notWon;                              // 标签_未中奖人数
  std::string forfeited;                           // 标签_已弃权人数
  std::string percentage;                          // 标签_中奖百分比
  std::string winnersCaption = "已中奖人数：";     // 透明标签6
  std::string notWonCaption = "未中奖人数：";      // 透明标签7
  std::string forfeitedCaption = "已弃权人数：";   // 透明标签8
  std::string percentageCaption = "中奖百分比：";  // 透明标签9
};

// The fixed texts with the label texts between them, joined with nothing in between: two ASCII
// spaces follow "人。" and one follows each "人；".
std::string StatisticsSentence(const StatisticsTexts& texts);

}  // namespace report
