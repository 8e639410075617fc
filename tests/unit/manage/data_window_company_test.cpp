// The data window itself and its first page: the frame, the pages it opens with, the company
// and event names stored trimmed with the draw screen's caption following, and the title
// switch.
#include <gtest/gtest.h>

#include "support/data_window_fixture.h"
#include "toolkit/choice_controls.h"
#include "toolkit/ui.h"

namespace {

using testing_support::Table;

// Works the data window through its controls and checks that three places agree: the window
// itself, the draw screen that owns it, and the stored rows and settings. A test starts the
// program with StartWith, alters the table by Sql where it needs to, and then acts inside
// InDataWindow, whose callback runs while the modal window is open. What is checked after the
// callback has to outlast the window.
class DataWindowCompanyTest : public testing_support::DataWindowFixture {
 protected:
  std::string Caption() { return Screen().GetWindow().Caption(); }
  tk::RadioButton& Radio(const char* name) { return DGet<tk::RadioButton>(name); }
  // Reads the program's settings rather than the radio buttons, so a click that changed the screen
  // but stored nothing would fail.
  std::string StoredTitleSwitch() {
    return program_->State().settings.ReadSetting("标题是否显示", "是否显示");
  }
};

TEST_F(DataWindowCompanyTest, OpensCentredOnItsFirstPageWithTheCompanyRowAndClosesWithEsc) {
  StartWith(Numbered(2));
  InDataWindow([&] {
    const tk::WindowStyle& style = Data().Style();
    EXPECT_EQ(style.geometry.width, 647);
    EXPECT_EQ(style.geometry.height, 357);
    EXPECT_EQ(style.border, tk::BorderStyle::Fixed);
    EXPECT_TRUE(style.centred && style.closeBox && style.escCloses);
    EXPECT_FALSE(style.minimiseBox || style.maximiseBox);
    EXPECT_TRUE(Data().IsModal());
    EXPECT_EQ(Data().Owner(), &Screen().GetWindow());

    auto& tabs = DGet<tk::TabControl>("选择夹1");
    std::vector<std::string> tabTexts;
    for (const tk::TabPage* page : tabs.Pages()) tabTexts.push_back(page->Text());
    EXPECT_EQ(tabTexts, (std::vector<std::string>{"公司及活动信息", "奖项等级预设", "奖品预设",
                                                  "奖金预设", "抽奖嘉宾预设", "抽奖人员数据管理"}));
    EXPECT_EQ(tabs.SelectedIndex(), 0);
    EXPECT_TRUE(D("编辑框_公司名称").Shown());
    EXPECT_FALSE(D("编辑框_幸运号").Shown());

    auto& list = List("超级列表框_公司信息表显示");
    ASSERT_EQ(list.ItemCount(), 1);
    EXPECT_EQ(list.Items()[0], (std::vector<std::string>{"", "星光电子", "2026年会"}));
    // Column 0 has no width and holds an empty text, which puts the company in column 1 and the
    // event in column 2.
    EXPECT_EQ(list.Columns()[0].width, 0);
    EXPECT_EQ(D("编辑框_公司名称").Text(), "星光电子");
    EXPECT_EQ(D("编辑框_活动名称").Text(), "2026年会");
    EXPECT_TRUE(Radio("单选框_标题显示").Checked());

    backend_.PressKey(tk::kKeyEscape);
    EXPECT_FALSE(Data().IsOpen());
  });
  // Being closed is not enough: the ui must no longer find the window by its caption.
  EXPECT_EQ(program_->State().ui.WindowByCaption(testing_support::kDataWindowCaption), nullptr);
}

TEST_F(DataWindowCompanyTest, NamesAreStoredTrimmedAndExactlyAsTypedAndTheCaptionFollows) {
  const std::string longName(3000, 'A');
  // Spaces at the ends go but tabs stay: "  新公司 " is stored as "新公司", "\t活动\t" unchanged. Quotes
  // and semicolons must reach the table as plain text.
  const struct {
    std::string company, event, storedCompany, storedEvent;
  } cases[] = {
      {"  新公司 ", " 年会  ", "新公司", "年会"},
      {"O'Brien \"&\" Co", "100% 满意; drop table 公司信息表", "O'Brien \"&\" Co",
       "100% 满意; drop table 公司信息表"},
      {"   ", "", "", ""},
      {longName, "\t活动\t", longName, "\t活动\t"},
  };
  StartWith(Numbered(1));
  // A second row that neither the window's list nor its update may touch.
  Sql("insert into 公司信息表 (公司名称, 活动名称) values ('第二行', '不动')");
  for (const auto& c : cases) {
    InDataWindow([&] {
      TypeIn("编辑框_公司名称", c.company);
      TypeIn("编辑框_活动名称", c.event);
      ClickOn("按钮_修改");
      // The second click saves texts that are already trimmed, and must change nothing.
      ClickOn("按钮_修改");
      EXPECT_EQ(D("编辑框_公司名称").Text(), c.storedCompany);
      EXPECT_EQ(D("编辑框_活动名称").Text(), c.storedEvent);
      EXPECT_EQ(List("超级列表框_公司信息表显示").ItemCount(), 1);
      EXPECT_EQ(List("超级列表框_公司信息表显示").ItemText(0, 1), c.storedCompany);
    });
    EXPECT_EQ(Query("select 公司名称, 活动名称 from 公司信息表 order by rowid"),
              (Table{{c.storedCompany, c.storedEvent}, {"第二行", "不动"}}));
    EXPECT_EQ(Caption(), c.storedCompany + c.storedEvent + " —— Tamrel抽奖程序 V 5.77");
    EXPECT_EQ(Screen().Title1().Text(), c.storedCompany);
    EXPECT_EQ(Screen().Title2().Text(), c.storedEvent);
  }
}

TEST_F(DataWindowCompanyTest, WithTheCompanyTableEmptyNothingIsStoredAndEverythingShowsEmpty) {
  StartWith(Numbered(1));
  // Deleted after the start, so the window has to read the table when it opens.
  Sql("delete from 公司信息表");
  InDataWindow([&] {
    EXPECT_EQ(D("编辑框_公司名称").Text(), "");
    TypeIn("编辑框_公司名称", "新公司");
    // With no row to change, the click adds none, and the typed name gives way to the empty stored
    // one.
    ClickOn("按钮_修改");
    EXPECT_EQ(D("编辑框_公司名称").Text(), "");
    // The list still shows one row of three empty texts although the table has no rows.
    EXPECT_EQ(List("超级列表框_公司信息表显示").Items(), (Table{{"", "", ""}}));
  });
  EXPECT_TRUE(Query("select * from 公司信息表").empty());
  EXPECT_EQ(Caption(), " —— Tamrel抽奖程序 V 5.77");
  EXPECT_EQ(Screen().Title1().Text(), "");
  EXPECT_EQ(Screen().Title2().Text(), "");
}

TEST_F(DataWindowCompanyTest, TheTitleSwitchShowsAndHidesBothLinesAndStoresTheChoice) {
  StartWith(Numbered(1));
  InDataWindow([&] {
    ClickOn("单选框_标题隐藏");
    EXPECT_FALSE(Screen().Title1().Visible());
    EXPECT_FALSE(Screen().Title2().Visible());
    EXPECT_EQ(StoredTitleSwitch(), "假");
    // New names while the lines are hidden: the texts change, the lines stay hidden.
    TypeIn("编辑框_公司名称", "换名公司");
    ClickOn("按钮_修改");
    EXPECT_EQ(Screen().Title1().Text(), "换名公司");
    EXPECT_FALSE(Screen().Title1().Visible());
  });
  InDataWindow([&] {
    // The reopened window has 标题显示 checked although 假 was stored, so the next click lands on a
    // button that is already checked and must still show the lines and store 真.
    EXPECT_TRUE(Radio("单选框_标题显示").Checked());
    EXPECT_FALSE(Radio("单选框_标题隐藏").Checked());
    ClickOn("单选框_标题显示");
    EXPECT_TRUE(Screen().Title1().Visible());
    EXPECT_TRUE(Screen().Title2().Visible());
    EXPECT_EQ(StoredTitleSwitch(), "真");
  });
}

}  // namespace
