// The round inputs, the statistics, the winner lists and the corrections of results.
#include <gtest/gtest.h>

#include "data/password_hash.h"
#include "draw/result_maintenance.h"
#include "draw/round_inputs.h"
#include "draw/statistics.h"
#include "draw/winner_lists.h"
#include "support/draw_fixture.h"
#include "toolkit/ui.h"

namespace {

constexpr char kNotice[] = "温馨提示：";

// Both grids carry their headings in row 0, so a row count is one more than the number of winners,
// and the newest winner stands in row 1. The winners grid keeps every winner, while the round grid
// holds those drawn since the last change of guest.
class RoundResultsTest : public testing_support::DrawFixture {
 protected:
  // Draws one winner with the given inputs.
  void DrawOne(const std::string& level = "一等奖") {
    // The inputs are filled again on each call, so this also works right after a change of guest
    // has emptied them. The first press starts the run and the second one stops it, which settles
    // the winner.
    FillInputs(level);
    Press();
    Advance(2);
    Press();
  }
  tk::DataGrid& Winners() { return Screen().WinnersGrid(); }
  tk::DataGrid& Round() { return Screen().RoundGrid(); }
  // The five figures in the order total, won, not won, forfeited, percentage, so that a test can
  // compare them in one step.
  std::vector<std::string> Statistics() {
    std::vector<std::string> texts;
    for (const char* name : {"标签_抽奖总人数", "标签_已中奖人数", "标签_未中奖人数",
                             "标签_已弃权人数", "标签_中奖百分比"}) {
      texts.push_back(At(name).Text());
    }
    return texts;
  }
};

TEST(PercentText, RoundsToOneDecimalHalfUpAndDropsATrailingZero) {
  // 49 of 400 is exactly 12.25, the case that tells half up (12.3) from half to even (12.2). 3 of
  // 3 is 100.0 and loses its zero, while 12.5 keeps its decimal.
  const struct {
    int won, total;
    const char* text;
  } cases[] = {{1, 3, "33.3"}, {2, 3, "66.7"}, {3, 3, "100"},     {0, 5, "0"},
               {1, 2, "50"},   {1, 8, "12.5"}, {49, 400, "12.3"}, {1, 7, "14.3"}};
  for (const auto& c : cases)
    EXPECT_EQ(draw::PercentText(c.won, c.total), c.text) << c.won << "/" << c.total;
}

TEST_F(RoundResultsTest, TheListsFollowThePresetTablesInDatabaseOrderAndTheRadios) {
  StartWith(testing_support::DrawFixture::Numbered(1));
  EXPECT_EQ(Combo("组合框_奖项等级").Items(), std::vector<std::string>{"一等奖"});
  EXPECT_EQ(Combo("组合框_所中奖品奖金").Items(), std::vector<std::string>{"笔记本电脑"});
  EXPECT_EQ(Combo("组合框_抽奖嘉宾").Items(), std::vector<std::string>{"张董事长"});
  // The row numbered 0 goes in after the one already there and is also listed after it, so the
  // list is not sorted by 编号. The blanks around 100 are kept and the second 5000 is not merged
  // with the first.
  Sql("insert into 奖金预设表 (编号, 奖金预设) values (0, ' 100 '); insert into 奖金预设表 (编号, "
      "奖金预设) values (9, '5000')");
  // The rows were added while the program was running, so they show up only because the click
  // reads the table again.
  backend_.Click(At("单选框_现金"));
  EXPECT_EQ(Combo("组合框_所中奖品奖金").Items(),
            (std::vector<std::string>{"5000", " 100 ", "5000"}));
  EXPECT_EQ(At("透明标签_所中奖品奖金").Text(), "所中奖金：");
  EXPECT_FALSE(Screen().Get<tk::RadioButton>("单选框_奖品").Checked());
  backend_.Click(At("单选框_奖品"));
  EXPECT_EQ(Combo("组合框_所中奖品奖金").Items(), std::vector<std::string>{"笔记本电脑"});
  EXPECT_EQ(At("透明标签_所中奖品奖金").Text(), "所中奖品：");
}

TEST_F(RoundResultsTest, StatisticsCountEveryFigureAndSetTheLimit) {
  StartWith(testing_support::DrawFixture::Numbered(10));
  // One of the three winners has also forfeited and still counts as a winner: 3 of 10 is 30
  // percent, and 10 - 3 = 7 people remain as the upper limit of the count box.
  Sql("update 抽奖人员信息表 set 是否中奖=1 where 幸运号 in ('0001','0002','0003');"
      "update 抽奖人员信息表 set 是否弃权=1 where 幸运号='0002'");
  draw::RefreshStatistics(Screen());
  EXPECT_EQ(Statistics(), (std::vector<std::string>{"10", "3", "7", "1", "30"}));
  EXPECT_EQ(CountBox().Maximum(), 7);
  // With no people the percentage is 0 instead of a division by zero, and the limit stays at 1
  // although nobody is left to draw.
  Sql("delete from 抽奖人员信息表");
  draw::RefreshStatistics(Screen());
  EXPECT_EQ(Statistics(), (std::vector<std::string>{"0", "0", "0", "0", "0"}));
  EXPECT_EQ(CountBox().Maximum(), 1);
}

TEST_F(RoundResultsTest, TheWinnersListIsLoadedNewestFirstWithItsColumns) {
  MakeDatabase("");
  // The rows must be there before the program starts, because the list is loaded at the start.
  // 0001 is inserted first but won at 19:00, before 0002 at 21:30, so it has to come second. 0003
  // has not won and must be missing, which leaves the heading and two rows.
  Sql("insert into 抽奖人员信息表 (幸运号, 部门, 姓名, 是否中奖, 中奖时间, 所中奖金, 是否弃权) "
      "values "
      "('0001', '甲', '早', 1, '2026-12-31 19:00:00', '0', 0),"
      "('0002', '乙', '晚', 1, '2026-12-31 21:30:00', '200', 1),"
      "('0003', '丙', '无', 0, '', '0', 0)");
  ScriptLogin("");
  StartProgram();
  ASSERT_EQ(Winners().RowCount(), 3);
  EXPECT_EQ(Winners().ColumnCount(), 14);
  EXPECT_EQ(Winners().Cell(1, 2), "0002");
  EXPECT_EQ(Winners().Cell(1, 10), "200");
  EXPECT_EQ(Winners().Cell(1, 13), "是");
  EXPECT_EQ(Winners().Cell(2, 10), "0");  // as stored
  EXPECT_EQ(Winners().Cell(0, 11), "中奖时间");
  // Columns 0 and 1 are hidden by a width of 0 but still count, which is why the lucky number is
  // read from column 2.
  EXPECT_EQ(Winners().ColumnWidth(0), 0);
  EXPECT_EQ(Winners().ColumnWidth(1), 0);
  EXPECT_EQ(Winners().ColumnWidth(11), 226);
  EXPECT_EQ(Winners().AlignmentAt(0, 5), tk::Alignment::Centre);
  EXPECT_EQ(Winners().FontSizeAt(2, 13), 20);
  // Winners already in the database belong to no current round, so the round list starts with its
  // heading alone.
  EXPECT_EQ(Round().RowCount(), 1);
  EXPECT_EQ(Round().Cell(0, 2), "幸运号");
  EXPECT_EQ(Round().ColumnWidth(3), 95);
}

TEST_F(RoundResultsTest, ManyWinnersKeepTheBlockSettingsShort) {
  StartWith(testing_support::DrawFixture::Numbered(40));
  for (int i = 0; i < 5; ++i) DrawOne();
  // A setting left behind by each draw would make five here. Staying below that shows that the
  // list of block settings does not grow with the draws.
  EXPECT_LT(Winners().BlockSettingCount(), 5u);
  EXPECT_EQ(Winners().FontSizeAt(1, 2), 20);
}

TEST_F(RoundResultsTest, TheNextGuestEmptiesTheRoundAndTheInputs) {
  StartWith(testing_support::DrawFixture::Numbered(3));
  DrawOne();
  backend_.Click(At("超级按钮_有请下一位领导"));
  EXPECT_EQ(Round().RowCount(), 1);
  EXPECT_EQ(At("透明标签_本次抽奖累计人数").Text(), "0");
  EXPECT_EQ(At("透明标签_部门姓名").Text(), "部门  姓名");
  EXPECT_EQ(At("透明标签_跑马标签").Text(), "****");
  // Only the chosen text is emptied; the item stays in the list for the next guest to choose.
  EXPECT_EQ(Combo("组合框_奖项等级").Text(), "");
  EXPECT_EQ(Combo("组合框_奖项等级").Items().size(), 1u);
  EXPECT_EQ(CountBox().Text(), "1");
  EXPECT_EQ(Winners().RowCount(), 2);
}

TEST_F(RoundResultsTest, ForfeitAndItsUndoRewriteTheMarkAndTheCount) {
  StartWith(testing_support::DrawFixture::Numbered(3));
  DrawOne();
  const std::string lucky = Winners().Cell(1, 2);
  // The correction applies to the row under the cursor, so the cursor has to be placed before the
  // menu opens.
  Winners().UserSetCursor(1, 2);
  // The last argument is the index of the entry to choose: 0 forfeits, 1 further down takes it
  // back. The menu has to be scripted before the double click, which opens it and handles the
  // choice before returning.
  backend_.ExpectPopupMenu({"弃权", "不弃权", "重新抽奖"}, 0);
  Winners().UserDoubleClick();
  EXPECT_EQ(Winners().Cell(1, 13), "是");
  EXPECT_EQ(Field(lucky, "是否弃权"), "1");
  EXPECT_EQ(At("标签_已弃权人数").Text(), "1");
  backend_.ExpectPopupMenu({"弃权", "不弃权", "重新抽奖"}, 1);
  Winners().UserDoubleClick();
  EXPECT_EQ(Winners().Cell(1, 13), "否");
  EXPECT_EQ(At("标签_已弃权人数").Text(), "0");
}

TEST_F(RoundResultsTest, WithoutACurrentRowADoubleClickOpensNoMenu) {
  StartWith(testing_support::DrawFixture::Numbered(3));
  DrawOne();
  Winners().SetCursor(-1, -1);
  Winners().UserDoubleClick();  // an unexpected menu would fail the test
}

TEST_F(RoundResultsTest, PuttingBackTheNewestOfThreeShowsTheEarliestLeft) {
  StartWith(testing_support::DrawFixture::Numbered(5));
  system_.picks = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 3; ++i) DrawOne();
  ASSERT_EQ(Round().RowCount(), 4);
  // Both numbers are read from the round list rather than assumed, so the checks hold whoever is
  // drawn. Row 1 is the latest of the three draws and row 3 the first.
  const std::string newest = Round().Cell(1, 2);
  const std::string earliest = Round().Cell(3, 2);
  Winners().UserSetCursor(1, 1);
  draw::OnDrawAgainMenuItemSelected(Screen());
  EXPECT_EQ(Round().RowCount(), 3);
  EXPECT_EQ(At("透明标签_本次抽奖累计人数").Text(), "2");
  // The marquee goes to the first winner of the round and not to the one drawn just before the one
  // put back.
  EXPECT_EQ(At("透明标签_跑马标签").Text(), earliest);
  EXPECT_EQ(Winners().RowCount(), 3);
  EXPECT_EQ(Field(newest, "是否中奖"), "0");
  // Putting one person back writes this fixed time, whereas the full reset leaves an empty text.
  // Code that looks at the time of someone who has not won has to expect both.
  EXPECT_EQ(Field(newest, "中奖时间"), "1001-1-1 00:00:00");
  EXPECT_EQ(Field(newest, "所中奖金"), "0");
  EXPECT_EQ(Field(newest, "中奖等级"), "");
  EXPECT_EQ(At("标签_已中奖人数").Text(), "2");
}

TEST_F(RoundResultsTest, PuttingBackTheOnlyRoundWinnerRestoresTheStartingTexts) {
  StartWith(testing_support::DrawFixture::Numbered(2));
  DrawOne();
  // Marks both people, the winner and the one not drawn. Clearing the winner's mark along with the
  // result would bring the count at the end down to 1.
  Sql("update 抽奖人员信息表 set 是否弃权=1");
  Winners().UserSetCursor(1, 1);
  draw::OnDrawAgainMenuItemSelected(Screen());
  EXPECT_EQ(Round().RowCount(), 1);
  EXPECT_EQ(At("透明标签_本次抽奖累计人数").Text(), "0");
  EXPECT_EQ(At("透明标签_跑马标签").Text(), "****");
  EXPECT_EQ(At("透明标签_部门姓名").Text(), "部门  姓名");
  EXPECT_EQ(At("标签_已弃权人数").Text(), "2");  // the forfeit mark stays
}

TEST_F(RoundResultsTest, PuttingBackAWinnerOfAnEarlierRoundLeavesTheRoundAlone) {
  StartWith(testing_support::DrawFixture::Numbered(3));
  DrawOne();
  backend_.Click(At("超级按钮_有请下一位领导"));
  DrawOne();
  const std::string marquee = At("透明标签_跑马标签").Text();
  // Row 2 is the older winner, from the round before the change of guest; row 1 belongs to the
  // current round. Only the database and the winners list may change for row 2.
  Winners().UserSetCursor(2, 1);
  draw::OnDrawAgainMenuItemSelected(Screen());
  EXPECT_EQ(Round().RowCount(), 2);
  EXPECT_EQ(At("透明标签_本次抽奖累计人数").Text(), "1");
  EXPECT_EQ(At("透明标签_跑马标签").Text(), marquee);
  EXPECT_EQ(Winners().RowCount(), 2);
}

TEST_F(RoundResultsTest, AFailedStatementShowsItsMessageAndChangesNothing) {
  StartWith(testing_support::DrawFixture::Numbered(2));
  DrawOne();
  Winners().UserSetCursor(1, 1);
  // With the table renamed, the update behind each correction fails. The menu handlers are called
  // directly, so no popup menu has to be scripted.
  Sql("alter table 抽奖人员信息表 rename to 别的表");
  backend_.ExpectMessageBox("弃权赋值失败，请重新尝试！！", kNotice, 0x10);
  draw::OnForfeitMenuItemSelected(Screen());
  backend_.ExpectMessageBox("重新抽奖设置失败，请重新尝试！！", kNotice, 0x10);
  draw::OnDrawAgainMenuItemSelected(Screen());
  // The winner's row and its mark still show what is stored: a failed statement must not reach the
  // grid.
  EXPECT_EQ(Winners().RowCount(), 2);
  EXPECT_EQ(Winners().Cell(1, 13), "否");
}

// Starts each test with two winners among four people, both also marked as forfeited, so that a
// reset has wins, marks and both lists to clear.
class ResetTest : public RoundResultsTest {
 protected:
  void SetUp() override {
    StartWith(testing_support::DrawFixture::Numbered(4));
    DrawOne();
    DrawOne();
    Sql("update 抽奖人员信息表 set 是否弃权=1 where 是否中奖=1");
    // The state holds a hash and not the plain text, so the known password has to be hashed here
    // as well. Its capital letter lets a test try the same word in the wrong case.
    program_->State().adminPassword = data::HashPassword("Admin");
  }
};

TEST_F(ResetTest, TheRightPasswordClearsEveryResultAndBothLists) {
  backend_.ExpectInputBox(std::string("Admin"));
  backend_.Click(At("超级按钮_抽奖数据初始化"));
  ASSERT_EQ(backend_.InputBoxes().size(), 1u);
  EXPECT_TRUE(backend_.InputBoxes()[0].password);
  EXPECT_EQ(backend_.InputBoxes()[0].title, "输入管理员密码：");
  // No row may keep either mark, and all four rows must have an empty time and guest and an award
  // of 0, including the two people who were never drawn.
  EXPECT_EQ(CountWhere("是否中奖=1 or 是否弃权=1"), 0);
  EXPECT_EQ(CountWhere("中奖时间='' and 所中奖金='0' and 抽奖嘉宾=''"), 4);
  EXPECT_EQ(Winners().RowCount(), 1);
  EXPECT_EQ(Round().RowCount(), 1);
  EXPECT_EQ(Statistics(), (std::vector<std::string>{"4", "0", "4", "0", "0"}));
  EXPECT_EQ(CountBox().Maximum(), 4);
  EXPECT_EQ(At("透明标签_跑马标签").Text(), "****");
}

TEST_F(ResetTest, AWrongPasswordOrCancelChangesNothing) {
  // Differs from the password only in the case of its first letter, which is enough to be refused.
  backend_.ExpectInputBox(std::string("admin"));
  backend_.ExpectMessageBox("您输入的管理员密码不正确，请重新输入！！！", kNotice, 0x10);
  backend_.Click(At("超级按钮_抽奖数据初始化"));
  // An empty optional plays the cancelled input box. Unlike the wrong entry, it has no message
  // scripted for it.
  backend_.ExpectInputBox(std::nullopt);
  backend_.Click(At("超级按钮_抽奖数据初始化"));
  EXPECT_EQ(CountWhere("是否中奖=1"), 2);
  EXPECT_EQ(Winners().RowCount(), 3);
}

}  // namespace
