// A draw screen on the headless backend with its program state, without starting the
// program: for tests of the screen's own routines. The program directory is a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "draw/draw_screen.h"
#include "frame/program_state.h"
#include "support/fake_system.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/ui.h"

namespace testing_support {

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture()
      : directory_(FreshDirectory()),
        backend_([](const std::string& fault) { ADD_FAILURE() << fault; }),
        ui_(backend_),
        state_(ui_, (system_.programDirectory = directory_.string(), system_)),
        screen_(state_) {}
  ~ScreenFixture() override { std::filesystem::remove_all(directory_); }

  tk::Control& At(const char* name) { return screen_.Control(name); }

  static std::filesystem::path FreshDirectory() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto path = std::filesystem::temp_directory_path() /
                (std::string("prizedraw-screen-") + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }

  std::filesystem::path directory_;
  FakeSystem system_;
  tk::HeadlessBackend backend_;
  tk::Ui ui_;
  frame::ProgramState state_;
  draw::DrawScreen screen_;
};

}  // namespace testing_support
