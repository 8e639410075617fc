// The settings controls of the window model: the check box's toggle, the face box over the
// backend's faces, the colour picker's dialog and the browse button of a disabled box.
#include "toolkit/setting_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/headless/headless_backend.h"
#include "toolkit/layout_table.h"
#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace {

// Builds one shown window with four controls from a layout table; the tests fetch them by name and
// act on them through the headless backend. The member order matters: faults_, backend_, ui_ and
// window_ are constructed in that order, each before what depends on it, and destroyed in reverse.
// Counting handler calls separates what a user does from what the program writes.
class SettingControlsTest : public ::testing::Test {
 protected:
  SettingControlsTest()
      : backend_([this](const std::string& f) { faults_.push_back(f); }),
        ui_(backend_),
        window_(ui_, Style()) {
    const tk::ControlSpec rows[] = {
        {.kind = tk::ControlKind::CheckBox, .name = "check", .options = tk::kChecked},
        {.kind = tk::ControlKind::FontBox, .name = "face", .text = "宋体"},
        {.kind = tk::ControlKind::ColourPicker, .name = "picker", .backColour = 255},
        {.kind = tk::ControlKind::BrowseEdit, .name = "path", .options = tk::kDisabled},
    };
    tk::BuildControls(window_, rows);
    window_.Show();
  }

  // Static because the constructor calls it while members are still being initialised; it touches
  // none of them.
  static tk::WindowStyle Style() {
    tk::WindowStyle style;
    style.caption = "w";
    style.geometry = {0, 0, 400, 300};
    return style;
  }

  std::vector<std::string> faults_;
  tk::HeadlessBackend backend_;
  tk::Ui ui_;
  tk::Window window_;
};

TEST_F(SettingControlsTest, ACheckBoxClickTogglesBeforeItsHandlerAndAProgramWriteIsSilent) {
  auto& check = window_.Get<tk::CheckBox>("check");
  std::vector<bool> seen;
  // Reading the state inside the handler shows that the toggle comes first: from checked, two
  // clicks record false, then true. SetChecked adds no third entry.
  check.onClick = [&] { seen.push_back(check.Checked()); };
  EXPECT_TRUE(check.Checked());
  backend_.Click(check);
  backend_.Click(check);
  check.SetChecked(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_FALSE(check.Checked());
}

TEST_F(SettingControlsTest, AFaceBoxListsTheInstalledFacesAndShowsAnyOtherFaceWithoutAnItem) {
  auto& face = window_.Get<tk::FontBox>("face");
  int chosen = 0;
  face.onSelectionChanged = [&] { ++chosen; };
  EXPECT_EQ(face.Items(), tk::HeadlessBackend::FixedFontFaces());
  face.SetFace("黑体");
  EXPECT_EQ(face.Face(), "黑体");
  EXPECT_EQ(face.Items()[static_cast<std::size_t>(face.SelectedIndex())], "黑体");
  // A face that is not installed is still kept and shown, but no item matches it, so the index is
  // -1.
  face.SetFace("没有的字体");
  EXPECT_EQ(face.Face(), "没有的字体");
  EXPECT_EQ(face.SelectedIndex(), -1);
  face.SetFace("");
  EXPECT_EQ(face.Face(), "");
  // None of the SetFace calls counted as a choice; only the UserSelect below does.
  EXPECT_EQ(chosen, 0);
  face.UserSelect(0);
  EXPECT_EQ(face.Face(), "Arial");
  EXPECT_EQ(chosen, 1);
}

TEST_F(SettingControlsTest, OnlyADifferentColourChosenInTheDialogIsAChange) {
  auto& picker = window_.Get<tk::ColourPicker>("picker");
  int changes = 0;
  picker.onColourChanged = [&] { ++changes; };
  // The rows run in order on one picker and the count accumulates. From 255, a cancelled dialog
  // (nullopt) and choosing 255 again change nothing; 65280 makes one change and 0 makes two, since
  // 0 is a colour and not a missing answer.
  const struct {
    std::optional<tk::Colour> answer;
    tk::Colour shown;
    int changes;
  } cases[] = {{std::nullopt, 255, 0}, {255, 255, 0}, {65280, 65280, 1}, {0, 0, 2}};
  for (const auto& c : cases) {
    // The answer must be queued before the click that opens the dialog; the check for pending
    // expectations below proves that each one was used.
    backend_.ExpectColourDialog(c.answer);
    backend_.Click(picker);
    EXPECT_EQ(picker.Value(), c.shown);
    EXPECT_EQ(changes, c.changes);
  }
  picker.SetValue(12);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(backend_.PendingExpectations(), 0u);
  EXPECT_TRUE(faults_.empty());
}

TEST_F(SettingControlsTest, TheBrowseButtonOfADisabledBoxDoesNothing) {
  auto& path = window_.Get<tk::BrowseEdit>("path");
  int browsed = 0;
  path.onBrowseClicked = [&] { ++browsed; };
  // Ignored while the box is disabled; the same call after SetEnabled(true) is the one that
  // counts.
  path.UserBrowse();
  path.SetEnabled(true);
  path.UserBrowse();
  EXPECT_EQ(browsed, 1);
}

}  // namespace
