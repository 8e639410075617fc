// The two winner lists under Wine: whatever row of the winners list the operator has clicked,
// every new winner of a run shows on top of both lists, in the program and on the screen.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "data/shared_data_access.h"
#include "e2e/draw_screen_session.h"
#include "e2e/driver.h"
#include "platform/text.h"

namespace {

constexpr char kRoundGrid[] = "高级表格_中奖人员临时表";
constexpr char kWinnersGrid[] = "高级表格_所有中奖人员信息表格";
constexpr char kLevel[] = "组合框_奖项等级";
constexpr char kCount[] = "编辑框_抽奖人数";
// The winners list keeps the grid's own colours; the lucky number is its first shown column.
constexpr COLORREF kSelectionColour = RGB(192, 192, 192);
constexpr int kLuckyColumnWidth = 70;

class WinnerListsSession : public e2e::DrawScreenSession {
 public:
  std::string Ask(const std::string& question) { return program_.Ask(screen_, question); }
  std::string Ask(const char* verb, const char* name) {
    return Ask(std::string(verb) + "\t" + name);
  }
  // The first of two numbers of an answer ("first<TAB>count", "row<TAB>column").
  static int First(const std::string& answer) {
    std::istringstream fields(answer);
    int first = -1;
    fields >> first;
    return first;
  }
  int Rows(const char* grid) { return std::stoi(Ask("rows", grid)); }
  std::string Cell(const char* grid, int row, int column) {
    return Ask("cell\t" + std::string(grid) + "\t" + std::to_string(row) + "\t" +
               std::to_string(column));
  }
  // Whether the screen shows a selected row in the winners list: a run of its selection
  // colour taller than the one-pixel grid lines of the same colour, down a line of its client
  // area at the right end of the lucky-number column, where no text reaches.
  bool ShowsSelectedWinner() {
    HWND grid = program_.Find(screen_, kWinnersGrid);
    RECT client{};
    GetClientRect(grid, &client);
    HDC screen = GetDC(nullptr);
    int run = 0;
    for (int y = 0; y < client.bottom && run < 4; ++y) {
      POINT at{kLuckyColumnWidth - 8, y};
      ClientToScreen(grid, &at);
      run = GetPixel(screen, at.x, at.y) == kSelectionColour ? run + 1 : 0;
    }
    ReleaseDC(nullptr, screen);
    return run >= 4;
  }
};

// Marks the first participants of the new database as winners, one second apart, so that the
// winners list starts with more rows than it can show.
bool MarkWinners(const std::wstring& directory, int count) {
  data::SharedDataAccess db;
  if (!db.OpenDatabase(platform::Narrow(directory) + "\\抽奖数据.mdb", "")) return false;
  for (int order = 1; order <= count; ++order) {
    const std::string time = "2020-12-31 19:" + std::to_string(10 + order) + ":00";
    if (!db.Execute("update 抽奖人员信息表 set 是否中奖=true, 中奖时间=? where 记录顺序=?",
                    {time, std::to_string(order)})) {
      return false;
    }
  }
  return true;
}

TEST(WinnerListsE2e, EveryWinnerOfARunShowsOnTopOfBothListsWhileALowerRowIsSelected) {
  WinnerListsSession s;
  constexpr int kEarlierWinners = 30;
  ASSERT_TRUE(s.program_.MakeDatabase("pw", "星光电子", "2026年会", 60));
  ASSERT_TRUE(MarkWinners(s.program_.Directory(), kEarlierWinners));
  s.program_.Start();
  s.screen_ = s.program_.LogIn("pw", e2e::DrawScreenSession::kCaption);
  ASSERT_NE(s.screen_, nullptr);
  ASSERT_EQ(s.program_.WaitForAnswer(s.screen_, std::string("rows\t") + kWinnersGrid,
                                     std::to_string(kEarlierWinners + 1)),
            std::to_string(kEarlierWinners + 1));
  const std::string view = s.Ask("view", kWinnersGrid);
  std::istringstream viewFields(view);
  int first = 0, shown = 0;
  viewFields >> first >> shown;
  ASSERT_EQ(first, 1) << view;
  ASSERT_LT(shown, kEarlierWinners) << "the list must hold more winners than it shows";

  // A real click on the lowest row the list shows.
  HWND winnersGrid = s.program_.Find(s.screen_, kWinnersGrid);
  RECT client{};
  GetClientRect(winnersGrid, &client);
  s.program_.ClickAt(winnersGrid, 30, client.bottom - 4);
  int selectedRow = -1;
  ASSERT_TRUE(s.Eventually([&] {
    selectedRow = WinnerListsSession::First(s.Ask("cursor", kWinnersGrid));
    return selectedRow > 1;
  })) << "the click selected no row";
  const std::string selected = s.Cell(kWinnersGrid, selectedRow, 2);
  const int lastInView = [&] {
    std::istringstream fields(s.Ask("view", kWinnersGrid));
    int top = 0, count = 0;
    fields >> top >> count;
    return top + count - 1;
  }();
  ASSERT_GE(selectedRow + 5, lastInView) << "the selected row is too high to be pushed out";
  ASSERT_TRUE(s.Eventually([&] { return s.ShowsSelectedWinner(); }))
      << "the screen shows no selected row";

  s.FillRoundInputs();
  // Five winners, typed into the count box: the "5" goes before the "1", which then goes,
  // so the box never holds an empty text.
  HWND count = s.program_.Find(s.screen_, kCount);
  RECT countBox{};
  GetClientRect(count, &countBox);
  s.program_.ClickAt(count, countBox.right / 2, countBox.bottom / 2);
  ASSERT_TRUE(s.Eventually([&] { return s.Ask("focus") == kCount; }));
  s.program_.PressRealKey(VK_END);
  s.program_.PressRealKey('5');
  s.program_.PressRealKey(VK_HOME);
  s.program_.PressRealKey(VK_DELETE);
  ASSERT_EQ(s.program_.WaitForAnswer(s.screen_, std::string("text\t") + kCount, "5"), "5");

  std::set<std::string> listed;
  for (int row = 1; row <= kEarlierWinners; ++row) listed.insert(s.Cell(kWinnersGrid, row, 2));

  e2e::ProgramUnderTest::PressRealKeys({VK_CONTROL, VK_RETURN});
  ASSERT_TRUE(s.Eventually([&] { return !s.Enabled(kLevel); })) << "no draw started";
  std::set<std::string> cycled;
  ASSERT_TRUE(s.Eventually([&] {
    cycled.insert(s.Ask("text", "透明标签_跑马标签"));
    return cycled.size() >= 4;
  })) << "the marquee did not cycle";
  e2e::ProgramUnderTest::PressRealKeys({VK_CONTROL, VK_RETURN});

  // Each check follows a new winner; should two come between checks, the next check sees
  // the later one.
  for (int checked = 1; checked < 6;) {
    int rows = checked;
    ASSERT_TRUE(s.Eventually([&] { return (rows = s.Rows(kRoundGrid)) > checked; }))
        << "the run stopped early";
    checked = rows;
    SCOPED_TRACE("after winner " + std::to_string(rows - 1));
    for (const char* grid : {kRoundGrid, kWinnersGrid}) {
      EXPECT_EQ(WinnerListsSession::First(s.Ask("view", grid)), 1)
          << grid << ": row 1 out of sight";
    }
    // Row 1 of both lists is the same winner, one not listed before.
    const std::string newest = s.Cell(kRoundGrid, 1, 2);
    EXPECT_EQ(s.Cell(kWinnersGrid, 1, 2), newest);
    EXPECT_TRUE(listed.insert(newest).second) << newest << " was listed already";
    const int cursor = WinnerListsSession::First(s.Ask("cursor", kWinnersGrid));
    EXPECT_EQ(s.Cell(kWinnersGrid, cursor, 2), selected) << "the selection moved";
    // Shown from row 1, the list has pushed the selected row below the rows in view and the
    // one cut off under them.
    if (cursor > lastInView + 1) {
      EXPECT_TRUE(s.Eventually([&] { return !s.ShowsSelectedWinner(); }, 3000))
          << "the screen still shows the selected row " << cursor;
    }
  }
  ASSERT_TRUE(s.Eventually([&] { return s.Enabled(kLevel); })) << "the run did not end";
  EXPECT_EQ(s.Rows(kRoundGrid), 6);
  EXPECT_EQ(s.Rows(kWinnersGrid), kEarlierWinners + 6);
  s.End();
}

}  // namespace
