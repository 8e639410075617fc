// The sentence with the draw's statistics that heads the winners report.
#include "manage/report/statistics_sentence.h"

namespace report {

std::string StatisticsSentence(const StatisticsTexts& texts) {
  std::string sentence = "本次抽奖活动所有参与抽奖的总人数为：";
  sentence += texts.participants;
  sentence += "人。  其中，";
  sentence += "已中奖人数：";
  sentence += texts.winners;
  sentence += "人； ";
  sentence += "未中奖人数：";
  sentence += texts.notWon;
  sentence += "人； ";
  sentence += "已弃权人数：";
  sentence += texts.forfeited;
  sentence += "人； ";
  sentence += "中奖百分比：";
  sentence += texts.percentage;
  sentence += "%。";
  return sentence;
}

}  // namespace report
