// The dispatcher is a table of keys tested in order; the forwarders never consume a key, so
// the control with the focus handles it as well.
#include "draw/shortcut_keys.h"

#include "appearance/background_window.h"
#include "appearance/font_settings_window.h"
#include "appearance/shortcut_help_window.h"
#include "draw/draw_engine.h"
#include "draw/draw_interval.h"
#include "draw/draw_screen.h"
#include "draw/winner_lists.h"
#include "frame/program_state.h"
#include "manage/data_window.h"
#include "toolkit/choice_controls.h"
#include "toolkit/ui.h"

namespace draw {

namespace {

constexpr int kKeyF1 = 0x70;
constexpr int kKeyF2 = 0x71;
constexpr int kKeyF3 = 0x72;
constexpr int kKeyF4 = 0x73;
constexpr int kKeyF5 = 0x74;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;
constexpr int kSliderStep = 100;

bool NoFocusFlagSet(DrawScreen& s) {
  const ShortcutState& k = s.Keys();
  return k.roundGridHasFocus == 0 && k.drawCountHasFocus == 0 && k.winnersGridHasFocus == 0 &&
         k.levelComboHasFocus == 0 && k.awardComboHasFocus == 0 && k.guestComboHasFocus == 0;
}

// A program write of the position raises no change event: the interval is made to follow
// here, as after any move of the slider.
void MoveIntervalSlider(DrawScreen& s, int delta) {
  auto& slider = s.Get<tk::Slider>("滑块条_连续抽奖时间间隔设置");
  const int before = slider.Position();
  slider.SetPosition(before + delta);
  if (slider.Position() != before) OnIntervalSliderMoved(s);
}

struct Shortcut {
  int keyCode;
  int modifiers;
  bool (*condition)(DrawScreen&);  // null: none
  void (*action)(DrawScreen&);
};

// Tested in this order while no run of draws is under way; a key matches one row at most.
const Shortcut kShortcuts[] = {
    {tk::kKeyTab, kCtrlModifier, nullptr, OnNextLeaderClicked},
    {kKeyF3, kNoModifier, nullptr, appearance::OpenFontSettingsWindow},
    {kKeyF2, kNoModifier, nullptr, manage::OpenDataWindow},
    {kKeyF4, kNoModifier, nullptr, appearance::OpenBackgroundWindow},
    {kKeyF1, kNoModifier, nullptr, appearance::OpenShortcutHelpModally},
    {kKeyF5, kNoModifier, nullptr, ToggleRoundListEnlarged},
    {kKeyLeft, kNoModifier, NoFocusFlagSet,
     [](DrawScreen& s) { MoveIntervalSlider(s, -kSliderStep); }},
    {kKeyUp, kNoModifier, NoFocusFlagSet,
     [](DrawScreen& s) { MoveIntervalSlider(s, -kSliderStep); }},
    {kKeyRight, kNoModifier, NoFocusFlagSet,
     [](DrawScreen& s) { MoveIntervalSlider(s, kSliderStep); }},
    {kKeyDown, kNoModifier, NoFocusFlagSet,
     [](DrawScreen& s) { MoveIntervalSlider(s, kSliderStep); }},
};

struct FocusFlag {
  const char* control;
  int ShortcutState::*flag;
};

constexpr FocusFlag kFocusFlags[] = {
    {"高级表格_中奖人员临时表", &ShortcutState::roundGridHasFocus},
    {"编辑框_抽奖人数", &ShortcutState::drawCountHasFocus},
    {"高级表格_所有中奖人员信息表格", &ShortcutState::winnersGridHasFocus},
    {"组合框_奖项等级", &ShortcutState::levelComboHasFocus},
    {"组合框_所中奖品奖金", &ShortcutState::awardComboHasFocus},
    {"组合框_抽奖嘉宾", &ShortcutState::guestComboHasFocus},
};

// The visible controls of the screen that can take the keyboard; the two hidden buttons
// forward nothing.
constexpr const char* kForwardingControls[] = {
    "超级按钮_开始停止",
    "超级按钮_有请下一位领导",
    "超级按钮_抽奖数据初始化",
    "组合框_奖项等级",
    "单选框_奖品",
    "单选框_现金",
    "组合框_所中奖品奖金",
    "组合框_抽奖嘉宾",
    "编辑框_抽奖人数",
    "高级表格_中奖人员临时表",
    "高级表格_所有中奖人员信息表格",
    "滑块条_连续抽奖时间间隔设置",
    "编辑框_连续抽奖时间间隔设置",
    "按钮_连续抽奖时间间隔设置",
};

}  // namespace

int ModifierState(const tk::KeyEvent& key) {
  return (key.ctrl ? kCtrlModifier : 0) | (key.shift ? kShiftModifier : 0) |
         (key.alt ? kAltModifier : 0);
}

void OnDrawScreenKeyDown(DrawScreen& s, const tk::KeyEvent& key) {
  DispatchShortcutKey(s, key.keyCode, ModifierState(key));
}

void BindShortcutKeys(DrawScreen& s) {
  s.GetWindow().onKeyDown = [&s](const tk::KeyEvent& key) { OnDrawScreenKeyDown(s, key); };
  for (const char* name : kForwardingControls) {
    s.Control(name).onKeyDown = [&s](const tk::KeyEvent& key) {
      DispatchShortcutKey(s, key.keyCode, ModifierState(key));
    };
  }
  for (const FocusFlag& f : kFocusFlags) {
    tk::Control& control = s.Control(f.control);
    control.onGotFocus = [&s, flag = f.flag] { s.Keys().*flag = 1; };
    control.onLostFocus = [&s, flag = f.flag] { s.Keys().*flag = 0; };
  }
}

void DispatchShortcutKey(DrawScreen& s, int keyCode, int modifiers) {
  // Ctrl+Enter is how the operator stops the marquee from the keyboard: it comes before the
  // gate that holds every other key while a run of draws is under way.
  if (keyCode == tk::kKeyEnter && modifiers == kCtrlModifier) {
    OnStartStopClicked(s);
    return;
  }
  if (s.Draw().drawInProgress == 1) return;
  for (const Shortcut& row : kShortcuts) {
    if (row.keyCode != keyCode || row.modifiers != modifiers) continue;
    if (row.condition && !row.condition(s)) continue;
    row.action(s);
    return;
  }
}

void ToggleRoundListEnlarged(DrawScreen& s) {
  ShortcutState& k = s.Keys();
  k.roundGridEnlarged = k.roundGridEnlarged == 0 ? 1 : 0;
  tk::Control& winnersPanel = s.Control("外形框_所有中奖人员信息外形框");
  tk::Control& winnersGrid = s.WinnersGrid();
  tk::Control& roundPanel = s.Control("外形框_中奖人员临时表");
  tk::Control& roundGrid = s.RoundGrid();
  const SavedSizes& saved = s.Saved();
  if (k.roundGridEnlarged == 1) {
    // Each value is read at the moment of its step.
    winnersPanel.SetWidth(saved.winnersPanelWidth - roundPanel.Geometry().width);
    winnersGrid.SetWidth(saved.winnersGridWidth - roundPanel.Geometry().width);
    roundPanel.SetHeight(roundPanel.Geometry().height + winnersPanel.Geometry().height - 1);
    roundGrid.SetHeight(roundGrid.Geometry().height + winnersPanel.Geometry().height);
  } else {
    winnersPanel.SetWidth(saved.winnersPanelWidth);
    winnersGrid.SetWidth(saved.winnersGridWidth);
    roundPanel.SetHeight(saved.roundPanelHeight);
    roundGrid.SetHeight(saved.roundGridHeight);
  }
}

}  // namespace draw
