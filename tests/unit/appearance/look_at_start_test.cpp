// The look taken back from the settings file at start: fonts, colours and the background.
#include "appearance/look_at_start.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "appearance/settings_file.h"
#include "draw/draw_screen.h"
#include "platform/gbk.h"
#include "support/screen_fixture.h"
#include "toolkit/choice_controls.h"

namespace {

class LookAtStartTest : public testing_support::ScreenFixture {
 protected:
  // The settings object gets the fixture's folder before any settings file exists there. Tests
  // write the file later, and the next apply call picks it up.
  LookAtStartTest() : settings_(directory_.string()) {}

  // Writes the settings file in GBK from UTF-8 lines.
  void WriteSettings(const std::string& utf8) {
    // The unnamed stream is closed at the semicolon, so the bytes are on disk before the next
    // read. A second call replaces the whole file, and binary mode keeps the line ends exactly as
    // the test gives them.
    std::ofstream(directory_ / "ztsz.qvd", std::ios::binary) << platform::Utf8ToGbk(utf8);
  }
  void ApplyAll() {
    appearance::ApplyTitleLookFromSettings(screen_, settings_);
    appearance::ApplyNameLabelLookFromSettings(screen_, settings_);
    appearance::ApplyMarqueeLookFromSettings(screen_, settings_);
    appearance::ApplyBackgroundPictureFromSettings(screen_, settings_);
    appearance::ApplyStatisticsColourFromSettings(screen_, settings_);
    appearance::ApplyCumulativeColourFromSettings(screen_, settings_);
    appearance::ApplyCumulativePanelColourFromSettings(screen_, settings_);
  }
  const std::string& Background() { return screen_.Get<tk::AnimationBox>("动画框_底图").Picture(); }

  appearance::SettingsFile settings_;
};

TEST_F(LookAtStartTest, WithoutASettingsFileTheLayoutLookStaysAndTheBuiltInPictureShows) {
  ApplyAll();
  EXPECT_EQ(At("透明标签_标题1").GetFont().face, "时尚中黑简体");
  EXPECT_EQ(At("透明标签_标题1").TextColour(), tk::Rgb(255, 227, 1));
  EXPECT_EQ(At("透明标签_跑马标签").TextColour(), tk::Rgb(255, 227, 1));
  EXPECT_EQ(At("透明标签_部门姓名").TextColour(), tk::Rgb(255, 255, 255));
  EXPECT_EQ(At("标签_中奖百分比").TextColour(), tk::Rgb(0, 0, 0));
  EXPECT_EQ(At("透明标签3").TextColour(), tk::Rgb(255, 255, 0));
  EXPECT_EQ(At("外形框_本次抽奖累计").BackColour(), tk::kDefaultColour);
  // Checked first so that the comparison below cannot pass with two empty pictures.
  EXPECT_FALSE(Background().empty());
  EXPECT_EQ(Background(), appearance::DefaultBackgroundPicture());
}

TEST_F(LookAtStartTest, TheTitleSectionSetsFaceSizeWeightAndColourOfBothTitles) {
  WriteSettings(
      "[标题设置]\r\n字体名称=时尚中黑简体\r\n字体大小=70\r\n加粗=假\r\n文本颜色=123903\r\n");
  appearance::ApplyTitleLookFromSettings(screen_, settings_);
  for (const char* title : {"透明标签_标题1", "透明标签_标题2"}) {
    // The stored 70 is a point size, so the expected font goes through the same conversion. The
    // resulting pixel heights are checked as plain numbers in the next test.
    EXPECT_EQ(At(title).GetFont(),
              appearance::ToToolkitFont({0, false, false, false, false, 70, "时尚中黑简体"}));
    // The colour value holds red in its lowest byte: 255 + 227 * 256 + 1 * 65536 = 123903.
    EXPECT_EQ(At(title).TextColour(), tk::Rgb(255, 227, 1));
  }
}

// Points become pixels at 96 dots per inch, truncated toward zero; a stored size too large for
// that gives the largest height there is, a size too small the smallest.
TEST_F(LookAtStartTest, AStoredSizeOfAnyMagnitudeBecomesAHeightInRange) {
  // 70 * 96 / 72 is 93.33, which gives 93, and -70 gives -93. The pair around 22369621 marks where
  // size * 96 stops fitting in 32 bits: 22369621 * 96 is 2147483616, one size more is 2147483712,
  // yet both must give exact heights.
  const struct {
    const char* size;
    int height;
  } cases[] = {{"70", 93},
               {"-70", -93},
               {"22369621", 29826161},
               {"22369622", 29826162},
               {"2147483647", INT_MAX},
               {"99999999999", INT_MAX},
               {"-2147483648", INT_MIN}};
  for (const auto& c : cases) {
    WriteSettings(std::string("[标题设置]\n字体名称=宋体\n字体大小=") + c.size + "\n");
    appearance::ApplyTitleLookFromSettings(screen_, settings_);
    EXPECT_EQ(At("透明标签_标题1").GetFont().height, c.height) << c.size;
  }
}

// The point size read back from a label's height gives that height again, for every height
// that a point size gives: the font window shows it, and a first change stores it.
TEST(LookOfTest, ThePointSizeOfALabelGivesItsHeightBack) {
  // One point is 4/3 of a pixel, so no two sizes share a height and the way back is unique. Some
  // heights, such as 3, come from no size at all: 2 gives 2 and 3 gives 4.
  for (int size = -300; size <= 300; ++size) {
    const tk::Font font = appearance::ToToolkitFont({0, true, false, false, false, size, "黑体"});
    const appearance::FontSpec look = appearance::LookOf(font);
    EXPECT_EQ(appearance::ToToolkitFont(look), font) << size;
  }
  const struct {
    int height;
    // The way back rounds away from zero: 29 * 0.75 = 21.75 gives 22. INT_MAX shows why rounding
    // to nearest is not enough: 1610612735.25 must become 1610612736, because 1610612735 would
    // give only the height 2147483646.
    int size;
  } cases[] = {{29, 22}, {48, 36}, {93, 70}, {-93, -70}, {0, 0}, {INT_MAX, 1610612736}};
  for (const auto& c : cases) {
    EXPECT_EQ(appearance::LookOf({"宋体", c.height}).size, c.size) << c.height;
  }
}

TEST_F(LookAtStartTest, OnlyTheWordTrueMakesBold) {
  // The cases share one label, and the bold one comes first, so a stored 假 has to take the weight
  // away again and not just leave it alone. The empty line stands for a file without the weight
  // item.
  const struct {
    const char* line;
    bool bold;
  } cases[] = {{"加粗=真", true}, {"加粗=假", false}, {"加粗=是", false}, {"", false}};
  for (const auto& c : cases) {
    WriteSettings(std::string("[幸运号跑马标签设置]\n字体名称=黑体\n字体大小=20\n") + c.line +
                  "\n");
    appearance::ApplyMarqueeLookFromSettings(screen_, settings_);
    EXPECT_EQ(At("透明标签_跑马标签").GetFont().bold, c.bold) << c.line;
  }
}

TEST_F(LookAtStartTest, ItemsMissingFromAnExistingFileLeaveTheLayoutLook) {
  // The file exists here but has none of the sections the look is read from, unlike the first
  // test, where there is no file.
  WriteSettings("[其他]\nx=1\n");
  ApplyAll();
  EXPECT_EQ(At("透明标签_部门姓名").GetFont(), (tk::Font{"时尚中黑简体", 29}));
  EXPECT_EQ(At("透明标签_部门姓名").TextColour(), tk::Rgb(255, 255, 255));
  EXPECT_EQ(At("透明标签_标题2").TextColour(), tk::Rgb(255, 227, 1));
  EXPECT_EQ(At("透明标签3").TextColour(), tk::Rgb(255, 255, 0));
  EXPECT_EQ(At("外形框_本次抽奖累计").BackColour(), tk::kDefaultColour);
}

TEST_F(LookAtStartTest, TheColourKeysColourTheirTargets) {
  WriteSettings(
      "[统计标签颜色显示及底图颜色设置]\n"
      "中奖人员信息统计标签文本—颜色值=255\n"
      "中奖人员信息累计标签文本颜色—颜色值=65280\n"
      "中奖人员信息累计标签背景颜色—颜色值=123903\n");
  ApplyAll();
  // 255 is pure red, 65280 (255 * 256) pure green and 123903 the golden title colour, so a value
  // that reached the wrong target would show.
  EXPECT_EQ(At("透明标签4").TextColour(), 255u);
  EXPECT_EQ(At("标签_中奖百分比").TextColour(), 255u);
  EXPECT_EQ(At("透明标签_本次抽奖累计人数").TextColour(), 65280u);
  EXPECT_EQ(At("外形框_本次抽奖累计").BackColour(), 123903u);
}

TEST_F(LookAtStartTest, TheBackgroundIsTheNamedFileElseTheBuiltInPicture) {
  const auto picture = directory_ / "舞台.jpg";
  std::ofstream(picture, std::ios::binary) << "not really a picture";
  WriteSettings("[标题及背景底图设置]\n背景底图路径=" + picture.string() + "\n");
  appearance::ApplyBackgroundPictureFromSettings(screen_, settings_);
  // The file's bytes arrive unchanged and undecoded, which is why plain text can serve as a
  // picture here.
  EXPECT_EQ(Background(), "not really a picture");

  std::filesystem::remove(picture);
  appearance::ApplyBackgroundPictureFromSettings(screen_, settings_);
  // The named file was showing a moment ago, so the built-in picture must actively replace it once
  // the file is gone.
  EXPECT_EQ(Background(), appearance::DefaultBackgroundPicture());

  // A folder exists under the stored path but is no picture file, so existence alone must not be
  // enough.
  WriteSettings("[标题及背景底图设置]\n背景底图路径=" + directory_.string() + "\n");
  appearance::ApplyBackgroundPictureFromSettings(screen_, settings_);
  EXPECT_EQ(Background(), appearance::DefaultBackgroundPicture());
}

}  // namespace
