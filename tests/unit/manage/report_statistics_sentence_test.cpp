// The statistics sentence of the winners report.
#include <gtest/gtest.h>

#include "manage/report/statistics_sentence.h"

namespace report {
namespace {

TEST(ReportStatisticsSentence, JoinsFixedAndLabelTextsWithNothingBetween) {
  const struct {
    StatisticsTexts texts;
    std::string sentence;
  } cases[] = {
      {{"200", "35", "165", "2", "17.5"},
       "本次抽奖活动所有参与抽奖的总人数为：200人。  其中，已中奖人数：35人； 未中奖人数：165人； "
       "已弃权人数：2人； 中奖百分比：17.5%。"},
      // No winner yet: the labels' texts all the same.
      {{"200", "0", "200", "0", "0"},
       "本次抽奖活动所有参与抽奖的总人数为：200人。  其中，已中奖人数：0人； 未中奖人数：200人； "
       "已弃权人数：0人； 中奖百分比：0%。"},
      // Whatever the labels show goes in as it is, empty texts included.
      {{"", "", "", "", ""},
       "本次抽奖活动所有参与抽奖的总人数为：人。  其中，已中奖人数：人； 未中奖人数：人； "
       "已弃权人数：人； 中奖百分比：%。"},
  };
  for (const auto& c : cases) EXPECT_EQ(StatisticsSentence(c.texts), c.sentence);
}

}  // namespace
}  // namespace report
