/*
 * Places the draw screen's controls in proportion to the window and sets the round list's colours
 * and the stacking of the large labels. A resize first stretches the background, then lays out the
 * centre labels, the titles and the panels, and finally records four sizes for the key that
 * enlarges the round list. The panels are placed in a chain, each reading positions set by earlier
 * steps, so the order of those steps matters.
 */
#include "draw/screen_layout.h"

#include "draw/draw_screen.h"
#include "toolkit/choice_controls.h"
#include "toolkit/data_grid.h"

namespace draw {

namespace {

// Every formula is computed in double precision from left to right and truncated toward zero.
int Truncate(double value) { return static_cast<int>(value); }

// Doubles keep the fractions of a formula until its single truncation at the end.
struct Size {
  double w;
  double h;
};

Size WindowSize(DrawScreen& screen) {
  const tk::Rect& outer = screen.GetWindow().Geometry();
  return {static_cast<double>(outer.width), static_cast<double>(outer.height)};
}

tk::Control& C(DrawScreen& screen, const char* name) { return screen.Control(name); }

}  // namespace

void OnDrawScreenResized(DrawScreen& screen) {
  const Size s = WindowSize(screen);
  tk::Control& background = C(screen, "动画框_底图");
  background.SetTop(0);
  background.SetLeft(0);
  background.SetHeight(Truncate(s.h - 8));
  background.SetWidth(Truncate(s.w));
  LayoutCentreLabels(screen);
  LayoutTitles(screen);
  LayoutPanels(screen);
  // Read after LayoutPanels, which has just set the panel sizes; taken earlier, they would belong
  // to the previous window size.
  SavedSizes& saved = screen.Saved();
  saved.winnersPanelWidth = C(screen, "外形框_所有中奖人员信息外形框").Geometry().width;
  saved.winnersGridWidth = C(screen, "高级表格_所有中奖人员信息表格").Geometry().width;
  saved.roundPanelHeight = C(screen, "外形框_中奖人员临时表").Geometry().height;
  saved.roundGridHeight = C(screen, "高级表格_中奖人员临时表").Geometry().height;
}

void LayoutCentreLabels(DrawScreen& screen) {
  const Size s = WindowSize(screen);
  tk::Control& name = C(screen, "透明标签_部门姓名");
  // The factors are fractions of the window: at a width of 933, 933 * 2150 / 3620 is 554.13, so
  // the label becomes 554 wide.
  name.SetWidth(Truncate(s.w * 2150 / 3620));
  name.SetLeft(Truncate(s.w * 730 / 3620));
  name.SetTop(Truncate(s.h * 91 / 272));
  tk::Control& marquee = C(screen, "透明标签_跑马标签");
  // The fixed 80 is taken off after scaling and half of it is added to the left edge, which keeps
  // the marquee centred in its share. A width of 933 gives 347 wide at left 292.
  marquee.SetWidth(Truncate(s.w * 1660 / 3620 - 80));
  marquee.SetLeft(Truncate(s.w * 980 / 3620 + 40));
  marquee.SetTop(Truncate(s.h * 105 / 272));
}

void LayoutTitles(DrawScreen& screen) {
  const Size s = WindowSize(screen);
  // The two titles differ in their top factor alone: at a height of 625 they start at 27 and 85.
  for (const auto& [name, top] :
       {std::pair{"透明标签_标题1", 12.0}, std::pair{"透明标签_标题2", 37.0}}) {
    tk::Control& title = C(screen, name);
    title.SetTop(Truncate(s.h * top / 272));
    title.SetLeft(Truncate(s.w * 28 / 362));
    title.SetWidth(Truncate(s.w * 306 / 362));
  }
}

void LayoutPanels(DrawScreen& screen) {
  const Size s = WindowSize(screen);
  // Looks the geometry up afresh at each use, so a formula sees what the steps before it have set.
  const auto g = [&](const char* name) -> const tk::Rect& { return C(screen, name).Geometry(); };
  tk::Control& buttons = C(screen, "外形框_控制按钮");
  tk::Control& statistics = C(screen, "外形框_抽奖信息显示");
  tk::Control& roundList = C(screen, "外形框_中奖人员临时表");
  tk::Control& inputs = C(screen, "外形框_抽奖信息录入");
  tk::Control& winners = C(screen, "外形框_所有中奖人员信息外形框");
  tk::Control& winnersPicture = C(screen, "图片框_所有中奖人员信息表");
  tk::Control& winnersGrid = C(screen, "高级表格_所有中奖人员信息表格");
  tk::Control& counter = C(screen, "外形框_本次抽奖累计");
  tk::Control& interval = C(screen, "外形框_多抽间隔时间");

  buttons.SetTop(Truncate(s.h * 177 / 272 - 4));
  buttons.SetLeft(Truncate((s.w - g("外形框_控制按钮").width) / 2));
  statistics.SetHeight(172);
  C(screen, "图片框_抽奖信息显示").SetGeometry({-6, -2, 276, 176});
  // Lines up the bottom edges of the statistics and button panels. The height of 172 must be set
  // first: buttons at top 402 with a height of 60 would end at 462 and put the statistics at 290.
  statistics.SetTop(g("外形框_控制按钮").top + g("外形框_控制按钮").height -
                    g("外形框_抽奖信息显示").height);
  statistics.SetLeft(Truncate(s.w * 6 / 362));
  statistics.SetWidth(g("外形框_抽奖信息录入").width);
  roundList.SetTop(g("外形框_抽奖信息显示").top);
  roundList.SetLeft(Truncate(s.w - g("外形框_中奖人员临时表").width - 25));
  roundList.SetWidth(g("外形框_抽奖信息显示").width);
  roundList.SetHeight(172);
  C(screen, "图片框_中奖人员临时表").SetGeometry({-5, -2, 276, 176});
  inputs.SetTop(g("外形框_抽奖信息显示").top + g("外形框_抽奖信息显示").height + 5);
  inputs.SetLeft(Truncate(s.w * 6 / 362));
  inputs.SetWidth(263);
  // The height depends on the top set above; a top of 467 in a window 625 high leaves 123.
  inputs.SetHeight(Truncate(s.h - g("外形框_抽奖信息录入").top - 35));
  C(screen, "图片框_抽奖信息录入").SetGeometry({-6, 0, 276, g("外形框_抽奖信息录入").height});
  winners.SetTop(g("外形框_抽奖信息录入").top);
  winners.SetHeight(g("外形框_抽奖信息录入").height);
  winners.SetLeft(g("外形框_抽奖信息录入").left + g("外形框_抽奖信息录入").width + 10);
  // Fills the space to the right of the inputs up to a margin of 25. At a window width of 933 the
  // inputs start at 15 and are 263 wide, so this panel starts at 288 and gets 620.
  winners.SetWidth(Truncate(s.w - g("外形框_所有中奖人员信息外形框").left - 25));
  winnersPicture.SetLeft(-15);
  winnersPicture.SetWidth(g("外形框_所有中奖人员信息外形框").width + 30);
  winnersPicture.SetHeight(g("外形框_所有中奖人员信息外形框").height);
  tk::Control& winnersText = C(screen, "图片框_所有中奖人员信息外形框_文字");
  winnersText.SetLeft(25);
  winnersText.SetTop(5);
  winnersGrid.SetTop(2);
  winnersGrid.SetLeft(43);
  winnersGrid.SetWidth(g("外形框_所有中奖人员信息外形框").width - 45);
  winnersGrid.SetHeight(g("外形框_所有中奖人员信息外形框").height - 8);
  counter.SetTop(Truncate(s.h * 305 / 768));
  counter.SetLeft(g("外形框_中奖人员临时表").left + 33);
  counter.SetWidth(181);
  // The interval panel sits directly on top of the round list, with their right edges in line, so
  // it must come after the list is placed.
  interval.SetTop(g("外形框_中奖人员临时表").top - g("外形框_多抽间隔时间").height);
  interval.SetLeft(g("外形框_中奖人员临时表").left + g("外形框_中奖人员临时表").width -
                   g("外形框_多抽间隔时间").width);
}

void ApplyRoundGridColours(DrawScreen& screen, const RoundGridScheme& scheme) {
  tk::DataGrid& grid = screen.RoundGrid();
  grid.SetColours({scheme.gridLines, scheme.cellBack, scheme.cellText, scheme.headerText,
                   scheme.headerBack, scheme.selectionBack, scheme.selectionText});
  // Kept on the screen as well, so the colour can be read back later through
  // RoundGridSchemeColour().
  screen.SetRoundGridSchemeColour(scheme.headerCells);
  grid.SetBlockColour({0, 1, 0, 4}, scheme.headerCells);
}

void RaiseOverlayLabels(DrawScreen& screen) {
  tk::Window& window = screen.GetWindow();
  // The picture covers the window area, so it goes to the back; of the labels, the marquee is
  // raised last and lies in front where they overlap.
  window.LowerToBottom(C(screen, "动画框_底图"));
  window.RaiseToTop(C(screen, "透明标签_标题1"));
  window.RaiseToTop(C(screen, "透明标签_部门姓名"));
  window.RaiseToTop(C(screen, "透明标签_跑马标签"));
}

void OnBackgroundPictureMouseUp(DrawScreen& screen) {
  // The slider forwards shortcut keys but has no focus flag, so a click on the background frees
  // the arrow keys from a grid or list that was holding them.
  C(screen, "滑块条_连续抽奖时间间隔设置").SetFocus();
}

}  // namespace draw
