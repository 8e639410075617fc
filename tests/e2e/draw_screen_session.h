// The start that most end-to-end tests share: the program on a new database, logged in up to
// its draw screen; the wait for a condition that they all use, and the steps of a round that
// several of them take on the draw screen.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/driver.h"

namespace e2e {

class DrawScreenSession {
 public:
  static constexpr char kCaption[] = "星光电子2026年会 —— Tamrel抽奖程序 V 5.77";
  static constexpr char kLevel[] = "组合框_奖项等级";

  // A database of the company 星光电子's event 2026年会 with made-up participants and the
  // password "pw"; then the program's start and the login up to the draw screen.
  void StartLoggedIn(int participants) {
    ASSERT_TRUE(program_.MakeDatabase("pw", "星光电子", "2026年会", participants));
    program_.Start();
    screen_ = program_.LogIn("pw", kCaption);
    ASSERT_NE(screen_, nullptr);
  }

  // Waits until the condition holds, asking again every 20 ms.
  template <class F>
  static bool Eventually(F condition, int timeoutMs = 20000) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }

  // Whether the draw screen's control is enabled, by the program's own answer.
  bool Enabled(const char* name);
  // The winners recorded in the database, or -1 when it cannot be opened.
  int Winners();
  // Types into a combo box's edit part of the draw screen with real keys.
  void TypeIntoCombo(const char* combo, const std::string& text);
  // The prize level, prize and guest that a round asks for.
  void FillRoundInputs();
  // Real Ctrl+Enter starts a draw, the marquee cycles, Ctrl+Enter stops it and one more
  // winner is recorded; `after` names the step in a failure.
  void DrawOnceWithCtrlEnter(const std::string& after = {});
  // Closes the draw screen, once the screen has been checked against the model, and expects
  // the program to end with 0.
  void End() {
    program_.CloseWindow(screen_);
    EXPECT_EQ(program_.WaitForExit(), 0u);
  }
  // Saves the screen under the name for people to look at, once the window of the program has
  // been painted anew; nothing when no folder for screenshots is set.
  void Shoot(HWND window, const char* name);

  ProgramUnderTest program_;
  HWND screen_ = nullptr;
};

}  // namespace e2e
