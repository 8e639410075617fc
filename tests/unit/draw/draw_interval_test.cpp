// The draw interval: restored at start, the slider and the box kept together, the stored value
// and the pause.
#include "draw/draw_interval.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/gbk.h"
#include "support/screen_fixture.h"
#include "toolkit/choice_controls.h"

namespace {

class DrawIntervalTest : public testing_support::ScreenFixture {
 protected:
  void Store(const std::string& utf8) {
    std::ofstream(directory_ / "ztsz.qvd", std::ios::binary) << platform::Utf8ToGbk(utf8);
  }
  std::string Stored() { return state_.settings.ReadSetting("连续抽奖时间间隔设置", "时间"); }
  tk::Slider& Slider() { return screen_.Get<tk::Slider>("滑块条_连续抽奖时间间隔设置"); }
  tk::EditBox& Box() { return screen_.Get<tk::EditBox>("编辑框_连续抽奖时间间隔设置"); }
  int Pause() { return screen_.Draw().drawPause; }
  std::string FileBytes() {
    std::ifstream in(directory_ / "ztsz.qvd", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(DrawIntervalTest, WithoutASettingsFileTheDefaultStaysAndNothingIsWritten) {
  draw::ApplyDrawIntervalFromSettings(screen_);
  EXPECT_EQ(Box().Text(), "1000");
  EXPECT_EQ(Slider().Position(), 7000);
  EXPECT_EQ(Pause(), 500);
  EXPECT_FALSE(state_.settings.SettingsFileExists());
}

TEST_F(DrawIntervalTest, AStoredIntervalInRangeIsShownAndHalvedForThePause) {
  Store("[连续抽奖时间间隔设置]\n时间=2500\n");
  draw::ApplyDrawIntervalFromSettings(screen_);
  EXPECT_EQ(Box().Text(), "2500");
  EXPECT_EQ(Slider().Position(), 5500);
  EXPECT_EQ(Pause(), 1250);
}

// The start-up shows a stored interval in range as a whole number and leaves the file as it is.
TEST_F(DrawIntervalTest, AStoredIntervalInRangeIsNotWrittenBack) {
  for (const char* stored : {"2500.7", " 2500", "2500ms"}) {
    const std::string file = std::string("[连续抽奖时间间隔设置]\r\n时间=") + stored + "\r\n";
    Store(file);
    draw::ApplyDrawIntervalFromSettings(screen_);
    EXPECT_EQ(Box().Text(), "2500") << stored;
    EXPECT_EQ(Slider().Position(), 5500) << stored;
    EXPECT_EQ(Pause(), 1250) << stored;
    EXPECT_EQ(FileBytes(), platform::Utf8ToGbk(file)) << stored;
  }
}

TEST_F(DrawIntervalTest, AStoredValueOutOfRangeOrUnreadableIsReplacedByTheDefault) {
  // In turn: above the range, not a number, one below the lower bound of 1000, and a section
  // without the key.
  for (const char* stored : {"时间=9000\n", "时间=abc\n", "时间=999\n", ""}) {
    // Starts from another value, so the 1000 expected below must come from this restore and not
    // from the pass before.
    Box().SetText("3000");
    Store(std::string("[连续抽奖时间间隔设置]\n") + stored);
    draw::ApplyDrawIntervalFromSettings(screen_);
    EXPECT_EQ(Box().Text(), "1000") << stored;
    EXPECT_EQ(Slider().Position(), 7000) << stored;
    EXPECT_EQ(Pause(), 500) << stored;
    EXPECT_EQ(Stored(), "1000") << stored;
  }
}

TEST_F(DrawIntervalTest, MovingTheSliderSetsTheBoxTheStoredValueAndThePause) {
  // Position 6999 gives 8000 - 6999 = 1001, whose half is cut to 500, the same pause as for 1000.
  const struct {
    int position;
    const char* box;
    int pause;
  } moves[] = {{0, "8000", 4000}, {7000, "1000", 500}, {6999, "1001", 500}, {5500, "2500", 1250}};
  for (const auto& m : moves) {
    Slider().UserSetPosition(m.position);
    EXPECT_EQ(Box().Text(), m.box);
    EXPECT_EQ(Stored(), m.box);
    EXPECT_EQ(Pause(), m.pause);
  }
}

// Every typed interval takes effect as half of it, also beyond the slider's range, up to the
// longest pause a Windows timer waits (2147483647 ms): a longer one is held to that.
TEST_F(DrawIntervalTest, TypingMovesTheSliderWithinItsRangeAndStoresTheTextAsTyped) {
  const struct {
    std::string typed;
    int position;
    int pause;
  } cases[] = {{"1500", 6500, 750},
               {"500", 7000, 250},
               {"8000", 0, 4000},
               {"8001", 0, 4000},
               {"9999", 0, 4999},
               {"2147483648", 0, 1073741824},
               {"4294967295", 0, 2147483647},
               {"4294967296", 0, 2147483647},
               {"9999999999", 0, 2147483647},
               {"99999999999999999999", 0, 2147483647},
               {std::string(400, '9'), 0, 2147483647},
               {"", 7000, 0},
               {"1", 7000, 0}};
  screen_.GetWindow().Show();
  for (const auto& c : cases) {
    backend_.Type(Box(), c.typed);
    EXPECT_EQ(Slider().Position(), c.position) << c.typed;
    EXPECT_EQ(Stored(), c.typed);
    EXPECT_EQ(Pause(), c.pause) << c.typed;
    EXPECT_EQ(Box().Text(), c.typed);
  }
}

// A minus sign, which the box does not take from the keyboard, gives no pause at all.
TEST_F(DrawIntervalTest, ANegativeIntervalOfAnyLengthGivesNoPause) {
  for (const std::string& text : {std::string("-5"), "-" + std::string(400, '9')}) {
    Box().SetText(text);
    EXPECT_EQ(Slider().Position(), 7000) << text;
    EXPECT_LE(Pause(), 0) << text;
  }
}

TEST_F(DrawIntervalTest, TheInitialValueButtonDoesNothing) {
  screen_.GetWindow().Show();
  backend_.Click(screen_.Control("按钮_连续抽奖时间间隔设置"));
  EXPECT_EQ(Box().Text(), "1000");
  EXPECT_FALSE(state_.settings.SettingsFileExists());
}

}  // namespace
