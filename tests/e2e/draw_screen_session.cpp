/*
 * Carries out a draw round with real keys and judges it by the program's answers and by the
 * records in its database. FillRoundInputs comes before DrawOnceWithCtrlEnter, which tells start
 * and stop by the prize level being disabled and enabled again.
 */
#include "e2e/draw_screen_session.h"

#include <set>

#include "data/shared_data_access.h"
#include "e2e/screenshot.h"
#include "platform/text.h"

namespace e2e {

bool DrawScreenSession::Enabled(const char* name) {
  return program_.Ask(screen_, std::string("state\t") + name).substr(2, 1) == "1";
}

int DrawScreenSession::Winners() {
  data::SharedDataAccess db;
  if (!db.OpenDatabase(platform::Narrow(program_.Directory()) + "\\抽奖数据.mdb", "")) return -1;
  db.OpenQuery("select * from 抽奖人员信息表 where 是否中奖=true");
  return db.RecordCount();
}

void DrawScreenSession::TypeIntoCombo(const char* combo, const std::string& text) {
  HWND edit = FindWindowExW(program_.Find(screen_, combo), nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr) << combo;
  // TypeCharacters adds to what the box holds, while the check below wants the whole text to
  // match, so the box must be empty beforehand.
  program_.TypeCharacters(edit, text);
  EXPECT_EQ(program_.WaitForAnswer(screen_, std::string("text\t") + combo, text), text);
}

void DrawScreenSession::FillRoundInputs() {
  TypeIntoCombo(kLevel, "一等奖");
  TypeIntoCombo("组合框_所中奖品奖金", "笔记本电脑");
  TypeIntoCombo("组合框_抽奖嘉宾", "王总");
}

void DrawScreenSession::DrawOnceWithCtrlEnter(const std::string& after) {
  // Counted before the keys are sent, since the round is judged by exactly one winner more.
  const int before = Winners();
  ProgramUnderTest::PressRealKeys({VK_CONTROL, VK_RETURN});
  ASSERT_TRUE(Eventually([&] { return !Enabled(kLevel); })) << "no draw started " << after;
  std::set<std::string> shown;
  ASSERT_TRUE(Eventually([&] {
    shown.insert(program_.Ask(screen_, "text\t透明标签_跑马标签"));
    return shown.size() >= 4;
  })) << "the marquee did not cycle "
      << after;
  ProgramUnderTest::PressRealKeys({VK_CONTROL, VK_RETURN});
  ASSERT_TRUE(Eventually([&] { return Enabled(kLevel); })) << "the draw did not stop " << after;
  EXPECT_TRUE(Eventually([&] { return Winners() == before + 1; })) << after;
}

void DrawScreenSession::Shoot(HWND window, const char* name) {
  const std::wstring folder = ShotsDirectory();
  if (folder.empty()) return;
  // The leading "0" turns an empty answer into 0, where stoll would throw; "17" becomes "017" and
  // is still 17.
  const auto paints = [&] { return std::stoll("0" + program_.Ask(window, "paint")); };
  const long long before = paints();
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(Eventually([&] { return paints() > before; })) << name;
  SaveScreen(folder + L"\\" + platform::Widen(name) + L".bmp");
}

}  // namespace e2e
