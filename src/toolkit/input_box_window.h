// The input box: a small modal window with a prompt, one edit box (plain or password) and the
// buttons OK and Cancel, built from model controls so that every backend can show it.
#pragma once

#include <optional>
#include <string>

#include "toolkit/backend.h"

namespace tk {

class Ui;
class Window;

class InputBoxWindow {
 public:
  // The prompt wraps at this width in this font; the backend measures how high it becomes.
  static constexpr int kPromptWidth = 330;
  static inline const Font kFont{"宋体", 14};

  // The typed text after OK or Enter; nothing after Cancel or Esc, wherever the keyboard is.
  // A prompt higher than the two lines the box has room for makes the box that much taller.
  static std::optional<std::string> Ask(Ui& ui, Window* owner, const InputBoxRequest& request,
                                        int promptHeight = 0);
};

}  // namespace tk
