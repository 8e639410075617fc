// The draw screen's proportional layout against worked figures, the saved sizes, the round
// list's colour scheme, the stacking of the large labels and the background click.
#include "draw/screen_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "draw/draw_screen.h"
#include "support/screen_fixture.h"
#include "toolkit/choice_controls.h"

namespace {

// A layout pass reads some widths that the pass before it left behind, so the figures depend on
// how many passes have run. Resize runs one pass and each direct call runs another, and the tests
// count them on purpose: the figures are stable from the third pass on.
class ScreenLayoutTest : public testing_support::ScreenFixture {
 protected:
  // Sets the outer size, which runs the layout once through the size-changed event.
  void Resize(int w, int h) { screen_.GetWindow().SetGeometry({0, 0, w, h}); }
  tk::Rect Where(const char* name) { return screen_.Control(name).Geometry(); }
};

TEST_F(ScreenLayoutTest, AtTenTwentyFourBySevenSixtyEightTheThirdPassGivesTheWorkedFigures) {
  Resize(1024, 768);
  // Together with the pass inside Resize, these two calls make three.
  draw::OnDrawScreenResized(screen_);
  draw::OnDrawScreenResized(screen_);
  // The panels share a right margin of 25: 736 + 263, 289 + 710 and 957 + 42 all end at 999 = 1024
  // - 25. The upper panels end at 396 + 172 = 568, five above the lower ones at 573. Pictures and
  // grids are placed relative to their panel, which is why some of their offsets are negative.
  const struct {
    const char* name;
    tk::Rect expected;
  } rows[] = {
      {"动画框_底图", {0, 0, 1024, 760}},
      {"透明标签_标题1", {79, 33, 865, 84}},
      {"透明标签_标题2", {79, 104, 865, 84}},
      {"透明标签_部门姓名", {206, 256, 608, 69}},
      {"透明标签_跑马标签", {317, 296, 389, 88}},
      {"外形框_控制按钮", {289, 495, 446, 73}},
      {"外形框_抽奖信息显示", {16, 396, 263, 172}},
      {"外形框_中奖人员临时表", {736, 396, 263, 172}},
      {"外形框_抽奖信息录入", {16, 573, 263, 160}},
      {"图片框_抽奖信息录入", {-6, 0, 276, 160}},
      {"外形框_所有中奖人员信息外形框", {289, 573, 710, 160}},
      {"图片框_所有中奖人员信息表", {-15, 0, 740, 160}},
      {"高级表格_所有中奖人员信息表格", {43, 2, 665, 152}},
      {"外形框_本次抽奖累计", {769, 305, 181, 38}},
      {"外形框_多抽间隔时间", {957, 262, 42, 134}},
      {"图片框_抽奖信息显示", {-6, -2, 276, 176}},
      {"图片框_中奖人员临时表", {-5, -2, 276, 176}},
      {"图片框_所有中奖人员信息外形框_文字", {25, 5, 25, 138}},
      {"高级表格_中奖人员临时表", {2, 42, 261, 126}},
  };
  for (const auto& row : rows) {
    const tk::Rect got = Where(row.name);
    EXPECT_EQ(got, row.expected) << row.name << ": " << got.left << ", " << got.top << ", "
                                 << got.width << ", " << got.height;
  }
  // The layout also records these four sizes, equal to the figures above. They are what F5 goes
  // back to after enlarging the round list.
  const draw::SavedSizes& saved = screen_.Saved();
  EXPECT_EQ(saved.winnersPanelWidth, 710);
  EXPECT_EQ(saved.winnersGridWidth, 665);
  EXPECT_EQ(saved.roundPanelHeight, 172);
  EXPECT_EQ(saved.roundGridHeight, 126);
}

TEST_F(ScreenLayoutTest, TheFirstPassesReadWidthsSetLaterAndSettleOnTheThird) {
  screen_.GetWindow().SetGeometry({0, 0, 1024, 768});  // first pass
  EXPECT_EQ(Where("外形框_抽奖信息显示").width, 266);
  // The left edge is worked out from a width that this same pass replaces later. That width is 276
  // before the first pass, 266 after it and 263 after the second, so the edge moves from 723 to
  // 733 and then to 736.
  EXPECT_EQ(Where("外形框_中奖人员临时表").left, 1024 - 276 - 25);
  draw::LayoutPanels(screen_);  // second pass
  EXPECT_EQ(Where("外形框_抽奖信息显示").width, 263);
  EXPECT_EQ(Where("外形框_中奖人员临时表").left, 1024 - 266 - 25);
  draw::LayoutPanels(screen_);
  const tk::Rect third = Where("外形框_中奖人员临时表");
  // A fourth pass must change nothing. Position and width now agree, so the panel ends exactly 25
  // short of the window's width.
  draw::LayoutPanels(screen_);
  EXPECT_EQ(Where("外形框_中奖人员临时表"), third);
  EXPECT_EQ(third.left + third.width, 1024 - 25);
}

TEST_F(ScreenLayoutTest, TheDesignSizeGivesItsOwnFigures) {
  Resize(933, 625);
  draw::OnDrawScreenResized(screen_);
  draw::OnDrawScreenResized(screen_);
  // The height of 69 is the same as at 1024 by 768, while the width falls from 608 to 554: this
  // label scales in width only.
  EXPECT_EQ(Where("透明标签_部门姓名"), (tk::Rect{188, 209, 554, 69}));
  EXPECT_EQ(Where("外形框_抽奖信息录入").height, 110);
  EXPECT_EQ(Where("外形框_所有中奖人员信息外形框").height, 110);
}

TEST_F(ScreenLayoutTest, TheRoundListSchemeColoursTheGridAndTheHeaderCells) {
  // Each field has a different number, so two colours exchanged on their way to the grid would
  // show up.
  const draw::RoundGridScheme scheme{1, 2, 3, 4, 5, 6, 7, 0x123456};
  draw::ApplyRoundGridColours(screen_, scheme);
  const tk::GridColours& c = screen_.RoundGrid().Colours();
  EXPECT_EQ((std::array{c.gridLines, c.cellBack, c.cellText, c.headerText, c.headerBack,
                        c.selectionBack, c.selectionText}),
            (std::array<tk::Colour, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(screen_.RoundGridSchemeColour(), 0x123456u);
  auto& grid = screen_.RoundGrid();
  // Gives the grid columns up to 4 before their cells are asked for. The scheme colour covers the
  // heading cells from column 1 on; column 0 and the data rows keep the default.
  grid.SetColumnCount(5);
  EXPECT_EQ(grid.ColourAt(0, 1), 0x123456u);
  EXPECT_EQ(grid.ColourAt(0, 4), 0x123456u);
  EXPECT_EQ(grid.ColourAt(0, 0), tk::kDefaultColour);
  EXPECT_EQ(grid.ColourAt(1, 1), tk::kDefaultColour);
}

TEST_F(ScreenLayoutTest, RaisingTheOverlayLabelsLeavesTheSecondTitleWhereItIs) {
  tk::Window& window = screen_.GetWindow();
  // The four controls that may change their place in the stack. For all others only the order
  // among themselves is compared.
  const std::set<std::string> moved{"动画框_底图", "透明标签_标题1", "透明标签_部门姓名",
                                    "透明标签_跑马标签"};
  const auto order = [&](bool movedOnes) {
    std::vector<std::string> names;
    for (const auto& control : window.Controls()) {
      // A set counts a name as 0 or 1, so comparing with 1 picks the controls named above and
      // comparing with 0 picks the rest.
      if (moved.count(control->Name()) == (movedOnes ? 1u : 0u)) names.push_back(control->Name());
    }
    return names;
  };
  // Puts the background in front of everything first, so the call under test has to send it back
  // down. The control list runs from the bottom to the top, so the background must end up first
  // and the three labels last.
  window.RaiseToTop(screen_.Control("动画框_底图"));
  const auto othersBefore = order(false);
  draw::RaiseOverlayLabels(screen_);
  EXPECT_EQ(order(false), othersBefore);  // 透明标签_标题2 among them, in its place
  EXPECT_EQ(window.Controls().front()->Name(), "动画框_底图");
  const auto& controls = window.Controls();
  const std::vector<std::string> top{controls[controls.size() - 3]->Name(),
                                     controls[controls.size() - 2]->Name(),
                                     controls.back()->Name()};
  EXPECT_EQ(top,
            (std::vector<std::string>{"透明标签_标题1", "透明标签_部门姓名", "透明标签_跑马标签"}));
}

TEST_F(ScreenLayoutTest, ALeftClickOnTheBackgroundHandsTheFocusToTheIntervalSlider) {
  screen_.GetWindow().Show();
  At("组合框_奖项等级").SetFocus();
  screen_.Control("动画框_底图").UserMouseUp({10, 10, false});
  EXPECT_TRUE(At("组合框_奖项等级").HasFocus()) << "the right button leaves the focus";
  screen_.Control("动画框_底图").UserMouseUp({10, 10, true});
  EXPECT_TRUE(screen_.Control("滑块条_连续抽奖时间间隔设置").HasFocus());
}

}  // namespace
