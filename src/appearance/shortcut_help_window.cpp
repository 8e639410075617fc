// The help text is fixed and covered, so that it cannot be clicked into; the check box's
// state is read from the settings file at every opening and stored at every click.
#include "appearance/shortcut_help_window.h"

#include "appearance/settings_file.h"
#include "appearance/settings_keys.h"
#include "draw/draw_screen.h"
#include "frame/program_state.h"
#include "toolkit/layout_table.h"
#include "toolkit/setting_controls.h"
#include "toolkit/window.h"

namespace appearance {

namespace {

using namespace settings;

constexpr char kCheckBox[] = "选择框_启动时是否显示";
constexpr char kLineBreak[] = "\r\n";

constexpr const char* kKeyLines[] = {
    "\"F1\"键……………………………>> 打开\"快捷键说明窗口\"",
    "\"F2\"键……………………………>> 打开“各项基础数据预设及管理窗口”",
    "\"F3\"键……………………………>> 打开“字体设置窗口”",
    "\"F4\"键……………………………>> 打开“底图设置窗口”",
    "\"F5\"键……………………………>> “中奖人员临时表”拉高或还原；",
    "\"Ctrl+Enter\"键…………………>> “开始抽奖”或“停止抽奖”",
    "\"Ctrl+Tab\"键……………………>> 换下一位抽奖嘉宾；",
};

const tk::Font kSong16{"宋体", 16};

tk::WindowStyle HelpWindowStyle() {
  tk::WindowStyle style;
  style.caption = "快捷键说明";
  style.geometry = {0, 0, 585, 218};
  style.border = tk::BorderStyle::Fixed;
  style.closeBox = true;
  style.centred = true;
  style.escCloses = true;
  style.inTaskbar = true;
  style.font = kSong16;
  return style;
}

// The text box is read-only as well as covered: the cover is painted on the window and
// cannot lie above a native text box on every backend.
const std::vector<tk::ControlSpec>& HelpWindowLayout() {
  static const std::vector<tk::ControlSpec> rows = {
      {.kind = tk::ControlKind::MemoBox,
       .name = "编辑框_快捷键说明",
       .geometry = {2, -10, 576, 153},
       .text = ShortcutHelpText(),
       .textColour = tk::Rgb(0, 0, 0),
       .backColour = tk::Rgb(255, 255, 255),
       .options = tk::kNoBorder | tk::kReadOnly},
      {.kind = tk::ControlKind::TransparentLabel,
       .name = "透明标签_遮挡",
       .geometry = {0, 0, 582, 146}},
      {.kind = tk::ControlKind::CheckBox,
       .name = kCheckBox,
       .geometry = {3, 150, 136, 24},
       .text = "启动时是否显示"},
  };
  return rows;
}

}  // namespace

std::string ShortcutHelpText() {
  std::string text = kLineBreak;
  int number = 1;
  for (const char* line : kKeyLines) {
    text += " " + std::to_string(number++) + "、" + line + kLineBreak;
  }
  return text + kLineBreak;
}

ShortcutHelpWindow::ShortcutHelpWindow(draw::DrawScreen& screen)
    : screen_(screen), window_(screen.State().ui, HelpWindowStyle()) {
  tk::BuildControls(window_, HelpWindowLayout());
  window_.onCreated = [this] { OnShortcutHelpWindowCreated(); };
  window_.Find(kCheckBox)->onClick = [this] { OnShowAtStartClicked(); };
}

void ShortcutHelpWindow::OnShortcutHelpWindowCreated() {
  const std::string shown =
      screen_.State().settings.ReadSetting(kStartSection, kShortcutHelpAtStartKey);
  window_.Get<tk::CheckBox>(kCheckBox).SetChecked(SettingBoolean(shown));
}

void ShortcutHelpWindow::OnShowAtStartClicked() {
  const bool ticked = window_.Get<tk::CheckBox>(kCheckBox).Checked();
  screen_.State().settings.WriteSetting(kStartSection, kShortcutHelpAtStartKey,
                                        BooleanSettingText(ticked));
}

void OpenShortcutHelpModally(draw::DrawScreen& screen) {
  ShortcutHelpWindow window(screen);
  window.GetWindow().ShowModal();
}

void OpenShortcutHelpAtStart(draw::DrawScreen& screen) {
  // The program keeps the window, which lives until it is closed or the draw screen that owns
  // it goes.
  auto& kept = screen.State().shortcutHelpAtStart;
  kept = std::make_unique<ShortcutHelpWindow>(screen);
  kept->GetWindow().Show(&screen.GetWindow());
}

}  // namespace appearance
