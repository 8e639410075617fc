// The tab control with its pages, the list view and the progress bar of the window model, and
// Esc closing the windows whose style asks for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/basic_controls.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/layout_table.h"
#include "toolkit/list_view.h"
#include "toolkit/progress_bar.h"
#include "toolkit/tab_control.h"
#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace {

// Drives the controls through a headless backend, so user actions are plain calls and no real
// window is needed. The tests build windows on the shared ui_, count callbacks, and tell user
// actions, which raise them, from program writes, which do not. Faults reported by the backend are
// collected in faults_; it is declared first so that it exists before the backend that writes to
// it and outlives it.
class DataControlsTest : public ::testing::Test {
 protected:
  DataControlsTest()
      : backend_([this](const std::string& f) { faults_.push_back(f); }), ui_(backend_) {}

  tk::WindowStyle Style(bool escCloses) {
    tk::WindowStyle style;
    style.caption = "w";
    style.geometry = {0, 0, 400, 300};
    style.escCloses = escCloses;
    return style;
  }

  std::vector<std::string> faults_;
  tk::HeadlessBackend backend_;
  tk::Ui ui_;
};

TEST_F(DataControlsTest, OnlyTheSelectedPageAndWhatItHoldsAreShown) {
  tk::Window window(ui_, Style(false));
  // Children name their parent, and b1 sits two levels below p1, so its visibility has to follow
  // from the page through the group box.
  const tk::ControlSpec rows[] = {
      {.kind = tk::ControlKind::TabControl, .name = "tabs", .geometry = {0, 0, 300, 200}},
      {.kind = tk::ControlKind::TabPage, .name = "p0", .parent = "tabs", .text = "甲"},
      {.kind = tk::ControlKind::TabPage, .name = "p1", .parent = "tabs", .text = "乙"},
      {.kind = tk::ControlKind::GroupBox, .name = "g1", .parent = "p1"},
      {.kind = tk::ControlKind::Button, .name = "b1", .parent = "g1"},
      {.kind = tk::ControlKind::Button, .name = "b0", .parent = "p0"},
  };
  tk::BuildControls(window, rows);
  auto& tabs = window.Get<tk::TabControl>("tabs");
  int changes = 0;
  tabs.onSelectionChanged = [&] { ++changes; };
  window.Show();
  EXPECT_EQ(tabs.Pages().size(), 2u);
  EXPECT_TRUE(window.Find("b0")->Shown());
  EXPECT_FALSE(window.Find("b1")->Shown());

  int clicks = 0;
  window.Find("b1")->onClick = [&] { ++clicks; };
  // b1 is on the page not selected, so the click is dropped quietly: no handler runs, and faults_
  // is still empty at the end.
  backend_.Click(*window.Find("b1"));
  EXPECT_EQ(clicks, 0);

  // Only the first call counts. Selecting page 1 again is no change, and 7 is past the two pages,
  // so page 1 stays selected.
  tabs.UserSelect(1);
  tabs.UserSelect(1);
  tabs.UserSelect(7);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(window.Find("b1")->Shown());
  EXPECT_FALSE(window.Find("b0")->Shown());
  backend_.Click(*window.Find("b1"));
  EXPECT_EQ(clicks, 1);

  // A selection made by the program switches the page but leaves the callback count at 1.
  tabs.SetSelectedIndex(0);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(window.Find("b0")->Shown());
  EXPECT_EQ(tk::TabControl::PageArea(300, 200), (tk::Rect{0, tk::TabControl::kTabStripHeight, 300,
                                                          200 - tk::TabControl::kTabStripHeight}));
  EXPECT_TRUE(faults_.empty());
}

TEST_F(DataControlsTest, AListViewGivesTheEmptyTextOutsideItsItemsAndReportsOnlyRealChanges) {
  tk::Window window(ui_, Style(false));
  auto& list = window.Add<tk::ListView>("list", {0, 0, 200, 100});
  list.SetColumns({{"a", 0}, {"b", 60}, {"c", 100}});
  int changes = 0;
  list.onSelectionChanged = [&] { ++changes; };
  window.Show();
  EXPECT_EQ(list.AddItem({"1", "x"}), 0);
  EXPECT_EQ(list.AddItem({"2", "y", "z"}), 1);
  // Item 0 was added with two texts for three columns, so its last cell reads as empty until
  // SetItemText fills it.
  EXPECT_EQ(list.ItemText(0, 2), "");
  EXPECT_EQ(list.ItemText(1, 2), "z");
  EXPECT_EQ(list.ItemText(-1, 0), "");
  EXPECT_EQ(list.ItemText(2, 0), "");
  EXPECT_EQ(list.ItemText(1, 9), "");
  list.SetItemText(0, 2, "w");
  EXPECT_EQ(list.ItemText(0, 2), "w");

  list.UserSelect(1);
  list.UserSelect(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.SelectedIndex(), 1);
  // Unlike the tab control, an index past the items clears the selection to -1, and that counts as
  // a change.
  list.UserSelect(5);
  EXPECT_EQ(list.SelectedIndex(), -1);
  EXPECT_EQ(changes, 2);
  list.UserSelect(0);
  // UserSelect(0) made the third change; clearing the items drops the selection without raising a
  // fourth.
  list.ClearItems();
  EXPECT_EQ(list.SelectedIndex(), -1);
  EXPECT_EQ(changes, 3);
}

TEST_F(DataControlsTest, AProgressBarHoldsItsPositionWithinItsRange) {
  tk::Window window(ui_, Style(false));
  auto& bar = window.Add<tk::ProgressBar>("bar", {0, 0, 200, 20});
  bar.SetRange(0, 100);
  bar.SetPosition(110);
  EXPECT_EQ(bar.Position(), 100);
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetPosition(60);
  // Narrowing the range pulls the held position in at once: 60 becomes 50 with no new SetPosition.
  bar.SetRange(0, 50);
  EXPECT_EQ(bar.Position(), 50);
}

TEST_F(DataControlsTest, EscClosesOnlyAWindowWhoseStyleAsksForIt) {
  for (const bool escCloses : {true, false}) {
    tk::Window window(ui_, Style(escCloses));
    auto& edit = window.Add<tk::EditBox>("edit", {0, 0, 100, 20});
    int keys = 0;
    edit.onKeyDown = [&](const tk::KeyEvent&) { ++keys; };
    window.Show();
    backend_.PressKey(edit, tk::kKeyEscape);
    // When Esc closes the window the key is used up and the edit box's handler does not see it;
    // otherwise the handler gets it and the window stays open.
    EXPECT_EQ(window.IsOpen(), !escCloses);
    EXPECT_EQ(keys, escCloses ? 0 : 1);
  }
}

}  // namespace
