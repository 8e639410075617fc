// The start that most end-to-end tests share: the program on a new database, logged in up to
// its draw screen; and the wait for a condition that they all use.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "e2e/driver.h"

namespace e2e {

class DrawScreenSession {
 public:
  static constexpr char kCaption[] = "星光电子2026年会 —— Tamrel抽奖程序 V 5.77";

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

  ProgramUnderTest program_;
  HWND screen_ = nullptr;
};

}  // namespace e2e
