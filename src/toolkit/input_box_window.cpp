/*
 * Builds a modal window with a prompt, an edit box and two buttons, waits for it to close and
 * returns the text if it was confirmed.
 */
#include "toolkit/input_box_window.h"

#include <algorithm>

#include "toolkit/basic_controls.h"
#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace tk {

namespace {

constexpr int kPromptRoom = 36;

}  // namespace

std::optional<std::string> InputBoxWindow::Ask(Ui& ui, Window* owner,
                                               const InputBoxRequest& request, int promptHeight) {
  // Only height beyond the standard room moves things: a prompt 60 high gives 24, so the window is
  // 174 high and the edit box sits at 74.
  const int grown = std::max(0, promptHeight - kPromptRoom);
  WindowStyle style;
  style.caption = request.title;
  style.geometry = {0, 0, 360, 150 + grown};
  style.centred = true;
  style.closeBox = true;
  style.escCloses = true;
  style.inTaskbar = false;
  style.font = kFont;
  Window box(ui, style);
  auto& prompt = box.Add<Label>("标签_提示", {12, 10, kPromptWidth, kPromptRoom + grown});
  prompt.SetWordWrap(true);
  prompt.SetText(request.prompt);
  auto& edit = box.Add<EditBox>("编辑框_输入", {12, 50 + grown, kPromptWidth, 22});
  edit.SetPassword(request.password);
  edit.SetText(request.initialText);
  auto& ok = box.Add<Button>("按钮_确定", {176, 82 + grown, 78, 28});
  ok.SetText("确定");
  auto& cancel = box.Add<Button>("按钮_取消", {264, 82 + grown, 78, 28});
  cancel.SetText("取消");
  for (const auto& control : box.Controls()) control->SetFont(style.font);

  // Stays empty unless confirm runs, so cancelling or Esc returns nothing, while confirming an
  // empty edit box returns an empty string.
  std::optional<std::string> answer;
  const auto confirm = [&] {
    answer = edit.Text();
    box.Close();
  };
  ok.onClick = confirm;
  cancel.onClick = [&] { box.Close(); };
  edit.onKeyDown = [&](const KeyEvent& key) {
    if (key.keyCode == kKeyEnter) confirm();
  };
  box.onCreated = [&] { edit.SetFocus(); };
  box.ShowModal(owner);
  return answer;
}

}  // namespace tk
