// Where the headless operator's keys go, as on the system: to the control that holds the
// keyboard or, while none does, to the window itself; what becomes of the keyboard when its
// control is disabled or hidden; and typing into a combo box that is only a list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/picture_controls.h"
#include "toolkit/tab_control.h"
#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace {

constexpr int kF5 = 0x74;

class KeyboardFocusTest : public ::testing::Test {
 protected:
  KeyboardFocusTest()
      : backend_([this](const std::string& f) { faults_.push_back(f); }), ui_(backend_) {}

  static tk::WindowStyle Style() { return {.caption = "w", .geometry = {0, 0, 300, 200}}; }

  std::vector<std::string> faults_;
  tk::HeadlessBackend backend_;
  tk::Ui ui_;
};

TEST_F(KeyboardFocusTest, AKeyReachesOnlyTheControlThatHoldsTheKeyboard) {
  tk::Window window(ui_, Style());
  auto& held = window.Add<tk::EditBox>("编辑框_甲", {});
  auto& other = window.Add<tk::EditBox>("编辑框_乙", {});
  std::vector<std::string> keys;
  held.onKeyDown = [&](const tk::KeyEvent& k) { keys.push_back("甲" + std::to_string(k.keyCode)); };
  other.onKeyDown = [&](const tk::KeyEvent& k) {
    keys.push_back("乙" + std::to_string(k.keyCode));
  };
  window.onKeyDown = [&](const tk::KeyEvent& k) {
    keys.push_back("w" + std::to_string(k.keyCode));
  };
  window.Show();
  ASSERT_TRUE(held.HasFocus());

  backend_.PressKey(other, kF5);
  ASSERT_EQ(faults_.size(), 1u) << "a key on a control without the keyboard";
  EXPECT_NE(faults_[0].find("编辑框_乙"), std::string::npos) << faults_[0];
  EXPECT_NE(faults_[0].find("编辑框_甲"), std::string::npos) << faults_[0];
  backend_.PressKey(window, kF5);
  EXPECT_EQ(faults_.size(), 2u) << "a key on the window while a control holds the keyboard";

  backend_.PressKey(held, kF5);
  backend_.PressKey(kF5, false, true);
  backend_.Focus(other);
  backend_.PressKey(other, kF5);
  EXPECT_EQ(keys, (std::vector<std::string>{"甲116", "甲116", "乙116"}));
  EXPECT_EQ(faults_.size(), 2u);
}

TEST_F(KeyboardFocusTest, DisablingOrHidingTheFocusedControlLeavesTheKeysToTheWindow) {
  const struct {
    const char* how;
    std::function<void(tk::Window&)> change;
    std::function<void(tk::Window&)> undo;
  } cases[] = {
      {"the control disabled", [](tk::Window& w) { w.Find("编辑框_甲")->SetEnabled(false); },
       [](tk::Window& w) { w.Find("编辑框_甲")->SetEnabled(true); }},
      {"the control hidden", [](tk::Window& w) { w.Find("编辑框_甲")->SetVisible(false); },
       [](tk::Window& w) { w.Find("编辑框_甲")->SetVisible(true); }},
      {"its group box hidden", [](tk::Window& w) { w.Find("分组框1")->SetVisible(false); },
       [](tk::Window& w) { w.Find("分组框1")->SetVisible(true); }},
      {"another tab page chosen",
       [](tk::Window& w) { w.Get<tk::TabControl>("选择夹1").SetSelectedIndex(1); },
       [](tk::Window& w) { w.Get<tk::TabControl>("选择夹1").SetSelectedIndex(0); }},
  };
  for (const auto& c : cases) {
    tk::Window window(ui_, Style());
    auto& tabs = window.Add<tk::TabControl>("选择夹1", {0, 0, 300, 200});
    auto& first = window.Add<tk::TabPage>("页1", {}, &tabs);
    window.Add<tk::TabPage>("页2", {}, &tabs);
    auto& group = window.Add<tk::GroupBox>("分组框1", {}, &first);
    auto& edit = window.Add<tk::EditBox>("编辑框_甲", {}, &group);
    auto& bystander = window.Add<tk::EditBox>("编辑框_乙", {}, &first);
    int lost = 0;
    edit.onLostFocus = [&] { ++lost; };
    std::vector<int> windowKeys;
    window.onKeyDown = [&](const tk::KeyEvent& k) { windowKeys.push_back(k.keyCode); };
    window.Show();
    backend_.Focus(edit);

    c.change(window);
    EXPECT_EQ(ui_.Focused(), nullptr) << c.how;
    EXPECT_EQ(lost, 1) << c.how;
    backend_.PressKey(kF5);
    backend_.PressKey(window, kF5);
    EXPECT_EQ(windowKeys, (std::vector<int>{kF5, kF5})) << c.how;
    // Enabled or shown again, the control does not take the keyboard back by itself.
    c.undo(window);
    EXPECT_EQ(ui_.Focused(), nullptr) << c.how;

    // The same change while another control holds the keyboard leaves it there, unless it
    // hides that control too.
    backend_.Focus(bystander);
    c.change(window);
    EXPECT_EQ(bystander.HasFocus(), bystander.Shown()) << c.how;
    window.Close();
  }
  EXPECT_TRUE(faults_.empty()) << faults_.front();
}

TEST_F(KeyboardFocusTest, TypingIntoAListOnlyComboSelectsTheNextItemThatBeginsWithEachCharacter) {
  const std::vector<std::string> items = {"Apple",   "Banana", "avocado", "Cherry",
                                          "Apricot", "常规",   "加粗"};
  const struct {
    int selected;  // chosen by the program before the typing; -1 none
    const char* typed;
    int expected;
    int changes;  // runs of the change handler
  } cases[] = {
      {0, "a", 2, 1},   // the next one after the current, whatever the case
      {2, "A", 4, 1},   //
      {4, "a", 0, 1},   // past the end the search starts again at the top
      {1, "a", 2, 1},   // the current one not matching: the next match after it
      {1, "b", 1, 1},   // only the current one matches: it stays, and the handler runs
      {1, "z", 1, 0},   // nothing matches: nothing changes
      {0, "aa", 4, 2},  // every character is a search of its own
      {0, "ap", 2, 1},  // not a search for the typed prefix
      {-1, "a", 2, 1},  // a fresh list searches after its first item
      {5, "加", 6, 1},  //
      {6, "常", 5, 1},  //
  };
  for (const auto& c : cases) {
    const std::string trace = std::to_string(c.selected) + " " + c.typed;
    tk::Window window(ui_, Style());
    auto& list = window.Add<tk::ComboBox>("组合框_标题", {});
    list.SetTyping(false);
    for (const std::string& item : items) list.AddItem(item);
    list.SetSelectedIndex(c.selected);
    int changes = 0;
    list.onSelectionChanged = [&] { ++changes; };
    window.Show();

    backend_.Type(list, c.typed);
    EXPECT_EQ(list.SelectedIndex(), c.expected) << trace;
    EXPECT_EQ(list.Text(), items[static_cast<std::size_t>(c.expected)]) << trace;
    EXPECT_EQ(changes, c.changes) << trace;
    window.Close();
  }
  EXPECT_TRUE(faults_.empty());
}

TEST_F(KeyboardFocusTest, AListWithoutASelectionSearchesAfterTheItemThatWasCurrentLast) {
  tk::Window window(ui_, Style());
  auto& list = window.Add<tk::ComboBox>("组合框_标题", {});
  list.SetTyping(false);
  for (const char* item : {"甲一", "乙", "甲二", "丙", "甲三"}) list.AddItem(item);
  window.Show();
  list.SetSelectedIndex(3);
  list.SetSelectedIndex(-1);
  backend_.Type(list, "甲");
  EXPECT_EQ(list.Text(), "甲三");
  // An emptied list starts from its top again.
  list.ClearItems();
  for (const char* item : {"甲一", "甲二"}) list.AddItem(item);
  backend_.Type(list, "甲");
  EXPECT_EQ(list.Text(), "甲二");
}

}  // namespace
