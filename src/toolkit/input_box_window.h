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
  // The typed text after OK or Enter; nothing after Cancel or Esc.
  static std::optional<std::string> Ask(Ui& ui, Window* owner, const InputBoxRequest& request);
};

}  // namespace tk
