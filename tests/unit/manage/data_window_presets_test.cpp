// The four preset pages, driven as the operator drives them: each page lists its table, adds,
// changes and deletes entries, and the draw screen's matching list follows every change.
#include <gtest/gtest.h>

#include "support/data_window_fixture.h"
#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/ui.h"

namespace {

using testing_support::Table;

// Runs one set of checks over four preset pages that differ in their table, controls and messages
// but share their behaviour. PresetCase holds those differences, and the helpers of
// PresetPagesTest turn a case into button names, queries and the matching page state. The
// parameterised tests go through the four cases, while the later tests mostly take the level page
// for what depends on the order of actions. Throughout, the record being edited is tracked apart
// from the list's selected index, and an expected draw list is read from the database after the
// change.
constexpr char kErrorTitle[] = "错误提示：";
constexpr char kConfirm[] = "你确定的要删除该记录吗？";

// Describes one page by its names, so a further page with the same behaviour needs a further entry
// rather than new tests.
struct PresetCase {
  const char* label;
  // The tab index, counted from 0 with the company page first. State also uses it, less one, to
  // pick the page's state, so it has to stay within 1 to 4.
  int page;
  const char* table;
  const char* field;
  const char* list;
  const char* numberEdit;
  const char* textEdit;
  const char* buttons;  // the buttons' common part: 按钮_<buttons>_新增, _保存, _删除
  const char* emptyTextMessage;
  const char* drawCombo;
  const char* drawComboQuery;  // what the draw screen's list shows after a change
};

// The order matters beyond the parameterised tests: Level takes entry 0, and later tests take
// entry 1 for the prizes and entry 3 for the guests.
const PresetCase kCases[] = {
    {"level", 1, "奖项等级表", "奖项等级", "超级列表框_奖项等级", "编辑框_奖项等级_编号",
     "编辑框_奖项等级_奖项等级", "奖项等级设置", "奖项等级不能为空，请输入你要新增的奖项等级！",
     "组合框_奖项等级", "select 奖项等级 from 奖项等级表"},
    {"prize", 2, "奖品预设表", "奖品预设", "超级列表框_奖品项目预设", "编辑框_奖品预设_编号",
     "编辑框_奖品预设_奖品项目", "奖品项目预设", "奖品项目不能为空，请输入你要新增的奖品项目！",
     "组合框_所中奖品奖金", "select 奖品预设 from 奖品预设表"},
    // The draw screen shows prizes after the start, so a change of the cash amounts reloads
    // the prizes.
    {"cash", 3, "奖金预设表", "奖金预设", "超级列表框_奖金项目预设", "编辑框_奖金预设_编号",
     "编辑框_奖金预设_奖金项目", "奖金项目预设", "奖金项目不能为空，请输入你要新增的奖金项目！",
     "组合框_所中奖品奖金", "select 奖品预设 from 奖品预设表"},
    {"guest", 4, "抽奖嘉宾预设表", "抽奖嘉宾预设", "超级列表框_抽奖嘉宾预设",
     "编辑框_抽奖嘉宾预设_编号", "编辑框_抽奖嘉宾预设_抽奖嘉宾", "抽奖嘉宾预设",
     "抽奖嘉宾不能为空，请输入你要新增的抽奖嘉宾！", "组合框_抽奖嘉宾",
     "select 抽奖嘉宾预设 from 抽奖嘉宾预设表"},
};

class PresetPagesTest : public testing_support::DataWindowFixture {
 protected:
  // Starts with three entries in every preset table: the fixture's one, then 二 and 三.
  void Start() {
    StartWith(Numbered(1));
    // These rows go in behind the running program's back, so the draw screen's lists are compared
    // only after a change made through the page.
    for (const PresetCase& c : kCases) {
      Sql(std::string("insert into ") + c.table + " (编号, " + c.field + ") values (2, '二');" +
          "insert into " + c.table + " (编号, " + c.field + ") values (3, '三')");
    }
  }
  void Open(const PresetCase& c, const std::function<void()>& work) {
    InDataWindow([&] {
      ShowPage(c.page);
      work();
    });
  }
  std::string Button(const PresetCase& c, const char* action) {
    return std::string("按钮_") + c.buttons + "_" + action;
  }
  void Press(const PresetCase& c, const char* action) { ClickOn(Button(c, action).c_str()); }
  std::string Number(const PresetCase& c) { return D(c.numberEdit).Text(); }
  std::string Text(const PresetCase& c) { return D(c.textEdit).Text(); }
  Table Stored(const PresetCase& c) {
    return Query(std::string("select 编号, ") + c.field + " from " + c.table +
                 " order by 记录顺序");
  }
  // The query runs when this is called, so call it after the change under test; an earlier result
  // would hold the old entries.
  std::vector<std::string> DrawListShould(const PresetCase& c) {
    std::vector<std::string> items;
    for (const auto& row : Query(c.drawComboQuery)) items.push_back(row[0]);
    return items;
  }
  // Returns a reference into the program's page states, so reading it again after a click gives
  // the new values.
  manage::PresetPageState& State(const PresetCase& c) {
    manage::PresetPageState* states[] = {&Pages().level, &Pages().prize, &Pages().cash,
                                         &Pages().guest};
    return *states[c.page - 1];
  }
  void ExpectError(const std::string& text) {
    backend_.ExpectMessageBox(text, kErrorTitle, tk::kMbIconStop);
  }
};

// Adds the case parameter to the fixture; each TEST_P below runs once for every entry of kCases.
class EveryPresetPage : public PresetPagesTest, public testing::WithParamInterface<PresetCase> {};

TEST_P(EveryPresetPage, OpensOnTheLastEntryAndANewEntryIsStoredTrimmedAndShownLast) {
  const PresetCase& c = GetParam();
  Start();
  Open(c, [&] {
    auto& list = List(c.list);
    ASSERT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.Items()[1], (std::vector<std::string>{"2", "2", "二"}));
    EXPECT_EQ(list.Columns()[0].width, 0);
    EXPECT_EQ(list.Columns()[1].width, 60);
    EXPECT_EQ(list.Columns()[2].width, 178);
    // Nothing is highlighted in the list, yet the edits show the last entry and its record order
    // is current, so a save or deletion would act on that entry.
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(Number(c), "3");
    EXPECT_EQ(Text(c), "三");
    EXPECT_EQ(State(c).selectedRecordOrder, "3");

    Press(c, "新增");
    EXPECT_EQ(Number(c), "");
    EXPECT_EQ(Text(c), "");
    EXPECT_EQ(State(c).newMode, 1);
    // The number is stored as a whole number, so 007 comes back as 7. The text loses its outer
    // spaces but keeps the one inside.
    TypeIn(c.numberEdit, "007");
    TypeIn(c.textEdit, "  特别 奖 ");
    Press(c, "保存");
    EXPECT_EQ(list.ItemCount(), 4);
    EXPECT_EQ(Number(c), "7");
    EXPECT_EQ(Text(c), "特别 奖");
    EXPECT_EQ(State(c).newMode, 0);
    // The index counts from 0 and is 3 for the fourth item, while the record order comes from the
    // table and is kept as text.
    EXPECT_EQ(State(c).selectedIndex, 3);
    EXPECT_EQ(State(c).selectedRecordOrder, "4");
  });
  EXPECT_EQ(Stored(c).back(), (std::vector<std::string>{"7", "特别 奖"}));
  EXPECT_EQ(Combo(c.drawCombo).Items(), DrawListShould(c));
  // The cash page is left out because its draw list holds prizes, where the new cash entry cannot
  // appear.
  if (c.page != 3) {
    EXPECT_EQ(Combo(c.drawCombo).Items().back(), "特别 奖");
  }
}

TEST_P(EveryPresetPage, AnEmptyNumberOrTextIsRefusedAndTheFocusGoesIntoIt) {
  const PresetCase& c = GetParam();
  Start();
  Open(c, [&] {
    Press(c, "新增");
    // The number is checked before the text: with both empty only the number is named, and the
    // text is named once the number is 5.
    ExpectError("编号不能为空，请输入对应编号！");
    Press(c, "保存");
    EXPECT_TRUE(D(c.numberEdit).HasFocus());
    TypeIn(c.numberEdit, "5");
    ExpectError(c.emptyTextMessage);
    Press(c, "保存");
    EXPECT_TRUE(D(c.textEdit).HasFocus());
    EXPECT_EQ(State(c).newMode, 1);
  });
  EXPECT_EQ(Stored(c).size(), 3u);
}

TEST_P(EveryPresetPage, ASelectedEntryIsChangedAndShownAgainAtItsIndex) {
  const PresetCase& c = GetParam();
  Start();
  Open(c, [&] {
    List(c.list).UserSelect(1);
    EXPECT_EQ(Number(c), "2");
    EXPECT_EQ(Text(c), "二");
    TypeIn(c.numberEdit, "20");
    TypeIn(c.textEdit, "O'Neil 100% \"甲\" ");
    Press(c, "保存");
    EXPECT_EQ(Number(c), "20");
    EXPECT_EQ(Text(c), "O'Neil 100% \"甲\"");
    EXPECT_EQ(List(c.list).ItemText(1, 2), "O'Neil 100% \"甲\"");
  });
  EXPECT_EQ(Stored(c)[1], (std::vector<std::string>{"20", "O'Neil 100% \"甲\""}));
  EXPECT_EQ(Stored(c).size(), 3u);
  EXPECT_EQ(Combo(c.drawCombo).Items(), DrawListShould(c));
}

TEST_P(EveryPresetPage, DeletingAsksFirstThenRemovesTheCurrentEntryAndShowsTheLast) {
  const PresetCase& c = GetParam();
  Start();
  Open(c, [&] {
    List(c.list).UserSelect(1);
    backend_.ExpectMessageBox(kConfirm, "温馨提示：", tk::kMbIconQuestion | tk::kMbOkCancel,
                              tk::kIdCancel);
    Press(c, "删除");
    EXPECT_EQ(List(c.list).ItemCount(), 3);
    EXPECT_EQ(Text(c), "二");
    backend_.ExpectMessageBox(kConfirm, "温馨提示：", tk::kMbIconQuestion | tk::kMbOkCancel);
    Press(c, "删除");
    EXPECT_EQ(List(c.list).ItemCount(), 2);
    // The edits show the last entry, 三, but the index has only gone down by one, from 1 to 0.
    // After a deletion the two do not refer to the same item.
    EXPECT_EQ(Text(c), "三");
    EXPECT_EQ(State(c).selectedIndex, 0);
  });
  // The first entry's text differs from page to page, so it is taken from the table; what is fixed
  // here is its number and that 二 is gone.
  EXPECT_EQ(Stored(c), (Table{{"1", Stored(c)[0][1]}, {"3", "三"}}));
  EXPECT_EQ(Combo(c.drawCombo).Items(), DrawListShould(c));
}

// The label becomes the end of the test's name, so labels must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pages, EveryPresetPage, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

const PresetCase& Level() { return kCases[0]; }

TEST_F(PresetPagesTest, TheSelectedIndexOutlivesTheWindowAndAnIndexWithoutAnItemShowsNothing) {
  Start();
  const PresetCase& c = Level();
  // Right after the first opening a change writes the record shown, the last one, and then
  // shows item 0.
  Open(c, [&] {
    TypeIn(c.textEdit, "改三");
    Press(c, "保存");
    EXPECT_EQ(Text(c), "一等奖");
    List(c.list).UserSelect(0);
    backend_.ExpectMessageBox(kConfirm, "温馨提示：", tk::kMbIconQuestion | tk::kMbOkCancel);
    Press(c, "删除");
  });
  EXPECT_EQ(Stored(c), (Table{{"2", "二"}, {"3", "改三"}}));
  // Deleting at index 0 takes the index down to -1, and this value is still there at the next
  // opening.
  EXPECT_EQ(State(c).selectedIndex, -1);
  Open(c, [&] {
    EXPECT_EQ(Text(c), "改三");
    TypeIn(c.textEdit, "再改");
    Press(c, "保存");
    // The save itself succeeds, since the last record was current on opening. Afterwards the page
    // shows the item at index -1, which does not exist, and so the edits and the current record
    // become empty.
    EXPECT_EQ(Number(c), "");
    EXPECT_EQ(Text(c), "");
    EXPECT_EQ(State(c).selectedRecordOrder, "");
  });
  EXPECT_EQ(Stored(c), (Table{{"2", "二"}, {"3", "再改"}}));
}

TEST_F(PresetPagesTest, NewModeLastsUntilTheNextReloadAndDeletionTakesTheEarlierRecord) {
  Start();
  const PresetCase& c = Level();
  Open(c, [&] {
    // New, then an entry chosen in the list: the save adds a copy as a new row.
    Press(c, "新增");
    // Choosing an entry fills the edits but does not end new mode, unlike on the participants
    // page. The copy therefore keeps the number 2 in the final table.
    List(c.list).UserSelect(1);
    TypeIn(c.textEdit, "二的副本");
    Press(c, "保存");
    EXPECT_EQ(List(c.list).ItemCount(), 4);
    // New, then delete: the record current before the new button goes.
    List(c.list).UserSelect(0);
    // The new button clears the edits but not the current record, so the deletion removes the
    // first entry chosen just before.
    Press(c, "新增");
    backend_.ExpectMessageBox(kConfirm, "温馨提示：", tk::kMbIconQuestion | tk::kMbOkCancel);
    Press(c, "删除");
    EXPECT_EQ(State(c).newMode, 0);
    EXPECT_EQ(Text(c), "二的副本");
  });
  EXPECT_EQ(Stored(c), (Table{{"2", "二"}, {"3", "三"}, {"2", "二的副本"}}));
}

TEST_F(PresetPagesTest, DeletingTheOnlyEntryEmptiesThePageAndAFurtherDeletionChangesNothing) {
  StartWith(Numbered(1));
  const PresetCase& c = Level();
  Open(c, [&] {
    backend_.ExpectMessageBox(kConfirm, "温馨提示：", tk::kMbIconQuestion | tk::kMbOkCancel);
    Press(c, "删除");
    EXPECT_EQ(List(c.list).ItemCount(), 0);
    EXPECT_EQ(Number(c), "");
    EXPECT_EQ(Text(c), "");
    // The question is asked even when there is no record left to delete, so it has to be announced
    // a second time.
    backend_.ExpectMessageBox(kConfirm, "温馨提示：", tk::kMbIconQuestion | tk::kMbOkCancel);
    Press(c, "删除");
    // A change with no current record writes nothing.
    TypeIn(c.numberEdit, "1");
    TypeIn(c.textEdit, "无主");
    Press(c, "保存");
  });
  EXPECT_TRUE(Stored(c).empty());
  EXPECT_TRUE(Combo("组合框_奖项等级").Items().empty());
}

TEST_F(PresetPagesTest, NumbersAreStoredAsWholeNumbersHeldWithin32BitsAndTextsExactly) {
  // Numbers above the 32-bit limit are held at it: 2147483648 is one too many and becomes
  // 2147483647, as does the number of 23 digits. A text of three spaces passes the empty check and
  // is stored empty.
  const struct {
    const char* number;
    const char* text;
    const char* storedNumber;
    const char* storedText;
  } cases[] = {
      {"007", "   ", "7", ""},
      {"2147483647", "a'b", "2147483647", "a'b"},
      {"2147483648", "%_%", "2147483647", "%_%"},
      {"99999999999999999999999", "\"; delete from 奖项等级表; --", "2147483647",
       "\"; delete from 奖项等级表; --"},
      {"0", "很长的名称很长的名称很长的名称很长的名称很长的名称很长的名称", "0",
       "很长的名称很长的名称很长的名称很长的名称很长的名称很长的名称"},
  };
  StartWith(Numbered(1));
  const PresetCase& c = Level();
  Open(c, [&] {
    for (const auto& n : cases) {
      Press(c, "新增");
      TypeIn(c.numberEdit, n.number);
      TypeIn(c.textEdit, n.text);
      Press(c, "保存");
      EXPECT_EQ(Number(c), n.storedNumber) << n.number;
      EXPECT_EQ(Text(c), n.storedText) << n.text;
    }
  });
  const Table stored = Stored(c);
  // The fixture's own entry comes first, so case i is found at row i + 1.
  ASSERT_EQ(stored.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(stored[i + 1],
              (std::vector<std::string>{cases[i].storedNumber, cases[i].storedText}));
  }
}

TEST_F(PresetPagesTest, APrizeChangeWhileTheDrawScreenShowsCashReloadsTheCashAmounts) {
  StartWith(Numbered(1));
  backend_.Click(At("单选框_现金"));
  // The amount is added after the switch to cash, so finding 8000 in the list shows that the prize
  // change read the cash table again.
  Sql("insert into 奖金预设表 (编号, 奖金预设) values (2, '8000')");
  Open(kCases[1], [&] {
    TypeIn(kCases[1].textEdit, "平板电脑");
    Press(kCases[1], "保存");
  });
  EXPECT_EQ(Combo("组合框_所中奖品奖金").Items(), (std::vector<std::string>{"5000", "8000"}));
}

TEST_F(PresetPagesTest, AMissingTableLeavesItsPageEmptyAndTheOthersWork) {
  StartWith(Numbered(1));
  // The table goes after the start and no message is announced: unlike the participants page, this
  // one just stays empty, and saving a new entry adds nothing.
  Sql("drop table 奖项等级表");
  Open(Level(), [&] {
    EXPECT_EQ(List(Level().list).ItemCount(), 0);
    EXPECT_EQ(Text(Level()), "");
    Press(Level(), "新增");
    TypeIn(Level().numberEdit, "1");
    TypeIn(Level().textEdit, "特等奖");
    Press(Level(), "保存");
    EXPECT_EQ(List(Level().list).ItemCount(), 0);
    // The guest page is opened in the same window, to show that the failed reads and the failed
    // save do not carry over to it.
    ShowPage(4);
    EXPECT_EQ(List(kCases[3].list).ItemCount(), 1);
  });
  EXPECT_TRUE(Combo("组合框_奖项等级").Items().empty());
}

}  // namespace
