// The start-up's order and its failure paths, and the caption rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "appearance/look_at_start.h"
#include "appearance/look_targets.h"
#include "draw/draw_screen.h"
#include "platform/gbk.h"
#include "support/program_fixture.h"
#include "toolkit/picture_controls.h"
#include "toolkit/ui.h"

namespace {

constexpr char kOpenFailed[] =
    "连接数据库失败，请检查程序运行目录是否含有数据库文件且文件名正确，谢谢";

using StartUpTest = testing_support::ProgramFixture;

TEST_F(StartUpTest, WithoutDatabaseShowsTheFailureAndKeepsTheEmptyScreenOpen) {
  // The expectation must be set before StartProgram, because the box appears during the start-up
  // itself.
  backend_.ExpectMessageBox(kOpenFailed, "", 0x10);
  StartProgram();

  auto& window = program_->Screen().GetWindow();
  EXPECT_TRUE(window.IsOpen());
  EXPECT_EQ(window.Caption(), "");
  // The title still shows the text the screen was created with, since no company row was read to
  // replace it.
  EXPECT_EQ(program_->Screen().Title1().Text(), "某某集团有限公司");
  EXPECT_EQ(program_->State().ui.WindowByCaption("系统登陆"), nullptr);
  // The grid size and the random seed belong to the set-up after the login. Zero for both shows
  // that the start-up stopped before it.
  EXPECT_EQ(program_->State().gridSizeValue, 0);
  EXPECT_EQ(system_.seeds, 0);

  window.UserCloseRequested();
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(program_->Run(), 0);
  EXPECT_TRUE(program_->Released());
}

TEST_F(StartUpTest, AFileThatIsNoDatabaseIsRefusedLikeAMissingOne) {
  // The length 11 is given because the content starts with a zero byte. Without it the string
  // would end there and the file would be empty.
  std::ofstream(DatabasePath(), std::ios::binary) << std::string("\x00\x01garbage\xff\xfe", 11);
  backend_.ExpectMessageBox(kOpenFailed, "", 0x10);
  StartProgram();
  EXPECT_EQ(program_->Screen().GetWindow().Caption(), "");
}

TEST_F(StartUpTest, CaptionAndTitlesComeFromTheCompanyRowBeforeTheLogin) {
  MakeDatabase("secret", "星光电子", "2026年会");
  backend_.WhenModal([this] {
    EXPECT_EQ(program_->Screen().GetWindow().Caption(),
              "星光电子2026年会 —— Tamrel抽奖程序 V 5.77");
    EXPECT_EQ(program_->Screen().Title1().Text(), "星光电子");
    EXPECT_EQ(program_->Screen().Title2().Text(), "2026年会");
  });
  ScriptLogin("secret");
  StartProgram();

  EXPECT_EQ(program_->Screen().GetWindow().Caption(), "星光电子2026年会 —— Tamrel抽奖程序 V 5.77");
  EXPECT_EQ(program_->Screen().Title1().Text(), "星光电子");
  EXPECT_EQ(program_->Screen().Title2().Text(), "2026年会");
  EXPECT_EQ(program_->State().gridSizeValue, 20);
  EXPECT_EQ(program_->State().isXpOr2003, 0);
  EXPECT_EQ(system_.seeds, 1);
  EXPECT_FALSE(program_->Released());
}

TEST_F(StartUpTest, AnEmptyCompanyTableGivesEmptyNames) {
  MakeDatabase();
  // The table stays and just its row goes, so the query succeeds with no records. That must give
  // empty names, not the failure of a missing database.
  Sql("delete from 公司信息表");
  ScriptLogin();
  StartProgram();
  EXPECT_EQ(program_->Screen().GetWindow().Caption(), " —— Tamrel抽奖程序 V 5.77");
  EXPECT_EQ(program_->Screen().Title1().Text(), "");
  EXPECT_EQ(program_->Screen().Title2().Text(), "");
}

TEST_F(StartUpTest, NamesWithQuotesAndPunctuationReachTheCaptionUnchanged) {
  // Quotes, a semicolon, two hyphens and a percent sign have a meaning in SQL, and the full-width
  // marks have to survive the text conversions. The names must come through as plain data.
  MakeDatabase("secret", "O'Brien\"s 公司；--%", "《年会》——“抽奖”！");
  ScriptLogin();
  StartProgram();
  EXPECT_EQ(program_->Screen().GetWindow().Caption(),
            "O'Brien\"s 公司；--%《年会》——“抽奖”！ —— Tamrel抽奖程序 V 5.77");
}

// The cancel ends the process where it stands: the draw screen, created but not yet shown,
// never opens maximised.
TEST_F(StartUpTest, CancellingTheLoginEndsTheProgramBeforeTheSetUp) {
  MakeDatabase();
  backend_.WhenModal([this] {
    backend_.Click(program_->State().ui.WindowByCaption("系统登陆")->Get<tk::Button>("按钮_取消"));
    ADD_FAILURE() << "the click that ended the process returned";
  });
  StartProgram();
  EXPECT_EQ(backend_.ExitCode(), 0);
  EXPECT_TRUE(program_->Released());
  EXPECT_EQ(program_->State().gridSizeValue, 0);
  EXPECT_EQ(system_.seeds, 0);
  EXPECT_FALSE(program_->Screen().GetWindow().Maximised());
}

TEST_F(StartUpTest, TheOperatingSystemTestSetsTheSmallGridFlag) {
  MakeDatabase();
  system_.osName = "Microsoft Windows XP Professional";
  ScriptLogin();
  StartProgram();
  EXPECT_EQ(program_->State().isXpOr2003, 1);
  // The flag does not change this value: it is 20 here as it is on other systems.
  EXPECT_EQ(program_->State().gridSizeValue, 20);
}

// Each of the seven looks that the settings file keeps reaches the draw screen at start.
TEST_F(StartUpTest, TheStartUpAppliesTheLookFromTheSettingsFile) {
  const std::filesystem::path picture = directory_ / "stage.jpg";
  std::ofstream(picture, std::ios::binary) << "the stage";
  std::ofstream(directory_ / "ztsz.qvd", std::ios::binary) << platform::Utf8ToGbk(
      "[标题设置]\r\n字体名称=黑体\r\n字体大小=50\r\n加粗=真\r\n文本颜色=255\r\n"
      "[部门姓名设置]\r\n字体名称=楷体\r\n字体大小=31\r\n加粗=真\r\n文本颜色=65280\r\n"
      "[幸运号跑马标签设置]\r\n字体名称=仿宋\r\n字体大小=44\r\n加粗=真\r\n"
      "文本颜色=16711680\r\n"
      "[标题及背景底图设置]\r\n背景底图路径=" +
      picture.string() +
      "\r\n"
      "[统计标签颜色显示及底图颜色设置]\r\n中奖人员信息统计标签文本—颜色值=1234\r\n"
      "中奖人员信息累计标签文本颜色—颜色值=5678\r\n"
      "中奖人员信息累计标签背景颜色—颜色值=9012\r\n");
  MakeDatabase();
  ScriptLogin();
  StartProgram();
  draw::DrawScreen& screen = program_->Screen();
  const auto font = [](const char* face, int size) {
    return appearance::ToToolkitFont({0, true, false, false, false, size, face});
  };
  const struct {
    const char* label;
    tk::Font font;
    tk::Colour colour;
  } looks[] = {
      {"透明标签_标题1", font("黑体", 50), 255},
      {"透明标签_标题2", font("黑体", 50), 255},
      {"透明标签_部门姓名", font("楷体", 31), 65280},
      {"透明标签_跑马标签", font("仿宋", 44), 16711680},
  };
  for (const auto& look : looks) {
    EXPECT_EQ(screen.Control(look.label).GetFont(), look.font) << look.label;
    EXPECT_EQ(screen.Control(look.label).TextColour(), look.colour) << look.label;
  }
  EXPECT_EQ(screen.Get<tk::AnimationBox>("动画框_底图").Picture(), "the stage");
  for (const char* label : appearance::kStatisticsLabels) {
    EXPECT_EQ(screen.Control(label).TextColour(), 1234u) << label;
  }
  for (const char* label : appearance::kCumulativeLabels) {
    EXPECT_EQ(screen.Control(label).TextColour(), 5678u) << label;
  }
  EXPECT_EQ(screen.Control("外形框_本次抽奖累计").BackColour(), 9012u);
}

TEST(IsXpOr2003, MatchesXpInAnyCaseAnd2003) {
  const struct {
    const char* name;
    bool expected;
  } cases[] = {
      {"Microsoft Windows XP Professional", true},
      {"Windows Xp", true},
      {"windows xp", true},
      {"Microsoft Windows Server 2003 R2", true},
      {"Microsoft Windows 10 Pro", false},
      {"Windows 7 Ultimate", false},
      {"", false},
      {"Windows X P", false},
  };
  for (const auto& c : cases) EXPECT_EQ(frame::IsXpOr2003(c.name), c.expected) << c.name;
}

TEST_F(StartUpTest, ClosingTheScreenClosesTheRecordsetAndReleasesTheState) {
  MakeDatabase();
  Sql("insert into 抽奖人员信息表 (幸运号) values ('0001'), ('0002')");
  ScriptLogin();
  StartProgram();
  data::SharedDataAccess& db = program_->State().database;
  ASSERT_TRUE(db.OpenTable("抽奖人员信息表"));
  ASSERT_EQ(db.RecordCount(), 2);
  program_->Screen().GetWindow().UserCloseRequested();
  EXPECT_EQ(db.RecordCount(), 0);
  EXPECT_TRUE(db.AtEnd());
  EXPECT_EQ(program_->Run(), 0);
  EXPECT_TRUE(program_->Released());
  EXPECT_TRUE(program_->State().adminPassword.empty());
}

}  // namespace

namespace {

// The first parameter is the value written to the settings file, where nullptr means that no file
// is written. The second says whether both title lines should be visible.
class TitleVisibilityTest : public testing_support::ProgramFixture,
                            public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(TitleVisibilityTest, OnlyTheWordTrueShowsBothTitleLines) {
  const auto [settings, shown] = GetParam();
  // The file must exist before StartProgram and is written in GBK, the encoding the program reads.
  // The literal here is UTF-8 and has to be converted.
  if (settings) {
    std::ofstream(directory_ / "ztsz.qvd", std::ios::binary)
        << platform::Utf8ToGbk(std::string("[标题是否显示]\r\n是否显示=") + settings + "\r\n");
  }
  MakeDatabase("");
  ScriptLogin("");
  StartProgram();
  EXPECT_EQ(program_->Screen().Title1().Visible(), shown);
  EXPECT_EQ(program_->Screen().Title2().Visible(), shown);
  // The prize level box has the focus in each of the cases, whether the titles are shown or
  // hidden.
  EXPECT_TRUE(program_->Screen().Control("组合框_奖项等级").HasFocus());
}

// The cases are no file, the word for true, the word for false, an empty value, and a word for
// yes. The last one shows that a similar meaning is not enough: the value has to be 真 itself.
INSTANTIATE_TEST_SUITE_P(Settings, TitleVisibilityTest,
                         ::testing::Values(std::pair<const char*, bool>{nullptr, false},
                                           std::pair<const char*, bool>{"真", true},
                                           std::pair<const char*, bool>{"假", false},
                                           std::pair<const char*, bool>{"", false},
                                           std::pair<const char*, bool>{"是", false}));

}  // namespace
