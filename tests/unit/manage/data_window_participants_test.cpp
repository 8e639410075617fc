// The participants page driven as the operator drives it: the grid, new, save with its
// checks and the unique lucky number, delete with the reselection, and delete all with the
// draw screen cleared.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "support/data_window_fixture.h"
#include "toolkit/basic_controls.h"
#include "toolkit/progress_bar.h"
#include "toolkit/ui.h"

namespace {

using testing_support::Table;

// Works the participants page through its edits, buttons and grid, and checks three places after
// each action: the page's own state, the participants table and the draw screen's counters. Open
// brings up the window on the right page, Fill and SelectRow stand for the operator, and Edits,
// GridRow and Stored give the four texts back in one common order so that they can be compared. A
// message box has to be announced with ExpectMessageBox before the click that raises it. The page
// state lives outside the window, so a test can still read it after the window has closed.
constexpr char kLucky[] = "编辑框_幸运号";
constexpr char kStaff[] = "编辑框_工号";
constexpr char kDepartment[] = "编辑框_部门";
constexpr char kName[] = "编辑框_姓名";
constexpr char kNew[] = "按钮_抽奖人员数据_新增一条记录";
constexpr char kSave[] = "按钮_抽奖人员数据_保存当前记录";
constexpr char kDelete[] = "按钮_抽奖人员数据删除当前记录";
constexpr char kDeleteAll[] = "按钮_抽奖人员数据_删除全部记录";
constexpr char kTaken[] = "幸运号重复！请重新输入！";
constexpr char kConfirmAll[] = "你确定要删除数据库所有抽奖人员记录吗？";
constexpr unsigned kStop = tk::kMbIconStop;
constexpr unsigned kQuestion = tk::kMbIconQuestion | tk::kMbOkCancel;

class ParticipantsPageTest : public testing_support::DataWindowFixture {
 protected:
  // Page 5 is the last tab, counted from 0. The work runs while the window is open, so whatever is
  // checked after Open returns sees the state left by a closed window.
  void Open(const std::function<void()>& work) {
    InDataWindow([&] {
      ShowPage(5);
      work();
    });
  }
  void Fill(const std::string& lucky, const std::string& staff, const std::string& department,
            const std::string& name) {
    TypeIn(kLucky, lucky);
    TypeIn(kStaff, staff);
    TypeIn(kDepartment, department);
    TypeIn(kName, name);
  }
  std::vector<std::string> Edits() {
    return {D(kLucky).Text(), D(kStaff).Text(), D(kDepartment).Text(), D(kName).Text()};
  }
  // Columns 0 and 1 are skipped, the narrow first column and the hidden 记录顺序; what remains has the
  // same order as Edits and Stored.
  std::vector<std::string> GridRow(int row) {
    std::vector<std::string> cells;
    for (int c = 2; c <= 5; ++c) cells.push_back(ParticipantsGrid().Cell(row, c));
    return cells;
  }
  void SelectRow(int row) { ParticipantsGrid().UserSetCursor(row, 3); }
  // Grid row 0 is the header, so the participant in grid row n is entry n - 1 here as long as both
  // are in step.
  Table Stored() {
    return Query("select 幸运号, 工号, 部门, 姓名 from 抽奖人员信息表 order by 记录顺序");
  }
  std::string Total() { return At("标签_抽奖总人数").Text(); }
  manage::ParticipantPageState& Page() { return Pages().participants; }
};

TEST_F(ParticipantsPageTest, TheGridListsEveryParticipantInTableOrderWithTheSizeValue) {
  for (const auto& [os, size] : {std::pair{"Microsoft Windows 10 Pro", 20},
                                 std::pair{"Microsoft Windows XP Professional", 16}}) {
    // The system name has to be in place before the program starts, because the font size expected
    // in the grid depends on it.
    system_.osName = os;
    StartWith(Numbered(3));
    // The size is copied into a capture of its own because a structured binding cannot be captured
    // by a lambda directly before C++20.
    Open([&, size = size] {
      tk::DataGrid& grid = ParticipantsGrid();
      ASSERT_EQ(grid.RowCount(), 4);
      ASSERT_EQ(grid.ColumnCount(), 6);
      const int widths[] = {15, 0, 55, 100, 100, 65};
      const char* headers[] = {"", "记录顺序", "幸运号", "工号", "部门", "姓名"};
      for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid.ColumnWidth(c), widths[c]);
        EXPECT_EQ(grid.Cell(0, c), headers[c]);
        EXPECT_EQ(grid.AlignmentAt(0, c), tk::Alignment::Centre);
        EXPECT_EQ(grid.AlignmentAt(2, c), tk::Alignment::Left);
        EXPECT_EQ(grid.FontSizeAt(0, c), size);
        EXPECT_EQ(grid.FontSizeAt(3, c), size);
      }
      EXPECT_EQ(grid.Cell(3, 1), "3");
      EXPECT_EQ(GridRow(3), (std::vector<std::string>{"0003", "G3", "部门3", "员工3"}));
      // Before a row is chosen the lucky number edit already holds 51888 while the other three are
      // empty, and the cursor is on no row.
      EXPECT_EQ(Edits(), (std::vector<std::string>{"51888", "", "", ""}));
      EXPECT_EQ(grid.CursorRow(), -1);
    });
    // The program goes first so that it no longer uses the database file, and the file goes next
    // so that the second round starts from a new one.
    program_.reset();
    std::filesystem::remove(DatabasePath());
  }
}

TEST_F(ParticipantsPageTest, AnEmptyRequiredInputIsRefusedInOrderAndOnlyTheLaterOnesTakeTheFocus) {
  // The cases fix the order of the checks: with everything empty the lucky number is named, with
  // only the number filled in the department is named before the name, and a complete entry gets
  // as far as the duplicate check.
  const struct {
    const char* lucky;
    const char* department;
    const char* name;
    const char* message;
    const char* focus;  // null: the focus stays on the save button
  } cases[] = {
      {"51888", "", "", "部门内容不能为空，请输入部门信息！", kDepartment},
      {"", "", "", "幸运号内容为空，请输入幸运号信息！！", nullptr},
      {"", "销售", "张三", "幸运号内容为空，请输入幸运号信息！！", nullptr},
      {"9", "销售", "", "姓名不能为空，请输入抽奖人员姓名！", kName},
      {"0001", "销售", "张三", kTaken, kLucky},
  };
  StartWith(Numbered(2));
  Open([&] {
    for (const auto& c : cases) {
      ClickOn(kNew);
      Fill(c.lucky, "", c.department, c.name);
      // This compares addresses, not texts. It holds because the last case stores kTaken itself;
      // the same words written out again in the table might not match.
      backend_.ExpectMessageBox(c.message, c.message == kTaken ? "错误提示：" : "提示：", kStop);
      ClickOn(kSave);
      EXPECT_TRUE(D(c.focus ? c.focus : kSave).HasFocus()) << c.message;
      EXPECT_EQ(Page().newMode, 1);
    }
  });
  EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(ParticipantsPageTest, SavingRightAfterOpeningWithTheLayoutsNumberAsksForTheDepartment) {
  StartWith(Numbered(1));
  Open([&] {
    // The 51888 already in the edit satisfies the lucky number check, so the first complaint is
    // about the department.
    backend_.ExpectMessageBox("部门内容不能为空，请输入部门信息！", "提示：", kStop);
    ClickOn(kSave);
  });
}

TEST_F(ParticipantsPageTest, ANewParticipantIsStoredSelectedAndCountedAndASecondSaveChangesIt) {
  StartWith(Numbered(2));
  Open([&] {
    SelectRow(1);
    ClickOn(kNew);
    EXPECT_EQ(Edits(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(Page().newMode, 1);
    // Staff number, department and name are trimmed at both ends, but the lucky number keeps its
    // trailing space, both in the edit and in the table.
    Fill("0099 ", " G99 ", " 销售部 ", "  王五 ");
    ClickOn(kSave);
    EXPECT_EQ(ParticipantsGrid().RowCount(), 4);
    // Two participants and the header fill rows 0 to 2, so the new one lands in row 3 and is
    // selected there.
    EXPECT_EQ(ParticipantsGrid().CursorRow(), 3);
    EXPECT_EQ(Page().row, 3);
    EXPECT_EQ(Page().recordOrder, 3);
    EXPECT_EQ(Page().newMode, 0);
    EXPECT_EQ(Total(), "3");
    EXPECT_EQ(Edits(), (std::vector<std::string>{"0099 ", "G99", "销售部", "王五"}));
    // The new participant's own lucky number is no duplicate of itself.
    TypeIn(kName, "王五一");
    ClickOn(kSave);
    EXPECT_EQ(ParticipantsGrid().CursorRow(), 3);
  });
  EXPECT_EQ(Stored().back(), (std::vector<std::string>{"0099 ", "G99", "销售部", "王五一"}));
  EXPECT_EQ(Stored().size(), 3u);
  EXPECT_EQ(CountWhere("是否中奖=0 and 是否弃权=0 and 中奖时间=''"), 3);
}

TEST_F(ParticipantsPageTest, ALuckyNumberIsRefusedWhenAnotherHasItAfterTrimmingByteForByte) {
  // The typed number is trimmed of spaces before the comparison, but the stored one is not: "0001
  // " meets the stored "0001", while "0004" differs from the stored "0004 ". Letter case, leading
  // zeros and a tab all count as differences, and three spaces pass as a number of their own.
  const struct {
    const char* typed;
    bool refused;
  } cases[] = {
      {"0001", true}, {"0001 ", true}, {"  0001", true}, {"0004", false},
      {"a1", false},  {"1", false},    {"   ", false},   {"0001\t", false},
  };
  StartWith(Numbered(3));
  Sql("insert into 抽奖人员信息表 (幸运号, 部门, 姓名) values ('0004 ', '甲', '乙'), ('A1', '甲', "
      "'乙')");
  Open([&] {
    for (const auto& c : cases) {
      ClickOn(kNew);
      Fill(c.typed, "", "部门", "姓名");
      if (c.refused) backend_.ExpectMessageBox(kTaken, "错误提示：", kStop);
      ClickOn(kSave);
      EXPECT_EQ(Page().newMode, c.refused ? 1 : 0) << "'" << c.typed << "'";
    }
  });
  const Table stored = Stored();
  // Three numbered participants, two inserted by hand and five accepted cases make ten, so the
  // first accepted number, 0004, is at index 5 and the last at index 9.
  ASSERT_EQ(stored.size(), 10u);
  EXPECT_EQ(stored[5][0], "0004");
  EXPECT_EQ(stored[8][0], "   ");
  EXPECT_EQ(stored[9][0], "0001\t");
}

TEST_F(ParticipantsPageTest, AChangeRewritesTheSelectedParticipantButNeverItsLuckyNumber) {
  StartWith(Numbered(3));
  Open([&] {
    SelectRow(2);
    EXPECT_EQ(Edits(), (std::vector<std::string>{"0002", "G2", "部门2", "员工2"}));
    EXPECT_EQ(Page().recordOrder, 2);
    // A participant added meanwhile by another program: a change does not count again.
    Sql("insert into 抽奖人员信息表 (幸运号) values ('0100')");
    Fill("0002", " G22", " 财务部 ", "员工二");
    ClickOn(kSave);
    EXPECT_EQ(ParticipantsGrid().CursorRow(), 2);
    EXPECT_EQ(Edits(), (std::vector<std::string>{"0002", "G22", "财务部", "员工二"}));
    // The grid is read again and shows four participants below its header, but the total on the
    // draw screen keeps the 3 it had.
    EXPECT_EQ(Total(), "3");
    EXPECT_EQ(ParticipantsGrid().RowCount(), 5);

    // Another participant's lucky number is refused; a free one changes nothing.
    TypeIn(kLucky, "0003");
    backend_.ExpectMessageBox(kTaken, "错误提示：", kStop);
    ClickOn(kSave);
    TypeIn(kLucky, "7777");
    TypeIn(kName, "不会存");
    ClickOn(kSave);
    // The save raised no message, yet the edits are back at the stored values: neither 7777 nor
    // the new name was taken.
    EXPECT_EQ(Edits(), (std::vector<std::string>{"0002", "G22", "财务部", "员工二"}));
  });
  EXPECT_EQ(Stored()[1], (std::vector<std::string>{"0002", "G22", "财务部", "员工二"}));
  EXPECT_EQ(CountWhere("幸运号='7777'"), 0);
}

TEST_F(ParticipantsPageTest, SavingWithNothingSelectedAndNoNewEntryExplainsBothWays) {
  StartWith(Numbered(1));
  Open([&] {
    Fill("0005", "", "部门", "姓名");
    // The four inputs would pass the earlier checks, so what stops this save is that no row is
    // selected and new mode is off.
    backend_.ExpectMessageBox(
        "第一、如果新增记录，请先按新增记录，填写必填资料后，点击保存；第二、如果修改记录，请先选择"
        "你"
        "要保存的记录，更改内容后，点击保存。",
        "错误提示：", kStop | tk::kMbOkCancel, tk::kIdCancel);
    ClickOn(kSave);
  });
  EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(ParticipantsPageTest, AFailedInsertOrChangeIsReportedAndChangesNothing) {
  StartWith(Numbered(2));
  // The triggers make SQLite abort the insert and the update, which is how a failing statement is
  // produced while the table can still be read. They come after StartWith, whose own inserts they
  // would otherwise block.
  Sql("create trigger 拒绝 before insert on 抽奖人员信息表 begin select raise(abort, 'no'); end;"
      "create trigger 拒绝改 before update on 抽奖人员信息表 begin select raise(abort, 'no'); end");
  Open([&] {
    ClickOn(kNew);
    Fill("0009", "", "部门", "姓名");
    backend_.ExpectMessageBox("新增记录失败！请重新尝试！", "错误提示", kStop);
    ClickOn(kSave);
    // After a failed insert the page stays in new mode with the typed texts in place, so the
    // operator can press save again.
    EXPECT_EQ(Page().newMode, 1);
    EXPECT_EQ(Edits(), (std::vector<std::string>{"0009", "", "部门", "姓名"}));
    EXPECT_EQ(Total(), "2");

    // Choosing a row ends new mode: the next save is a change, as the message expected for it
    // shows.
    SelectRow(1);
    TypeIn(kName, "新名字");
    backend_.ExpectMessageBox("修改数据失败！请重新尝试！", "提示：", tk::kMbIconInformation);
    ClickOn(kSave);
    EXPECT_EQ(D(kName).Text(), "新名字");
  });
  EXPECT_EQ(Stored()[0][3], "员工1");
}

TEST_F(ParticipantsPageTest, DeletingSelectsTheParticipantThatTookThePlaceOrTheNewLastOne) {
  // With five participants, deleting row 3 moves 0004 up into row 3. Deleting row 5 leaves no row
  // 5, so the selection falls back to row 4, which is 0004 too.
  const struct {
    int selected;
    int rowAfter;
    const char* luckyAfter;
  } cases[] = {{3, 3, "0004"}, {5, 4, "0004"}, {1, 1, "0002"}};
  for (const auto& c : cases) {
    StartWith(Numbered(5));
    Open([&] {
      SelectRow(c.selected);
      ClickOn(kDelete);
      EXPECT_EQ(ParticipantsGrid().RowCount(), 5);
      EXPECT_EQ(ParticipantsGrid().CursorRow(), c.rowAfter);
      EXPECT_EQ(Page().row, c.rowAfter);
      EXPECT_EQ(D(kLucky).Text(), c.luckyAfter);
      // The record order is compared with the hidden column and not with the row number, since the
      // two need not agree once a row has been deleted.
      EXPECT_EQ(Page().recordOrder, platform::ToInteger(ParticipantsGrid().Cell(c.rowAfter, 1)));
      EXPECT_EQ(Total(), "4");
    });
    EXPECT_EQ(CountWhere("幸运号='000" + std::to_string(c.selected) + "'"), 0);
    EXPECT_EQ(Stored().size(), 4u);
    program_.reset();
    std::filesystem::remove(DatabasePath());
  }
}

TEST_F(ParticipantsPageTest,
       DeletingWithoutASelectionAsksForOneAndTheOnlyParticipantEmptiesThePage) {
  StartWith(Numbered(1));
  Open([&] {
    backend_.ExpectMessageBox("请选择你要删除的记录！", "温馨提示：", kStop);
    ClickOn(kDelete);
    SelectRow(1);
    // The new button empties the edits but does not drop the selection, so the deletion still
    // takes row 1 and also ends new mode.
    ClickOn(kNew);
    ClickOn(kDelete);
    EXPECT_EQ(Page().newMode, 0);
    EXPECT_EQ(ParticipantsGrid().RowCount(), 1);
    EXPECT_EQ(Edits(), (std::vector<std::string>{"", "", "", ""}));
    // The page keeps row 1 although only header row 0 is left, so this value may point past the
    // end of the grid.
    EXPECT_EQ(Page().row, 1);
    EXPECT_EQ(Total(), "0");
    // Saving a whole participant without the new button changes nothing: its row is gone,
    // and nothing is selected afterwards.
    Fill("0001", "G1", "部门1", "员工1");
    ClickOn(kSave);
    EXPECT_EQ(ParticipantsGrid().CursorRow(), -1);
    EXPECT_EQ(Edits(), (std::vector<std::string>{"0001", "G1", "部门1", "员工1"}));
  });
  EXPECT_TRUE(Stored().empty());
}

TEST_F(ParticipantsPageTest, TheSelectionOutlivesTheWindowButNewEntryModeDoesNot) {
  StartWith(Numbered(3));
  Open([&] {
    SelectRow(2);
    ClickOn(kNew);
  });
  EXPECT_EQ(Page().newMode, 0);
  Open([&] {
    EXPECT_EQ(ParticipantsGrid().CursorRow(), -1);
    // The grid shows no cursor, but the page still remembers 0002 from the first opening, and that
    // is the participant deleted.
    ClickOn(kDelete);
  });
  EXPECT_EQ(CountWhere("幸运号='0002'"), 0);
  EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(ParticipantsPageTest, DeletingAllClearsTheTableBothWinnerListsAndTheDrawScreensLabels) {
  StartWith(Numbered(3));
  // One round is drawn first, so that there is a winner in the list for the deletion to clear.
  FillInputs();
  Press();
  Advance(2);
  Press();
  ASSERT_EQ(Screen().WinnersGrid().RowCount(), 2);
  Open([&] {
    SelectRow(1);
    backend_.ExpectMessageBox(kConfirmAll, "询问：", kQuestion, tk::kIdCancel);
    ClickOn(kDeleteAll);
    EXPECT_EQ(ParticipantsGrid().RowCount(), 4);
    EXPECT_EQ(D(kLucky).Text(), "0001");

    // One click raises both boxes, first the question and then the notice, and they are announced
    // in that order.
    backend_.ExpectMessageBox(kConfirmAll, "询问：", kQuestion);
    backend_.ExpectMessageBox("删除完毕！", "", tk::kMbOk);
    ClickOn(kDeleteAll);
    EXPECT_EQ(ParticipantsGrid().RowCount(), 1);
    EXPECT_EQ(D("分组框21").Text(), "数据删除完毕");
    EXPECT_EQ(DGet<tk::ProgressBar>("进度条1").Position(), 0);
    EXPECT_EQ(Edits(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(Page().row, 1);
  });
  // The pause belongs to a successful deletion; the failing one below sleeps for 0 milliseconds.
  EXPECT_EQ(system_.sleptMilliseconds, 1000);
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(Screen().RoundGrid().RowCount(), 1);
  EXPECT_EQ(Screen().WinnersGrid().RowCount(), 1);
  EXPECT_EQ(Screen().WinnersGrid().Cell(0, 2), "幸运号");
  EXPECT_EQ(At("透明标签_部门姓名").Text(), "部门");
  EXPECT_EQ(At("透明标签_跑马标签").Text(), "****");
  EXPECT_EQ(At("透明标签_本次抽奖累计人数").Text(), "0000");
  EXPECT_EQ(Total(), "0");
  EXPECT_EQ(At("标签_已中奖人数").Text(), "0");
}

TEST_F(ParticipantsPageTest, AFailedDeletionOfAllLeavesTheDrawScreenAndReportsNothing) {
  StartWith(Numbered(2));
  // A row trigger fires for each row being deleted, so the table must hold participants for the
  // deletion to fail.
  Sql("create trigger 不删 before delete on 抽奖人员信息表 begin select raise(abort, 'no'); end");
  const std::string marquee = At("透明标签_跑马标签").Text();
  Open([&] {
    SelectRow(2);
    backend_.ExpectMessageBox(kConfirmAll, "询问：", kQuestion);
    ClickOn(kDeleteAll);
    // The edits are emptied even though the deletion failed, while the grid still lists both
    // participants below its header.
    EXPECT_EQ(Edits(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(ParticipantsGrid().RowCount(), 3);
    EXPECT_EQ(D("分组框21").Text(), "");
  });
  EXPECT_EQ(system_.sleptMilliseconds, 0);
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_EQ(At("透明标签_跑马标签").Text(), marquee);
}

TEST_F(ParticipantsPageTest, TextsReachTheTableExactlyAsTheyAreStoredByBoundValues) {
  const std::string longName(4000, 'N');
  StartWith(Numbered(1));
  Open([&] {
    ClickOn(kNew);
    Fill("000123", "'; drop table 抽奖人员信息表; --", "100% \"研发\"", longName);
    ClickOn(kSave);
    ClickOn(kNew);
    // A name of three spaces passes the check for empty input and is then trimmed, so it is stored
    // as an empty text.
    Fill("O'Neil", "_%", " ' ", "   ");
    ClickOn(kSave);
  });
  EXPECT_EQ(Stored(),
            (Table{{"0001", "G1", "部门1", "员工1"},
                   {"000123", "'; drop table 抽奖人员信息表; --", "100% \"研发\"", longName},
                   {"O'Neil", "_%", "'", ""}}));
}

TEST_F(ParticipantsPageTest, AMissingParticipantsTableIsReportedWhenTheGridIsFilled) {
  StartWith(Numbered(2));
  Sql("drop table 抽奖人员信息表");
  // The box is announced before Open because the grid is filled while the page is being opened,
  // before the work inside runs.
  backend_.ExpectMessageBox("数据表打开失败，请检查设置！", "温馨提示：", kStop);
  Open([&] { EXPECT_EQ(ParticipantsGrid().RowCount(), 1); });
}

}  // namespace
