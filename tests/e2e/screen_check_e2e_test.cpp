// The check of the screen against the model under Wine: a window moved, hidden or disabled
// behind the program's back, or a spinner taken away from its edit, is reported by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "e2e/draw_screen_session.h"
#include "e2e/driver.h"
#include "e2e/screen_check.h"

namespace {

struct Stray {
  const char* what;
  const char* control;
  // The words of the difference the check reports.
  const char* reported;
  // Puts the window out of step with the model, and back.
  std::function<void(HWND)> stray;
  std::function<void(HWND)> back;
};

void PrintTo(const Stray& stray, std::ostream* out) { *out << stray.what; }

RECT ParentRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void MoveBy(HWND window, int dx) {
  const RECT r = ParentRect(window);
  SetWindowPos(window, nullptr, r.left + dx, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The spinner of the draw screen's count box, its only up-down control.
HWND SpinnerIn(HWND screen) { return FindWindowExW(screen, nullptr, L"msctls_updown32", nullptr); }

std::vector<std::string> Mentioning(const std::vector<std::string>& lines, const std::string& a,
                                    const std::string& b) {
  std::vector<std::string> found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found), [&](const std::string& l) {
    return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
  });
  return found;
}

class ScreenCheckE2e : public ::testing::TestWithParam<Stray> {};

TEST_P(ScreenCheckE2e, ReportsAWindowThatStrayedFromTheModel) {
  e2e::DrawScreenSession s;
  s.StartLoggedIn(10);
  if (HasFatalFailure()) return;
  const Stray& stray = GetParam();
  HWND control = s.program_.Find(s.screen_, stray.control);
  ASSERT_NE(control, nullptr);
  HWND target = std::string(stray.reported).find("spinner") != std::string::npos
                    ? SpinnerIn(s.screen_)
                    : control;
  ASSERT_NE(target, nullptr);
  const auto before = Mentioning(e2e::ScreenDifferences(s.program_), stray.control, stray.reported);

  stray.stray(target);
  std::vector<std::string> after;
  EXPECT_TRUE(s.Eventually([&] {
    after = Mentioning(e2e::ScreenDifferences(s.program_), stray.control, stray.reported);
    return after != before && !after.empty();
  })) << "the check did not see it";

  stray.back(target);
  EXPECT_TRUE(s.Eventually([&] {
    return Mentioning(e2e::ScreenDifferences(s.program_), stray.control, stray.reported) == before;
  })) << "the check still reports it once the window is back";
  s.End();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenCheckE2e,
    ::testing::Values(Stray{"Moved", "按钮_连续抽奖时间间隔设置", "on the screen",
                            [](HWND w) { MoveBy(w, 7); }, [](HWND w) { MoveBy(w, -7); }},
                      Stray{"Hidden", "编辑框_连续抽奖时间间隔设置", "visible no",
                            [](HWND w) { ShowWindow(w, SW_HIDE); },
                            [](HWND w) { ShowWindow(w, SW_SHOWNA); }},
                      Stray{"Disabled", "单选框_现金", "enabled no",
                            [](HWND w) { EnableWindow(w, FALSE); },
                            [](HWND w) { EnableWindow(w, TRUE); }},
                      Stray{"SpinnerAway", "编辑框_抽奖人数", "its spinner at",
                            [](HWND w) { MoveBy(w, 40); }, [](HWND w) { MoveBy(w, -40); }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
