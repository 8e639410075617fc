// A draw screen of a given height with helpers for the appearance windows: the settings file
// written and read as UTF-8, and a step run inside a window while it is open modally.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/gbk.h"
#include "support/screen_fixture.h"
#include "toolkit/window.h"

namespace testing_support {

class AppearanceWindowFixture : public ScreenFixture {
 protected:
  AppearanceWindowFixture() { screen_.GetWindow().SetGeometry({0, 0, 1024, 768}); }

  void WriteSettings(const std::string& utf8) {
    std::ofstream(directory_ / "ztsz.qvd", std::ios::binary) << platform::Utf8ToGbk(utf8);
  }
  bool SettingsExist() const { return std::filesystem::exists(directory_ / "ztsz.qvd"); }
  // The whole settings file as UTF-8; the empty text when there is none.
  std::string SettingsText() const {
    std::ifstream in(directory_ / "ztsz.qvd", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return platform::GbkToUtf8(bytes.str());
  }
  std::string Setting(const char* section, const char* key) const {
    return state_.settings.ReadSetting(section, key);
  }

  // Opens the window with `open`, which gives one of its controls the keyboard; the step
  // runs while it waits, then the window is closed with Esc pressed where the focus is, as
  // the operator would.
  void InWindow(const char* caption, void (*open)(draw::DrawScreen&),
                const std::function<void(tk::Window&)>& step) {
    bool ran = false;
    backend_.WhenModal([&] {
      tk::Window* window = ui_.WindowByCaption(caption);
      ASSERT_NE(window, nullptr) << caption;
      EXPECT_TRUE(ui_.Focused() && &ui_.Focused()->OwnerWindow() == window) << caption;
      ran = true;
      step(*window);
      if (window->IsOpen()) backend_.PressKey(tk::kKeyEscape);
    });
    open(screen_);
    EXPECT_TRUE(ran) << caption;
    EXPECT_EQ(ui_.WindowByCaption(caption), nullptr) << caption;
  }
};

}  // namespace testing_support
