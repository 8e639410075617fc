// A skin radio applies its stored skin and stores its name; only 中国大红 also gives the round
// list its red scheme. Nothing here shows a message or tests a write.
#include "appearance/background_window.h"

#include <string>

#include "appearance/background_window_layout.h"
#include "appearance/look_targets.h"
#include "appearance/settings_file.h"
#include "appearance/settings_keys.h"
#include "draw/draw_screen.h"
#include "draw/screen_layout.h"
#include "frame/program_state.h"
#include "frame/skin_service.h"
#include "platform/files.h"
#include "toolkit/choice_controls.h"
#include "toolkit/picture_controls.h"
#include "toolkit/setting_controls.h"
#include "toolkit/ui.h"

namespace appearance {

namespace {

using namespace settings;

// Runs a modal settings window over the draw screen. The constructor builds the controls from the
// layout rows and hangs handlers on them; creation reads the stored picture path and skin name
// back into the controls; after that a click changes the look and writes the settings straight
// away, so closing the window has nothing to save. The handlers reach the settings, the skin
// module and the labels through one DrawScreen reference, which must outlive the window.
constexpr char kChinaRed[] = "中国大红";
constexpr char kPathBox[] = "带按钮编辑框_背景底图";

// Each radio's caption is the name of its stored skin.
constexpr const char* kSkinRadios[] = {"单选框_中国大红", "单选框_温馨家园", "单选框_美丽黑色",
                                       "单选框_QQ2008",   "单选框_紫色流光", "单选框_七彩条幅"};
constexpr char kFallbackRadio[] = "单选框_紫色流光";

// The round list's red scheme: silver lines, red cells with yellow text, orange headings.
constexpr draw::RoundGridScheme kChinaRedScheme{12632256, 255, 65535, 33023, 255, 65535, 255, 128};

// Returns without a word when no embedded skin has this name or the skin engine module is absent;
// the callers store the name all the same.
void ApplyStoredSkin(frame::ProgramState& state, const char* name) {
  const frame::EmbeddedSkin* skin = frame::FindEmbeddedSkin(name);
  if (!skin || !state.skinEngineModule) return;
  frame::ApplySkin(*state.skinEngineModule, frame::EmbeddedSkinBytes(*skin), "", skin->integers[0],
                   skin->integers[1], skin->integers[2]);
}

}  // namespace

BackgroundWindow::BackgroundWindow(draw::DrawScreen& screen)
    : screen_(screen), window_(screen.State().ui, BackgroundWindowStyle()) {
  tk::BuildControls(window_, BackgroundWindowLayout());
  window_.onCreated = [this] { OnBackgroundWindowCreated(); };
  for (const char* radio : kSkinRadios) {
    tk::Control& control = *window_.Find(radio);
    if (control.Text() == kChinaRed) {
      control.onClick = [this] { OnChinaRedSkinClicked(); };
    } else {
      // The lambda owns a copy of the caption, so the pointer from c_str() is good for the length
      // of the call.
      control.onClick = [this, name = control.Text()] { OnSkinClicked(name.c_str()); };
    }
  }
  window_.Find("按钮_一键恢复默认值")->onClick = [this] { OnRestoreLookDefaultsClicked(); };
  window_.Get<tk::BrowseEdit>(kPathBox).onBrowseClicked = [this] { OnPicturePathButtonClicked(); };
}

void BackgroundWindow::ShowModal() { window_.ShowModal(&screen_.GetWindow()); }

void BackgroundWindow::OnBackgroundWindowCreated() {
  const SettingsFile& file = screen_.State().settings;
  const std::string path = file.ReadSetting(kBackgroundSection, kBackgroundPathKey);
  // A stored path that is empty or no longer names a file leaves the box as laid out; the setting
  // itself is not touched.
  if (!path.empty() && platform::IsRegularFile(path)) window_.Find(kPathBox)->SetText(path);
  // Centred across the draw screen, then low on it.
  const tk::Rect& screenAt = screen_.GetWindow().Geometry();
  tk::Rect at = window_.Geometry();
  // With a draw screen of 1024 by 768 at left 0 and a window of 462 by 171, left is (1024 - 462) /
  // 2 = 281 and top is 768 - 171 - 30 = 567.
  at.left = screenAt.left + (screenAt.width - at.width) / 2;
  at.top = screenAt.height - at.height - 30;
  window_.SetGeometry(at);
  ShowStoredSkinChoice();
}

void BackgroundWindow::ShowStoredSkinChoice() {
  const std::string name = screen_.State().settings.ReadSetting(kSkinSection, kSkinNameKey);
  // Stays in force when the stored name matches none of the captions.
  const char* checked = kFallbackRadio;
  for (const char* radio : kSkinRadios) {
    if (window_.Find(radio)->Text() == name) checked = radio;
  }
  window_.Get<tk::RadioButton>(checked).SetChecked(true);
}

void BackgroundWindow::OnSkinClicked(const char* skinName) {
  ApplyStoredSkin(screen_.State(), skinName);
  screen_.State().settings.WriteSetting(kSkinSection, kSkinNameKey, skinName);
}

void BackgroundWindow::OnChinaRedSkinClicked() {
  OnSkinClicked(kChinaRed);
  draw::ApplyRoundGridColours(screen_, kChinaRedScheme);
}

// Leaves the picture path and the round list's colours alone: it covers the titles and the skin.
void BackgroundWindow::OnRestoreLookDefaultsClicked() {
  const SettingsFile& file = screen_.State().settings;
  file.WriteSetting(kTitleVisibilitySection, kTitlesShownKey, kTrueSettingText);
  screen_.Title1().SetVisible(true);
  screen_.Title2().SetVisible(true);
  draw::RaiseOverlayLabels(screen_);
  window_.Get<tk::RadioButton>("单选框_中国大红").SetChecked(true);
  ApplyStoredSkin(screen_.State(), kChinaRed);
  file.WriteSetting(kSkinSection, kSkinNameKey, kChinaRed);
}

void BackgroundWindow::OnPicturePathButtonClicked() {
  tk::FileDialogRequest request;
  request.title = "选择背景底图";
  request.filter = {{"图片文件 (*.jpg;*.jpeg;*.gif;*.png;*.bmp)", "*.jpg;*.jpeg;*.gif;*.png;*.bmp"},
                    {"所有文件 (*.*)", "*.*"}};
  const std::optional<std::string> chosen = screen_.State().ui.FileDialog(request, &window_);
  if (!chosen) return;
  tk::Control& box = *window_.Find(kPathBox);
  box.SetText(*chosen);
  screen_.State().settings.WriteSetting(kBackgroundSection, kBackgroundPathKey, box.Text());
  const std::optional<std::string> bytes = platform::ReadWholeFile(box.Text());
  // A file that cannot be read hands over an empty string in place of the old picture, though its
  // path is already stored.
  screen_.Get<tk::AnimationBox>(kBackground).SetPicture(bytes ? *bytes : std::string());
  draw::RaiseOverlayLabels(screen_);
}

// The window object lives in this stack frame until ShowModal returns, which its handlers need, as
// they capture this.
void OpenBackgroundWindow(draw::DrawScreen& screen) {
  BackgroundWindow window(screen);
  window.ShowModal();
}

}  // namespace appearance
