// The sentence with the draw's statistics that heads the winners report.
#include "manage/report/statistics_sentence.h"

namespace report {

std::string StatisticsSentence(const StatisticsTexts& texts) {
  std::string sentence = "本次抽奖活动所有参与抽奖的总人数为：";
  sentence += texts.participants;
  sentence += "人。  其中，";
  sentence += texts.winnersCaption;
  sentence += texts.winners;
  sentence += "人； ";
  sentence += texts.notWonCaption;
  sentence += texts.notWon;
  sentence += "人； ";
  sentence += texts.forfeitedCaption;
  sentence += texts.forfeited;
  sentence += "人； ";
  sentence += texts.percentageCaption;
  sentence += texts.percentage;
  sentence += "%。";
  return sentence;
}

}  // namespace report
