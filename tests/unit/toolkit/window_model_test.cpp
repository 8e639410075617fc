// The window model's own rules: edit box events and spinner, timers on the virtual clock,
// focus, modal windows and the message box script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/data_grid.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/input_box_window.h"
#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace {

// Collects the backend's fault reports instead of failing on them, so that a test can provoke a
// fault and then check how many there were and what they say.
class WindowModelTest : public ::testing::Test {
 protected:
  WindowModelTest()
      : backend_([this](const std::string& f) { faults_.push_back(f); }), ui_(backend_) {}

  tk::WindowStyle Style(const char* caption) {
    tk::WindowStyle style;
    style.caption = caption;
    style.geometry = {0, 0, 300, 200};
    return style;
  }

  // The order of these members matters: the backend's callback appends to faults_, which therefore
  // has to be built before backend_ and destroyed after it, and ui_ is built from backend_.
  std::vector<std::string> faults_;
  tk::HeadlessBackend backend_;
  tk::Ui ui_;
};

TEST_F(WindowModelTest, ProgramAndUserWritesRaiseContentChangedOncePerChange) {
  tk::Window window(ui_, Style("w"));
  auto& edit = window.Add<tk::EditBox>("编辑框_甲", {0, 0, 50, 20});
  int changes = 0;
  edit.onContentChanged = [&] { ++changes; };
  window.Show();
  edit.SetText("1");
  // The same text again is no change. The two changes counted are "" to "1" and "1" to "12".
  edit.SetText("1");
  // Typing replaces the whole text, giving "12" and not "112", and its two characters raise one
  // event.
  backend_.Type(edit, "12");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(edit.Text(), "12");
}

TEST_F(WindowModelTest, IntegerInputTakesDigitsOnlyAndTheSpinnerStaysInRange) {
  tk::Window window(ui_, Style("w"));
  auto& edit = window.Add<tk::EditBox>("编辑框_人数", {0, 0, 50, 20});
  edit.SetIntegerInput(true, 1, 3);
  window.Show();
  // The letters are dropped one by one and do not spoil the whole input: "a2b" leaves "2".
  backend_.Type(edit, "a2b");
  EXPECT_EQ(edit.Text(), "2");
  const struct {
    int steps;
    const char* expected;
  } spins[] = {{1, "3"}, {1, "3"}, {-1, "2"}, {-5, "1"}, {-1, "1"}};
  for (const auto& spin : spins) {
    edit.UserSpin(spin.steps);
    EXPECT_EQ(edit.Text(), std::string(spin.expected)) << spin.steps;
  }
  // A typed number of any length lies above the range: a step down lands on its top.
  for (const std::string& typed : {std::string(20, '9'), std::string(400, '9')}) {
    // Twenty nines are too many for a 64-bit integer and four hundred are beyond the range of a
    // double, so the spinner has to cope with numbers that neither can hold.
    backend_.Type(edit, typed);
    edit.UserSpin(-1);
    EXPECT_EQ(edit.Text(), "3") << typed;
  }
}

TEST_F(WindowModelTest, ReadOnlyBoxesRefuseTypingButTakeProgramWrites) {
  tk::Window window(ui_, Style("w"));
  auto& edit = window.Add<tk::EditBox>("编辑框_姓名", {0, 0, 50, 20});
  edit.SetReadOnly(true);
  // Read-only binds the user and not the program: this write goes in although the flag is already
  // set.
  edit.SetText("管理员");
  window.Show();
  backend_.Type(edit, "x");
  EXPECT_EQ(edit.Text(), "管理员");
  edit.SetText("");
  EXPECT_EQ(edit.Text(), "");
}

TEST_F(WindowModelTest, TimersFireInTimeOrderAndAZeroIntervalStops) {
  tk::Window window(ui_, Style("w"));
  auto& fast = window.Add<tk::Timer>("时钟_快", {});
  auto& slow = window.Add<tk::Timer>("时钟_慢", {});
  std::vector<std::string> ticks;
  fast.onTick = [&] {
    ticks.push_back("f" + std::to_string(backend_.Now()));
    // The timer stops itself from inside its own tick, so the tick at 30 is its last and the one
    // due at 40 must not come.
    if (backend_.Now() >= 30) fast.SetInterval(0);
  };
  slow.onTick = [&] { ticks.push_back("s" + std::to_string(backend_.Now())); };
  window.Show();
  fast.SetInterval(10);
  slow.SetInterval(25);
  // One advance runs through all the due times. Each handler sees the clock at its own due time,
  // not at 60.
  backend_.Advance(60);
  // The fast timer is due at 10, 20 and 30 and then stops; the slow one at 25 and 50, its next
  // time, 75, lying past the end.
  EXPECT_EQ(ticks, (std::vector<std::string>{"f10", "f20", "s25", "f30", "s50"}));
  EXPECT_FALSE(fast.Running());
}

TEST_F(WindowModelTest, ClosingAWindowStopsItsTimersAndClosesTheWindowsItOwns) {
  tk::Window main(ui_, Style("main"));
  tk::Window help(ui_, Style("help"));
  auto& timer = main.Add<tk::Timer>("时钟1", {});
  int ticks = 0;
  timer.onTick = [&] { ++ticks; };
  main.Show();
  // Passing main makes it the owner of help, which is why closing main has to close help too.
  help.Show(&main);
  timer.SetInterval(5);
  main.Close();
  // Long enough for ten ticks of 5, had the timer outlived its window.
  backend_.Advance(50);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(help.IsOpen());
}

TEST_F(WindowModelTest, FocusMovesRaiseLostThenGot) {
  tk::Window window(ui_, Style("w"));
  auto& a = window.Add<tk::EditBox>("甲", {});
  auto& b = window.Add<tk::Button>("乙", {});
  auto& label = window.Add<tk::Label>("丙", {});
  std::vector<std::string> events;
  a.onLostFocus = [&] { events.push_back("a-lost"); };
  b.onGotFocus = [&] { events.push_back("b-got"); };
  window.Show();
  a.SetFocus();
  b.SetFocus();
  // A label cannot take the keyboard, so the request changes nothing: the button keeps the focus
  // and no third event is raised.
  label.SetFocus();
  EXPECT_TRUE(b.HasFocus());
  EXPECT_EQ(events, (std::vector<std::string>{"a-lost", "b-got"}));
}

TEST_F(WindowModelTest, ControlsBehindAModalWindowTakeNoInput) {
  tk::Window main(ui_, Style("main"));
  auto& button = main.Add<tk::Button>("按钮", {});
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  main.Show();
  tk::Window dialog(ui_, Style("dialog"));
  // The script has to be set before ShowModal, which runs it while the dialog is open. Without its
  // Close the dialog would be left waiting, which is a fault of its own.
  backend_.WhenModal([&] {
    backend_.Click(button);
    dialog.Close();
  });
  dialog.ShowModal(&main);
  EXPECT_EQ(clicks, 0);
  // The blocked click is reported as a fault as well as being kept from the handler.
  ASSERT_EQ(faults_.size(), 1u);
  // With the dialog closed, the same button takes clicks again.
  backend_.Click(button);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowModelTest, DisabledOrHiddenControlsIgnoreClicks) {
  tk::Window window(ui_, Style("w"));
  auto& button = window.Add<tk::Button>("按钮", {});
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  window.Show();
  button.SetEnabled(false);
  backend_.Click(button);
  // Enabled again before it is hidden, so that the second click meets one obstacle only, the
  // missing visibility.
  button.SetEnabled(true);
  button.SetVisible(false);
  backend_.Click(button);
  EXPECT_EQ(clicks, 0);
}

TEST_F(WindowModelTest, UnexpectedOrMismatchedMessageBoxesAreFaults) {
  backend_.ExpectMessageBox("甲", "提示：", 0x21, tk::kIdCancel);
  EXPECT_EQ(ui_.Message("甲", "提示：", 0x21), tk::kIdCancel);
  EXPECT_TRUE(faults_.empty());
  // Nothing was announced for this box, which makes the first fault.
  ui_.Message("乙", "", 0x10);
  // Announced with flags 0x10 but shown with 0x40: a difference in the flags alone makes the
  // second fault.
  backend_.ExpectMessageBox("丙", "", 0x10);
  ui_.Message("丙", "", 0x40);
  EXPECT_EQ(faults_.size(), 2u);
}

TEST_F(WindowModelTest, AModalWindowLeftWaitingIsAFaultAndIsClosed) {
  tk::Window dialog(ui_, Style("对话框"));
  // No script was set with WhenModal, yet the call returns, because the backend closes the window
  // itself. A forgotten script thus shows up as a fault and does not hang the test.
  dialog.ShowModal();
  EXPECT_FALSE(dialog.IsOpen());
  ASSERT_EQ(faults_.size(), 1u);
  // The fault carries the window's caption, which tells the reader which window was left open.
  EXPECT_NE(faults_[0].find("对话框"), std::string::npos);
}

TEST_F(WindowModelTest, TheInputBoxGivesTheTypedTextOrNothingOnCancel) {
  // Runs the input box once, types a text and presses the named button. The box exists only while
  // Ask runs, so the script has to look it up by its caption from inside. A failed ASSERT_NE
  // leaves the script alone, not the whole test.
  const auto answerWith = [&](const char* button) {
    backend_.WhenModal([&, button] {
      tk::Window* box = ui_.WindowByCaption("输入");
      ASSERT_NE(box, nullptr);
      backend_.Type(box->Get<tk::EditBox>("编辑框_输入"), "口令");
      backend_.Click(box->Get<tk::Button>(button));
    });
    return tk::InputBoxWindow::Ask(ui_, nullptr, {"请输入：", "输入", "", true});
  };
  EXPECT_EQ(answerWith("按钮_确定"), std::optional<std::string>("口令"));
  // Cancel gives nothing at all even though a text was typed, so a caller can tell it from an
  // empty answer.
  EXPECT_EQ(answerWith("按钮_取消"), std::nullopt);
}

TEST_F(WindowModelTest, EscCancelsTheInputBoxWhereverItsKeyboardIs) {
  for (const char* focus : {"编辑框_输入", "按钮_确定", "按钮_取消"}) {
    SCOPED_TRACE(focus);
    backend_.WhenModal([&, focus] {
      tk::Window* box = ui_.WindowByCaption("输入");
      ASSERT_NE(box, nullptr);
      // The text is typed first so that Esc has something to discard; with an empty box, a wrongly
      // accepted answer would be harder to notice.
      backend_.Type(box->Get<tk::EditBox>("编辑框_输入"), "口令");
      backend_.Focus(*box->Find(focus));
      backend_.PressKey(tk::kKeyEscape);
    });
    EXPECT_EQ(tk::InputBoxWindow::Ask(ui_, nullptr, {"请输入：", "输入", "", true}), std::nullopt);
    EXPECT_EQ(ui_.WindowByCaption("输入"), nullptr);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(faults_.empty()) << faults_.front();
    // Keeps a fault of one round from failing the rounds after it.
    faults_.clear();
  }
}

TEST_F(WindowModelTest, TheInputBoxGrowsSoThatAPromptOfSeveralLinesStaysClearOfItsControls) {
  for (int promptHeight : {0, 36, 90}) {
    SCOPED_TRACE(promptHeight);
    backend_.WhenModal([&] {
      tk::Window* box = ui_.WindowByCaption("输入");
      ASSERT_NE(box, nullptr);
      const tk::Rect prompt = box->Find("标签_提示")->Geometry();
      // The height passed to Ask is a lower bound: the label may be taller, as it may be for 0.
      EXPECT_GE(prompt.height, promptHeight);
      const tk::Rect& frame = box->Geometry();
      for (const char* below : {"编辑框_输入", "按钮_确定", "按钮_取消"}) {
        const tk::Rect at = box->Find(below)->Geometry();
        EXPECT_GE(at.top, prompt.top + prompt.height) << below;
        // The frame and the caption take 40 pixels of the window's height.
        EXPECT_LE(at.top + at.height, frame.height - 40) << below;
      }
      // Ends the modal call; the answer does not matter here, only the layout.
      backend_.Click(box->Get<tk::Button>("按钮_取消"));
    });
    tk::InputBoxWindow::Ask(ui_, nullptr, {"很长的提示", "输入", "", true}, promptHeight);
  }
}

TEST_F(WindowModelTest, AWindowOpensWithTheKeyboardOnItsFirstTabStopUnlessItsCreationChoseOne) {
  tk::Window window(ui_, Style("w"));
  window.Add<tk::Label>("标签", {});
  // This box and the next button would be tab stops, but one is disabled and the other hidden, so
  // both have to be passed over, as does the label.
  window.Add<tk::EditBox>("编辑框_停用", {}).SetEnabled(false);
  window.Add<tk::Button>("按钮_隐藏", {}).SetVisible(false);
  window.Add<tk::RadioButton>("单选框_甲", {});
  auto& checked = window.Add<tk::RadioButton>("单选框_乙", {});
  checked.SetChecked(true);
  auto& last = window.Add<tk::EditBox>("编辑框_末", {});
  window.Show();
  EXPECT_TRUE(checked.HasFocus()) << "a radio group's stop is its checked button";
  window.Close();

  // The handler runs as part of Show, and the focus it sets must win over the default stop, the
  // checked radio button.
  window.onCreated = [&] { last.SetFocus(); };
  window.Show();
  EXPECT_TRUE(last.HasFocus());
}

TEST_F(WindowModelTest, ClosingAnyWindowGivesTheKeyboardBackToTheWindowBelow) {
  const struct {
    const char* how;
    bool modal;
    bool owned;
    bool disableTheControl;  // the control that had the keyboard cannot take it any more
  } cases[] = {
      {"modal, owned", true, true, false},
      {"not modal, owned", false, true, false},
      {"not modal, no owner", false, false, false},
      {"modal, the control disabled meanwhile", true, true, true},
  };
  for (const auto& c : cases) {
    tk::Window main(ui_, Style("main"));
    auto& first = main.Add<tk::EditBox>("编辑框_甲", {});
    auto& second = main.Add<tk::EditBox>("编辑框_乙", {});
    main.Show();
    // The second box and not the first, because the first is where the keyboard lands by default:
    // only this way does the test show that the control was remembered.
    backend_.Focus(second);
    tk::Window other(ui_, Style("other"));
    auto& button = other.Add<tk::Button>("按钮", {});
    // Closes the other window, from inside the modal call or straight after a plain Show, once it
    // has checked that opening the window took the keyboard.
    const auto closeIt = [&] {
      EXPECT_TRUE(button.HasFocus()) << c.how;
      // The remembered control can no longer take the keyboard, so it has to fall to the first
      // box.
      if (c.disableTheControl) second.SetEnabled(false);
      other.Close();
    };
    if (c.modal) {
      backend_.WhenModal(closeIt);
      other.ShowModal(&main);
    } else {
      other.Show(c.owned ? &main : nullptr);
      closeIt();
    }
    EXPECT_TRUE((c.disableTheControl ? first : second).HasFocus()) << c.how;
  }
  EXPECT_TRUE(faults_.empty());
}

// A modal window opened without an owner by a handler of one window goes back to that window
// when it closes, even when another window (owned or not) opened after it is still open.
TEST_F(WindowModelTest, AModalWindowWithoutAnOwnerGivesTheKeyboardBackToTheWindowThatOpenedIt) {
  const struct {
    const char* how;
    bool helpOwned;
    bool openedFromHelp;  // the handler that opens the modal window runs in the other window
  } cases[] = {
      {"from the main window, the other window owned by it", true, false},
      {"from the main window, the other window without an owner", false, false},
      {"from the other window", true, true},
  };
  for (const auto& c : cases) {
    tk::Window main(ui_, Style("main"));
    main.Add<tk::EditBox>("编辑框_甲", {});
    auto& second = main.Add<tk::EditBox>("编辑框_乙", {});
    main.Show();
    tk::Window help(ui_, Style("help"));
    auto& check = help.Add<tk::Button>("按钮_帮助", {});
    help.Show(c.helpOwned ? &main : nullptr);
    // The cast gives both branches a common type; a Button and an EditBox have none of their own
    // for the conditional.
    backend_.Focus(c.openedFromHelp ? static_cast<tk::Control&>(check) : second);

    tk::Window modal(ui_, Style("modal"));
    auto& button = modal.Add<tk::Button>("按钮", {});
    backend_.WhenModal([&] {
      EXPECT_TRUE(button.HasFocus()) << c.how;
      modal.Close();
    });
    // No owner is passed. In the first two cases help was opened later than main, so going back to
    // the newest open window would be wrong.
    modal.ShowModal();
    EXPECT_TRUE((c.openedFromHelp ? static_cast<tk::Control&>(check) : second).HasFocus()) << c.how;
    help.Close();
    main.Close();
  }
  EXPECT_TRUE(faults_.empty());
}

TEST_F(WindowModelTest, ABoxWithoutAnOwnerBelongsToTheNewestModalWindowElseTheMainWindow) {
  tk::Window main(ui_, Style("main"));
  main.Show();
  tk::Window help(ui_, Style("help"));
  help.Show(&main);
  backend_.ExpectMessageBox("甲", "", 0);
  ui_.Message("甲", "", 0);
  // The help window is newer, but it is not modal, so the box belongs to main.
  EXPECT_EQ(backend_.MessageBoxes().back().owner, &main);

  tk::Window dialog(ui_, Style("dialog"));
  backend_.WhenModal([&] {
    backend_.ExpectMessageBox("乙", "", 0);
    ui_.Message("乙", "", 0);
    dialog.Close();
  });
  dialog.ShowModal(&main);
  EXPECT_EQ(backend_.MessageBoxes().back().owner, &dialog);
  EXPECT_TRUE(faults_.empty());
}

TEST_F(WindowModelTest, KeysReachTheWindowItselfAndNoControlThatCannotTakeThem) {
  tk::WindowStyle style = Style("w");
  style.escCloses = true;
  tk::Window window(ui_, style);
  auto& label = window.Add<tk::Label>("标签", {});
  std::vector<int> keys;
  window.onKeyDown = [&](const tk::KeyEvent& key) { keys.push_back(key.keyCode); };
  // Negative codes mark the label's handler: a key that got through to it would appear as -0x71 in
  // the list.
  label.onKeyDown = [&](const tk::KeyEvent& key) { keys.push_back(-key.keyCode); };
  window.Show();
  backend_.PressKey(window, 0x70);
  // The label cannot have the keyboard, so the key reaches neither handler and becomes a fault
  // that names the label.
  backend_.PressKey(label, 0x71);
  EXPECT_EQ(keys, (std::vector<int>{0x70}));
  ASSERT_EQ(faults_.size(), 1u);
  EXPECT_NE(faults_[0].find("标签"), std::string::npos);
  backend_.PressKey(window, tk::kKeyEscape);
  EXPECT_FALSE(window.IsOpen());
}

TEST_F(WindowModelTest, ADropDownListTakesNoTypingButAnEditableComboDoes) {
  tk::Window window(ui_, Style("w"));
  auto& list = window.Add<tk::ComboBox>("组合框_列表", {});
  auto& editable = window.Add<tk::ComboBox>("组合框_可输入", {});
  list.SetTyping(false);
  for (tk::ComboBox* combo : {&list, &editable}) {
    combo->AddItem("常规");
    combo->AddItem("加粗");
  }
  window.Show();
  // The typed text is none of the items. The list stays empty, while the editable combo keeps it
  // as it is.
  backend_.Type(list, "斜体");
  backend_.Type(editable, "斜体");
  EXPECT_EQ(list.Text(), "");
  EXPECT_EQ(editable.Text(), "斜体");
  // Indexes start at 0, so 1 picks the second item.
  list.UserSelect(1);
  EXPECT_EQ(list.Text(), "加粗");
}

}  // namespace

namespace {

// Here a fault fails the test at once, since none is expected.
class WindowModelFocusTest : public ::testing::Test {
 protected:
  WindowModelFocusTest()
      : backend_([](const std::string& f) { ADD_FAILURE() << f; }), ui_(backend_) {}
  tk::HeadlessBackend backend_;
  tk::Ui ui_;
};

TEST_F(WindowModelFocusTest, TheFocusReturnsToItsControlAfterAModalWindowCloses) {
  tk::Window main(ui_, {.caption = "main"});
  auto& edit = main.Add<tk::EditBox>("编辑框", {});
  main.Show();
  edit.SetFocus();
  tk::Window dialog(ui_, {.caption = "dialog"});
  auto& button = dialog.Add<tk::Button>("按钮", {});
  backend_.WhenModal([&] {
    button.SetFocus();
    dialog.Close();
  });
  dialog.ShowModal(&main);
  EXPECT_TRUE(edit.HasFocus());
}

TEST(DataGridSettings, SettingsOfRowsThatGoAreDropped) {
  tk::HeadlessBackend backend([](const std::string& f) { ADD_FAILURE() << f; });
  tk::Ui ui(backend);
  tk::Window window(ui, {.caption = "w"});
  auto& grid = window.Add<tk::DataGrid>("表格", {});
  grid.SetColumnCount(3);
  // Each round cuts the grid to its first row, sets that row to size 20, adds ten rows and sets
  // rows 1 to 10 to size 16, as a program does that reloads a list.
  for (int reload = 0; reload < 5; ++reload) {
    grid.SetRowCount(1);
    grid.SetBlockFontSize({0, 0, 0, 2}, 20);
    for (int i = 0; i < 10; ++i) grid.AppendRow();
    grid.SetBlockFontSize({1, 0, grid.RowCount() - 1, 2}, 16);
  }
  // Five rounds set ten blocks. Those of the removed rows must go and the first row's must be
  // replaced, or the settings would grow with each reload.
  EXPECT_LE(grid.BlockSettingCount(), 2u);
  EXPECT_EQ(grid.FontSizeAt(0, 1), 20);
  EXPECT_EQ(grid.FontSizeAt(10, 2), 16);
}

}  // namespace
