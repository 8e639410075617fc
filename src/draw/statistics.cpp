/*
 * Fills the statistics panel from the participant table: each count is the number of records its
 * own query returns, and the percentage is computed from two of them. The queries run one after
 * another on the shared database access, and each closes its recordset before the next one opens.
 */
#include "draw/statistics.h"

#include <cmath>
#include <cstdio>

#include "draw/draw_screen.h"
#include "frame/program_state.h"

namespace draw {

namespace {

int Count(data::SharedDataAccess& db, const char* statement) {
  db.OpenQuery(statement);
  const int count = db.RecordCount();
  db.CloseRecordset();
  return count;
}

}  // namespace

std::string PercentText(int won, int total) {
  // The cast makes this a floating-point division; an integer one would give 0 for any won below
  // total. total must not be 0, which the caller checks. For 1 of 3, 33.33… becomes 333 tenths and
  // "33.3"; 1 of 2 gives 500 tenths and "50".
  const double share = static_cast<double>(won) / total * 100;
  // Tenths, a half rounding up; the small allowance keeps 2/3 × 100 = 66.666… from any
  // representation error at the half.
  const long long tenths = static_cast<long long>(std::floor(share * 10 + 0.5 + 1e-9));
  char text[32];
  if (tenths % 10 == 0) {
    std::snprintf(text, sizeof text, "%lld", tenths / 10);
  } else {
    std::snprintf(text, sizeof text, "%lld.%lld", tenths / 10, tenths % 10);
  }
  return text;
}

void RefreshStatistics(DrawScreen& screen) {
  data::SharedDataAccess& db = screen.State().database;
  const int total = Count(db, "select * from 抽奖人员信息表");
  const int won = Count(db, "select * from 抽奖人员信息表 where 是否中奖=true");
  const int notWon = Count(db, "select * from 抽奖人员信息表 where 是否中奖=false");
  auto& count = screen.Get<tk::EditBox>("编辑框_抽奖人数");
  // With nobody left to draw the upper limit stays at 1 instead of falling to 0.
  count.SetRange(count.Minimum(), notWon > 0 ? notWon : 1);
  const int forfeited = Count(db, "select * from 抽奖人员信息表 where 是否弃权=true");
  screen.Control("标签_抽奖总人数").SetText(std::to_string(total));
  screen.Control("标签_已中奖人数").SetText(std::to_string(won));
  screen.Control("标签_未中奖人数").SetText(std::to_string(notWon));
  screen.Control("标签_已弃权人数").SetText(std::to_string(forfeited));
  // Without participants there is no share to compute; the label then shows 0.
  screen.Control("标签_中奖百分比").SetText(total > 0 ? PercentText(won, total) : "0");
}

}  // namespace draw
