// The draw screen's keyboard: Ctrl+Enter through the draw gate, F2, F5, Ctrl+Tab, the arrow
// keys against the focus flags, exact modifier states and the controls that forward keys.
#include "draw/shortcut_keys.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/gbk.h"
#include "support/draw_fixture.h"
#include "toolkit/ui.h"

namespace {

// Windows virtual-key codes, used beside the toolkit's own constants for Enter, Tab and Escape.
constexpr int kF2 = 0x71;
constexpr int kF5 = 0x74;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr char kSlider[] = "滑块条_连续抽奖时间间隔设置";

// A key pressed on a control is passed on to the screen's shortcut handling, which decides by the
// exact modifiers, by whether a draw is running and, for the arrow keys, by the focus flags in
// ShortcutState. The same state records whether the round list is enlarged.
class ShortcutKeysTest : public testing_support::DrawFixture {
 protected:
  void Key(const char* control, int key, bool shift = false, bool ctrl = false, bool alt = false) {
    backend_.PressKey(At(control), key, shift, ctrl, alt);
  }
  tk::Slider& Slider() { return Screen().Get<tk::Slider>(kSlider); }
  draw::ShortcutState& Keys() { return Screen().Keys(); }
  tk::Rect Size(const char* name) { return At(name).Geometry(); }
};

TEST_F(ShortcutKeysTest, CtrlEnterStartsAndStopsADrawWhileEveryOtherKeyWaitsForTheRunToEnd) {
  StartWith(Numbered(5));
  FillInputs();
  backend_.Focus(At("组合框_奖项等级"));
  Key("组合框_奖项等级", tk::kKeyEnter, false, true);
  ASSERT_EQ(Screen().Draw().drawInProgress, 1);
  ASSERT_TRUE(At(kSlider).HasFocus());

  const int position = Slider().Position();
  Key(kSlider, kF2);  // a data window would wait for a step nobody scripted
  Key(kSlider, kF5);
  Key(kSlider, kLeft);
  Key(kSlider, tk::kKeyTab, false, true);
  EXPECT_EQ(Keys().roundGridEnlarged, 0);
  EXPECT_EQ(Slider().Position(), position);
  EXPECT_EQ(program_->State().ui.OpenWindows().size(), 1u);

  Advance(2);
  Key(kSlider, tk::kKeyEnter, false, true);
  EXPECT_EQ(Screen().Draw().drawInProgress, 0);
  EXPECT_EQ(CountWhere("是否中奖=1"), 1);
  EXPECT_EQ(Screen().RoundGrid().RowCount(), 2);
}

TEST_F(ShortcutKeysTest, F2OpensTheDataWindowModallyAndTheKeyboardComesBackAfterwards) {
  StartWith(Numbered(2));
  ASSERT_TRUE(At("组合框_奖项等级").HasFocus());
  ASSERT_EQ(Keys().levelComboHasFocus, 1);
  // Shows that the step below really ran. Without it the test could pass with no data window
  // opened, as the checks inside would simply be skipped.
  bool opened = false;
  // F2 does not return until the data window is closed, so the checks on that window are queued
  // before the key is pressed. The Escape at the end of the step closes it.
  backend_.WhenModal([&] {
    tk::Window* data = program_->State().ui.WindowByCaption("各项基础数据预设及管理");
    ASSERT_NE(data, nullptr);
    opened = data->IsModal() && data->Owner() == &Screen().GetWindow();
    // The combo box has lost the focus to the data window, so its flag must be down. It comes up
    // again when the focus returns.
    EXPECT_EQ(Keys().levelComboHasFocus, 0);
    backend_.PressKey(*data->Find("选择夹1"), tk::kKeyEscape);
  });
  Key("组合框_奖项等级", kF2);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(At("组合框_奖项等级").HasFocus());
  EXPECT_EQ(Keys().levelComboHasFocus, 1);
}

// F1 opens its help window without an owner; with the help window from the start still open,
// Esc on it gives the keyboard back to the draw screen, whose key opened it.
TEST_F(ShortcutKeysTest, AfterF1AndEscTheDrawScreenHasTheKeyboardWhileTheHelpFromTheStartIsOpen) {
  std::ofstream(directory_ / "ztsz.qvd", std::ios::binary)
      << platform::Utf8ToGbk("[程序启动后设置]\r\n是否快捷键说明=真\r\n");
  StartWith(Numbered(3));
  tk::Ui& ui = program_->State().ui;
  ASSERT_EQ(ui.OpenWindows().size(), 2u) << "the help window from the start";
  FillInputs();
  backend_.Focus(At(kSlider));
  bool opened = false;
  backend_.WhenModal([&] {
    tk::Window* byKey = ui.OpenWindows().back();
    opened = byKey->IsModal() && byKey->Caption() == "快捷键说明";
    ASSERT_NE(ui.Focused(), nullptr);
    EXPECT_EQ(&ui.Focused()->OwnerWindow(), byKey);
    backend_.PressKey(*ui.Focused(), tk::kKeyEscape);
  });
  Key(kSlider, 0x70);
  EXPECT_TRUE(opened);
  EXPECT_EQ(ui.OpenWindows().size(), 2u);
  EXPECT_TRUE(At(kSlider).HasFocus());

  Key(kSlider, tk::kKeyEnter, false, true);
  Advance(2);
  Key(kSlider, tk::kKeyEnter, false, true);
  EXPECT_EQ(CountWhere("是否中奖=1"), 1);
}

TEST_F(ShortcutKeysTest, AKeyMatchesOnlyWithExactlyItsModifiers) {
  StartWith(Numbered(2));
  FillInputs();
  backend_.Focus(At(kSlider));
  // Well inside the range, so a wrongly accepted arrow key would show in either direction.
  Slider().SetPosition(3000);
  // Each row is a shortcut key with a modifier too many, the wrong one or none where one is
  // needed, such as Enter without Ctrl or F2 with Alt.
  const struct {
    int key;
    bool shift, ctrl, alt;
  } ignored[] = {{tk::kKeyEnter, true, true, false}, {tk::kKeyEnter, false, false, false},
                 {tk::kKeyEnter, false, true, true}, {kF2, false, false, true},
                 {kF2, false, true, false},          {kF5, true, false, false},
                 {kLeft, false, true, false},        {kDown, true, false, false},
                 {tk::kKeyTab, true, true, false},   {tk::kKeyTab, false, false, false}};
  for (const auto& k : ignored) {
    Key(kSlider, k.key, k.shift, k.ctrl, k.alt);
    EXPECT_EQ(Screen().Draw().drawInProgress, 0) << k.key;
    EXPECT_EQ(Keys().roundGridEnlarged, 0) << k.key;
    EXPECT_EQ(Slider().Position(), 3000) << k.key;
    // The next guest would empty the level, so the text still being there shows that neither Tab
    // row was taken for Ctrl+Tab.
    EXPECT_EQ(At("组合框_奖项等级").Text(), "一等奖") << k.key;
  }
}

TEST_F(ShortcutKeysTest, ArrowKeysMoveTheSliderByAHundredOnlyWhileNoInputOrGridHasTheFocus) {
  // A step is 100 and stops at the ends: 50 - 100 becomes 0 and 6950 + 100 becomes 7000. The radio
  // buttons, the interval box and its button have no focus flag, so the slider moves from there
  // too. The three combo boxes, the count box and the two grids keep the arrows for themselves.
  const struct {
    const char* focus;
    int key;
    int from;
    int to;
  } cases[] = {
      {kSlider, kLeft, 3000, 2900},
      {kSlider, kUp, 3000, 2900},
      {kSlider, kRight, 3000, 3100},
      {kSlider, kDown, 3000, 3100},
      {kSlider, kLeft, 0, 0},
      {kSlider, kUp, 50, 0},
      {kSlider, kRight, 7000, 7000},
      {kSlider, kRight, 6950, 7000},
      {"单选框_奖品", kDown, 3000, 3100},
      {"单选框_现金", kDown, 3000, 3100},
      {"按钮_连续抽奖时间间隔设置", kUp, 3000, 2900},
      {"编辑框_连续抽奖时间间隔设置", kRight, 3000, 3100},
      {"组合框_抽奖嘉宾", kDown, 3000, 3000},
      {"组合框_奖项等级", kUp, 3000, 3000},
      {"组合框_所中奖品奖金", kLeft, 3000, 3000},
      {"编辑框_抽奖人数", kUp, 3000, 3000},
      {"高级表格_中奖人员临时表", kDown, 3000, 3000},
      {"高级表格_所有中奖人员信息表格", kRight, 3000, 3000},
  };
  StartWith(Numbered(2));
  for (const auto& c : cases) {
    // The focus comes first because it sets the flags that the arrow keys are checked against.
    backend_.Focus(At(c.focus));
    Slider().SetPosition(c.from);
    Key(c.focus, c.key);
    EXPECT_EQ(Slider().Position(), c.to) << c.focus << " " << c.key << " from " << c.from;
    // Moving by key must have the same effects as moving by hand: from 3000 to 2900 the box and
    // the stored value become 8000 - 2900 = 5100 and the pause 2550. Rows without a move are not
    // compared.
    if (c.to != c.from) {
      const std::string interval = std::to_string(8000 - c.to);
      EXPECT_EQ(At("编辑框_连续抽奖时间间隔设置").Text(), interval) << c.focus;
      EXPECT_EQ(program_->State().settings.ReadSetting("连续抽奖时间间隔设置", "时间"), interval);
      EXPECT_EQ(Screen().Draw().drawPause, (8000 - c.to) / 2);
    }
  }
}

TEST_F(ShortcutKeysTest, F5EnlargesTheRoundListOverTheWinnersPanelAndRestoresTheSavedSizes) {
  StartWith(Numbered(2));
  const draw::SavedSizes saved = Screen().Saved();
  const tk::Rect round = Size("外形框_中奖人员临时表");
  const tk::Rect roundGrid = Size("高级表格_中奖人员临时表");
  const tk::Rect winners = Size("外形框_所有中奖人员信息外形框");
  ASSERT_EQ(round.height, saved.roundPanelHeight);

  backend_.Focus(At(kSlider));
  Key(kSlider, kF5);
  EXPECT_EQ(Keys().roundGridEnlarged, 1);
  EXPECT_EQ(Size("外形框_所有中奖人员信息外形框").width, saved.winnersPanelWidth - round.width);
  EXPECT_EQ(Size("高级表格_所有中奖人员信息表格").width, saved.winnersGridWidth - round.width);
  EXPECT_EQ(Size("外形框_中奖人员临时表").height, round.height + winners.height - 1);
  EXPECT_EQ(Size("高级表格_中奖人员临时表").height, roundGrid.height + winners.height);
  EXPECT_EQ(Size("外形框_中奖人员临时表").left, round.left);
  // The narrowed winners panel ends at the round panel's left edge.
  EXPECT_EQ(winners.left + Size("外形框_所有中奖人员信息外形框").width, round.left);

  Key(kSlider, kF5);
  EXPECT_EQ(Keys().roundGridEnlarged, 0);
  EXPECT_EQ(Size("外形框_所有中奖人员信息外形框").width, saved.winnersPanelWidth);
  EXPECT_EQ(Size("高级表格_所有中奖人员信息表格").width, saved.winnersGridWidth);
  EXPECT_EQ(Size("外形框_中奖人员临时表").height, saved.roundPanelHeight);
  EXPECT_EQ(Size("高级表格_中奖人员临时表").height, saved.roundGridHeight);
}

TEST_F(ShortcutKeysTest, CtrlTabCallsTheNextGuestAsTheButtonDoes) {
  StartWith(Numbered(2));
  FillInputs();
  // Set by hand, so the 0 below shows that the next guest was called without a draw being needed.
  // The guest box has the focus here: its flag holds back the arrow keys but not Ctrl+Tab.
  At("透明标签_本次抽奖累计人数").SetText("3");
  Key("组合框_抽奖嘉宾", tk::kKeyTab, false, true);
  EXPECT_EQ(At("透明标签_本次抽奖累计人数").Text(), "0");
  EXPECT_EQ(At("组合框_抽奖嘉宾").Text(), "");
  EXPECT_EQ(At("透明标签_跑马标签").Text(), "****");
}

TEST_F(ShortcutKeysTest, TheScreenAndEveryVisibleControlThatTakesKeysForwardThemButNotTheHidden) {
  StartWith(Numbered(2));
  // With the control that holds the keyboard disabled no control holds it, and the screen
  // itself takes the keys.
  At("组合框_奖项等级").SetEnabled(false);
  backend_.PressKey(Screen().GetWindow(), kF5);
  EXPECT_EQ(Keys().roundGridEnlarged, 1) << "the screen itself";
  At("组合框_奖项等级").SetEnabled(true);
  const char* forwarding[] = {"组合框_奖项等级",
                              "单选框_奖品",
                              "单选框_现金",
                              "组合框_所中奖品奖金",
                              "组合框_抽奖嘉宾",
                              "编辑框_抽奖人数",
                              "高级表格_中奖人员临时表",
                              "高级表格_所有中奖人员信息表格",
                              kSlider,
                              "编辑框_连续抽奖时间间隔设置",
                              "按钮_连续抽奖时间间隔设置"};
  int expected = 1;
  for (const char* name : forwarding) {
    backend_.Focus(At(name));
    Key(name, kF5);
    expected = 1 - expected;
    EXPECT_EQ(Keys().roundGridEnlarged, expected) << name;
  }
  EXPECT_FALSE(At("按钮_调试输出").onKeyDown);
  EXPECT_FALSE(At("按钮_显示抽奖人员信息表").onKeyDown);
}

TEST_F(ShortcutKeysTest, EachFocusFlagFollowsItsControlOnly) {
  StartWith(Numbered(2));
  // Pairs each control with its flag through a pointer to member, so one loop can check them all.
  const struct {
    const char* control;
    int draw::ShortcutState::*flag;
  } flags[] = {
      {"高级表格_中奖人员临时表", &draw::ShortcutState::roundGridHasFocus},
      {"编辑框_抽奖人数", &draw::ShortcutState::drawCountHasFocus},
      {"高级表格_所有中奖人员信息表格", &draw::ShortcutState::winnersGridHasFocus},
      {"组合框_奖项等级", &draw::ShortcutState::levelComboHasFocus},
      {"组合框_所中奖品奖金", &draw::ShortcutState::awardComboHasFocus},
      {"组合框_抽奖嘉宾", &draw::ShortcutState::guestComboHasFocus},
  };
  // Adds up the six flags. A sum of 1 after each change of focus shows that the flag of the
  // control before has been taken down as well.
  const auto setFlags = [&] {
    int set = 0;
    for (const auto& f : flags) set += Keys().*f.flag;
    return set;
  };
  for (const auto& f : flags) {
    backend_.Focus(At(f.control));
    EXPECT_EQ(Keys().*f.flag, 1) << f.control;
    EXPECT_EQ(setFlags(), 1) << f.control;
  }
  // A radio button has no flag of its own, so the last one falls and none takes its place.
  backend_.Focus(At("单选框_奖品"));
  EXPECT_EQ(setFlags(), 0);
}

}  // namespace
