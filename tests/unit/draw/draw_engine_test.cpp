// The draw engine driven as the operator drives it: presses, the virtual clock, and what the
// screen and the participants table show after each step.
#include "draw/draw_engine.h"

#include <gtest/gtest.h>

#include "draw/draw_screen.h"
#include "support/draw_fixture.h"
#include "toolkit/ui.h"

namespace {

// Plays the operator on a draw screen: fill in the inputs, press the start button, advance the
// virtual clock, then compare the engine's state, the grids and the participants table. With a
// count of one, a press starts the marquee at once and a later press, after two ticks of the stop
// lock, records the number on show. With a larger count the batch timer comes between: presses
// take effect 50 ms later, and after the first winner the run goes on alone, pausing 500 ms and
// drawing 500 ms for each further one.
constexpr char kNotice[] = "温馨提示：";
constexpr char kNobodyLeft[] = "所有人员全部中奖，目前已经没有待抽奖人员，谢谢使用本程序！！";

class DrawEngineTest : public testing_support::DrawFixture {
 protected:
  const draw::DrawState& State() { return Screen().Draw(); }
  bool InputsEnabled() {
    for (const char* name :
         {"组合框_奖项等级", "组合框_所中奖品奖金", "组合框_抽奖嘉宾", "单选框_现金", "单选框_奖品",
          "编辑框_抽奖人数", "超级按钮_抽奖数据初始化", "超级按钮_有请下一位领导"}) {
      if (!At(name).Enabled()) return false;
    }
    return true;
  }
  // Not the opposite of InputsEnabled: when only some inputs are switched, both give false, so a
  // half-finished switch fails either check.
  bool InputsDisabled() {
    for (const char* name :
         {"组合框_奖项等级", "组合框_所中奖品奖金", "组合框_抽奖嘉宾", "单选框_现金", "单选框_奖品",
          "编辑框_抽奖人数", "超级按钮_抽奖数据初始化", "超级按钮_有请下一位领导"}) {
      if (At(name).Enabled()) return false;
    }
    return true;
  }
  // The state after a finished, refused or broken-off draw: no flag set, neither timer running,
  // inputs usable, start pictures shown and the count back at 1.
  void ExpectIdle() {
    EXPECT_EQ(State().marqueeRunning, 0);
    EXPECT_EQ(State().drawInProgress, 0);
    EXPECT_EQ(State().batchContinues, 0);
    EXPECT_FALSE(Timer("时钟_取随机数").Running());
    EXPECT_FALSE(Timer("时钟_N次抽奖").Running());
    EXPECT_TRUE(InputsEnabled());
    EXPECT_FALSE(ShowsStopPictures());
    EXPECT_EQ(CountBox().Text(), "1");
  }
};

TEST_F(DrawEngineTest, OneWinnerStartsOnTheFirstPressIgnoresAnEarlyPressAndRecordsOnTheNext) {
  StartWith(Numbered(5));
  FillInputs();
  // Picks are zero-based places among those left: 2 is 0003 and 4 is 0005. Two marquee ticks use
  // up the first two, so 0005 is on show when the draw is stopped.
  system_.picks = {2, 4, 1};
  Press();
  EXPECT_EQ(State().marqueeRunning, 1);
  EXPECT_EQ(State().drawInProgress, 1);
  EXPECT_TRUE(ShowsStopPictures());
  EXPECT_TRUE(InputsDisabled());
  EXPECT_EQ(At("透明标签_部门姓名").Text(), "");
  EXPECT_TRUE(At("滑块条_连续抽奖时间间隔设置").HasFocus());

  Press();  // the stop lock has not run out yet
  EXPECT_EQ(State().marqueeRunning, 1);
  EXPECT_EQ(CountWhere("是否中奖=1"), 0);

  Advance(2);  // two picks and two lock ticks
  const std::string shown = At("透明标签_跑马标签").Text();
  EXPECT_EQ(shown, "0005");
  Press();
  ExpectIdle();
  EXPECT_EQ(Field(shown, "是否中奖"), "1");
  EXPECT_EQ(Field(shown, "中奖时间"), "2026-12-31 20:00:00");
  EXPECT_EQ(Field(shown, "中奖等级"), "一等奖");
  EXPECT_EQ(Field(shown, "中奖类别"), "奖品");
  EXPECT_EQ(Field(shown, "所中奖品"), "笔记本电脑");
  EXPECT_EQ(Field(shown, "抽奖嘉宾"), "张董事长");
  EXPECT_EQ(At("透明标签_部门姓名").Text(), "部门5  员工5");
  EXPECT_EQ(At("透明标签_本次抽奖累计人数").Text(), "1");
  auto& round = Screen().RoundGrid();
  // The heading is row 0, so one winner makes two rows.
  ASSERT_EQ(round.RowCount(), 2);
  EXPECT_EQ(round.Cell(1, 2), "0005");
  EXPECT_EQ(round.CursorRow(), 1);
  auto& winners = Screen().WinnersGrid();
  ASSERT_EQ(winners.RowCount(), 2);
  EXPECT_EQ(winners.Cell(1, 2), "0005");
  EXPECT_EQ(winners.Cell(1, 11), "2026-12-31 20:00:00");
  EXPECT_EQ(winners.Cell(1, 13), "否");
  EXPECT_EQ(At("标签_已中奖人数").Text(), "1");
  // One winner out of five participants.
  EXPECT_EQ(At("标签_中奖百分比").Text(), "20");
}

TEST_F(DrawEngineTest, EachEmptyInputIsReportedWithItsFocusAndNothingStarts) {
  StartWith(Numbered(3));
  const struct {
    const char* level;
    const char* award;
    const char* guest;
    bool cash;
    const char* message;
    const char* focus;
  } cases[] = {
      {"", "x", "y", false, "奖项等级内容不能为空，请选择或输入本次抽奖奖项等级！",
       "组合框_奖项等级"},
      {"a", "", "y", false, "奖品内容不能为空，请选择或输入本次抽奖奖品内容！",
       "组合框_所中奖品奖金"},
      {"a", "", "y", true, "奖金内容不能为空，请选择或输入本次抽奖金额！", "组合框_所中奖品奖金"},
      {"a", "x", "", false, "抽奖嘉宾不能为空，请在抽奖嘉宾里选择或输入本次抽奖嘉宾姓名！",
       "组合框_抽奖嘉宾"},
  };
  for (const auto& c : cases) {
    // The kind is clicked before the texts are set, because a click on it empties the award.
    backend_.Click(At(c.cash ? "单选框_现金" : "单选框_奖品"));
    Combo("组合框_奖项等级").SetText(c.level);
    Combo("组合框_所中奖品奖金").SetText(c.award);
    Combo("组合框_抽奖嘉宾").SetText(c.guest);
    // The box is answered with Cancel, and the focus still has to move to the empty input.
    backend_.ExpectMessageBox(c.message, kNotice, 0x11, tk::kIdCancel);
    Press();
    EXPECT_TRUE(At(c.focus).HasFocus()) << c.message;
    EXPECT_EQ(State().marqueeRunning, 0);
    EXPECT_TRUE(CountBox().Enabled());
  }
}

TEST_F(DrawEngineTest, AnInputOfBlanksPassesTheCheck) {
  StartWith(Numbered(3));
  // A single blank is not trimmed away, so it counts as filled in.
  FillInputs(" ", " ", " ");
  Press();
  EXPECT_EQ(State().marqueeRunning, 1);
}

TEST_F(DrawEngineTest, ARunOfThreeGoesOnByItselfAfterTheFirstWinner) {
  StartWith(Numbered(10));
  FillInputs();
  backend_.Type(CountBox(), "3");
  Press();
  EXPECT_EQ(State().marqueeRunning, 0);  // the batch timer toggles 50 ms later
  Advance(50);
  EXPECT_EQ(State().marqueeRunning, 1);
  EXPECT_FALSE(Timer("时钟_N次抽奖").Running());  // an operator's start leaves it stopped
  Press();
  Advance(50);
  EXPECT_EQ(CountWhere("是否中奖=1"), 1);
  EXPECT_EQ(State().batchContinues, 1);
  EXPECT_EQ(State().drawInProgress, 1);
  EXPECT_EQ(Timer("时钟_N次抽奖").Interval(), 500);  // the pause: half the default interval
  EXPECT_TRUE(ShowsStopPictures());

  Advance(500);  // pause over: an automatic start
  EXPECT_EQ(State().marqueeRunning, 1);
  // The stop pictures show during the pause but not during a draw that started by itself.
  EXPECT_FALSE(ShowsStopPictures());
  Advance(500);  // the automatic draw stops by itself
  EXPECT_EQ(CountWhere("是否中奖=1"), 2);
  // One pause and one automatic draw, 500 ms each.
  Advance(1000);
  EXPECT_EQ(CountWhere("是否中奖=1"), 3);
  ExpectIdle();
  EXPECT_EQ(At("透明标签_本次抽奖累计人数").Text(), "3");
  EXPECT_EQ(Screen().RoundGrid().RowCount(), 4);
  // Far more than another round would take, to show that the run is really over.
  Advance(5000);
  EXPECT_EQ(CountWhere("是否中奖=1"), 3);
}

TEST_F(DrawEngineTest, APressDuringThePauseStartsTheNextDrawFiftyMillisecondsLater) {
  StartWith(Numbered(10));
  FillInputs();
  backend_.Type(CountBox(), "2");
  Press();
  Advance(50);
  Press();
  Advance(50);
  ASSERT_EQ(CountWhere("是否中奖=1"), 1);
  // The pause has 400 ms left at the next press. The draw starting exactly 50 ms later shows that
  // the press replaces the rest of the pause.
  Advance(100);  // inside the 500 ms pause
  Press();
  Advance(49);
  EXPECT_EQ(State().marqueeRunning, 0);
  Advance(1);
  EXPECT_EQ(State().marqueeRunning, 1);
  Press();  // a press during the automatic draw stops it 50 ms later
  Advance(50);
  EXPECT_EQ(CountWhere("是否中奖=1"), 2);
  ExpectIdle();
}

TEST_F(DrawEngineTest, ARunAsLargeAsThoseLeftLowersTheLimitButKeepsTheCountAndEnds) {
  StartWith(Numbered(3));
  FillInputs();
  backend_.Type(CountBox(), "3");
  EXPECT_EQ(CountBox().Maximum(), 3);
  Press();
  Advance(50);
  Press();
  Advance(50);
  // The limit follows those still left, two after the first winner, while the text keeps the 3 the
  // run was started with.
  EXPECT_EQ(CountBox().Maximum(), 2);
  EXPECT_EQ(CountBox().Text(), "3");
  Advance(1000);
  EXPECT_EQ(CountBox().Maximum(), 1);
  Advance(1000);
  EXPECT_EQ(CountWhere("是否中奖=1"), 3);
  // With nobody left the limit stays at 1 and does not drop to 0.
  EXPECT_EQ(CountBox().Maximum(), 1);
  ExpectIdle();

  backend_.ExpectMessageBox(kNobodyLeft, kNotice, 0x11);
  Press();
  ExpectIdle();
}

TEST_F(DrawEngineTest, NobodyLeftDuringARunEndsItWithoutRecordingTheNumberOnShow) {
  StartWith(Numbered(4));
  FillInputs();
  backend_.Type(CountBox(), "3");
  Press();
  Advance(50);
  Press();
  Advance(50);
  ASSERT_EQ(CountWhere("是否中奖=1"), 1);
  // Changed directly in the table during the pause, so the engine can notice only by looking again
  // at its next start.
  Sql("update 抽奖人员信息表 set 是否中奖=1");  // everybody has won meanwhile
  backend_.ExpectMessageBox(kNobodyLeft, kNotice, 0x11);
  Advance(500);
  ExpectIdle();
  // The heading and the one winner drawn: the number still on the label was not added.
  EXPECT_EQ(Screen().WinnersGrid().RowCount(), 2);
}

TEST_F(DrawEngineTest, CashGoesIntoTheCashFieldAndLeavesThePrizeAlone) {
  StartWith(Numbered(1));
  Sql("update 抽奖人员信息表 set 所中奖品='旧奖品', 所中奖金='0'");
  // Switched before the inputs are filled, as the click would wipe the amount.
  backend_.Click(At("单选框_现金"));
  EXPECT_EQ(At("透明标签_所中奖品奖金").Text(), "所中奖金：");
  FillInputs("特等奖", "8888", "李总");
  Press();
  Advance(2);
  Press();
  EXPECT_EQ(Field("0001", "中奖类别"), "奖金");
  EXPECT_EQ(Field("0001", "所中奖金"), "8888");
  // The old prize must survive, so a cash draw may write only its own award column.
  EXPECT_EQ(Field("0001", "所中奖品"), "旧奖品");
  EXPECT_EQ(Screen().WinnersGrid().Cell(1, 10), "8888");
}

// A click on either kind, also on the one already checked, empties the award, typed or picked:
// a prize never goes into the cash field, the check asks for the award instead.
TEST_F(DrawEngineTest, AClickOnAnAwardKindEmptiesTheAwardAndTheCheckAsksForIt) {
  const struct {
    const char* radio;
    bool picked;
    const char* message;
  } clicks[] = {
      {"单选框_现金", false, "奖金内容不能为空，请选择或输入本次抽奖金额！"},
      {"单选框_现金", true, "奖金内容不能为空，请选择或输入本次抽奖金额！"},
      {"单选框_奖品", true, "奖品内容不能为空，请选择或输入本次抽奖奖品内容！"},
      {"单选框_奖品", false, "奖品内容不能为空，请选择或输入本次抽奖奖品内容！"},
  };
  StartWith(Numbered(3));
  tk::ComboBox& award = Combo("组合框_所中奖品奖金");
  for (const auto& c : clicks) {
    SCOPED_TRACE(std::string(c.radio) + (c.picked ? " after a pick" : " after typing"));
    FillInputs("一等奖", "笔记本电脑", "张董事长");
    if (c.picked) award.UserSelect(0);
    ASSERT_FALSE(award.Text().empty());
    backend_.Click(At(c.radio));
    EXPECT_EQ(award.Text(), "");
    EXPECT_EQ(award.SelectedIndex(), -1);
    // Pressed twice, so that a refused press cannot leave something behind that lets the next one
    // through.
    for (int press = 0; press < 2; ++press) {
      backend_.ExpectMessageBox(c.message, kNotice, 0x11);
      Press();
      Advance(2);
      EXPECT_EQ(State().marqueeRunning, 0);
      EXPECT_TRUE(award.HasFocus());
    }
  }
  EXPECT_EQ(CountWhere("是否中奖=1"), 0);
  // Looks for the prize text in the cash column and for any prize at all, so a draw that slipped
  // through under either kind would show.
  EXPECT_EQ(CountWhere("所中奖金='笔记本电脑' or 所中奖品<>''"), 0);
}

TEST_F(DrawEngineTest, APrizeDrawShowsAnEmptyCashCellForTheStoredZero) {
  StartWith(Numbered(1));
  Sql("update 抽奖人员信息表 set 所中奖金='0'");
  // Pasted unescaped into a statement, the quote would end the text early. Level, prize and guest
  // have to come back letter for letter.
  FillInputs("自定义等级", "'; drop table 抽奖人员信息表; --", "“嘉宾”%");
  Press();
  Advance(2);
  Press();
  EXPECT_EQ(Field("0001", "中奖等级"), "自定义等级");
  EXPECT_EQ(Field("0001", "所中奖品"), "'; drop table 抽奖人员信息表; --");
  EXPECT_EQ(Field("0001", "抽奖嘉宾"), "“嘉宾”%");
  // The stored cash is still the text 0, but the list shows nothing for it.
  EXPECT_EQ(Screen().WinnersGrid().Cell(1, 10), "");
}

// The operator has selected a winner further down and scrolled both lists; each winner of the
// next run still shows on top of both lists, and the selected winner stays the current row.
TEST_F(DrawEngineTest, EveryNewWinnerIsShownOnTopOfBothListsWhateverTheOperatorSelected) {
  StartWith(Numbered(12));
  FillInputs();
  for (int i = 0; i < 4; ++i) {
    Press();
    Advance(2);
    Press();
  }
  auto& round = Screen().RoundGrid();
  auto& winners = Screen().WinnersGrid();
  winners.UserSetCursor(3, 2);
  // Remembered by lucky number and not by row, since each new winner on top pushes the selected
  // one further down.
  const std::string selected = winners.Cell(3, 2);
  winners.UserScrolled(3);
  round.UserScrolled(2);

  backend_.Type(CountBox(), "3");
  Press();
  Advance(50);
  Press();
  Advance(50);
  for (int winner = 1; winner <= 3; ++winner) {
    SCOPED_TRACE(winner);
    // Four winners came from the single draws above, so the run brings the total to 5, 6 and 7.
    ASSERT_EQ(CountWhere("是否中奖=1"), 4 + winner);
    const std::string newest = At("透明标签_跑马标签").Text();
    EXPECT_EQ(winners.TopRow(), 1);
    EXPECT_EQ(winners.Cell(1, 2), newest);
    EXPECT_EQ(round.TopRow(), 1);
    EXPECT_EQ(round.Cell(1, 2), newest);
    EXPECT_EQ(winners.Cell(winners.CursorRow(), 2), selected);
    // Scrolls the list away from the top again, so the next winner has to bring it back by itself.
    winners.UserScrolled(winners.CursorRow());
    Advance(1000);
  }
  ExpectIdle();
}

TEST_F(DrawEngineTest, ASharedLuckyNumberMarksBothRowsAndListsOne) {
  // Recording goes by lucky number, so both rows are marked as won, while the lists and the name
  // label take only the first of them.
  StartWith({{"0007", "A1", "甲部", "张三"}, {"0007", "A2", "乙部", "李四"}});
  FillInputs();
  Press();
  Advance(2);
  Press();
  EXPECT_EQ(CountWhere("是否中奖=1"), 2);
  EXPECT_EQ(Screen().WinnersGrid().RowCount(), 2);
  EXPECT_EQ(At("透明标签_部门姓名").Text(), "甲部  张三");
}

TEST_F(DrawEngineTest, TheRoundCounterCountsUpFromItsLayoutText) {
  StartWith(Numbered(3));
  // The layout text counts as zero: the first winner makes it 1, without the leading zeros.
  EXPECT_EQ(At("透明标签_本次抽奖累计人数").Text(), "0000");
  FillInputs();
  for (const char* expected : {"1", "2"}) {
    Press();
    Advance(2);
    Press();
    EXPECT_EQ(At("透明标签_本次抽奖累计人数").Text(), expected);
  }
}

TEST_F(DrawEngineTest, TheCountBoxIsCorrectedAfterEveryChange) {
  StartWith(Numbered(37));
  // With 37 people the valid counts run from 1 to 37. 05 becomes 1, not 5. The long entries pass
  // the limits of number types: 2147483648 is one above the largest signed 32-bit value, the 19
  // nines exceed signed 64 bits, and the longest fits no 64-bit type. Each must end at 37 and not
  // wrap round.
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"", "1"},
               {"0", "1"},
               {"05", "1"},
               {"250", "37"},
               {"36", "36"},
               {"37", "37"},
               {"2147483648", "37"},
               {"9999999999999999999", "37"},
               {"99999999999999999999999999999999", "37"}};
  for (const auto& c : cases) {
    backend_.Type(CountBox(), c.typed);
    EXPECT_EQ(CountBox().Text(), c.shown) << c.typed;
  }
  // However long the typed count, it is held to the limit, and the next press starts the run.
  backend_.Type(CountBox(), std::string(400, '9'));
  EXPECT_EQ(CountBox().Text(), "37");
  FillInputs();
  Press();
  Advance(50);
  EXPECT_EQ(State().marqueeRunning, 1);
}

TEST_F(DrawEngineTest, ACountBelowOneNeverStartsARun) {
  StartWith(Numbered(3));
  FillInputs();
  // Set from code and not typed, so the box still holds -2 at the press.
  CountBox().SetText("-2");
  Press();
  // Twice the 50 ms a run needs to get going, so a delayed start would be caught.
  Advance(100);
  EXPECT_EQ(State().marqueeRunning, 0);
  EXPECT_EQ(State().drawInProgress, 0);
}

TEST_F(DrawEngineTest, AnEmptyTableGivesTheMessageForNobodyLeftAndChangesNothing) {
  StartWith({});
  FillInputs();
  backend_.ExpectMessageBox(kNobodyLeft, kNotice, 0x11);
  Press();
  ExpectIdle();
}

TEST_F(DrawEngineTest, TheRecordedNumberIsOneShownAfterTheCurrentStart) {
  StartWith(Numbered(3));
  FillInputs();
  // Place 0 makes 0001 the first winner and leaves that number on the label for the next start.
  system_.picks = {0};
  Press();
  Advance(2);
  Press();
  ASSERT_EQ(CountWhere("是否中奖=1"), 1);
  // Start again but stop before the marquee ticked: the stop lock holds, nothing is recorded.
  Press();
  // Ticking the lock by hand lets it run down while the virtual clock, and with it the marquee,
  // stands still.
  draw::OnStopLockTick(Screen());
  draw::OnStopLockTick(Screen());
  system_.picks = {1};
  Press();
  EXPECT_EQ(CountWhere("是否中奖=1"), 2);
  // Recording 0001 again would have left the count at one, so the second winner has to be a
  // different number.
  EXPECT_NE(At("透明标签_跑马标签").Text(), "0001");
}

}  // namespace
