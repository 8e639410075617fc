// The shortcut help window "快捷键说明": the draw screen's keys as a fixed text and a check
// box that decides whether the window opens by itself at start.
#pragma once

#include <string>

#include "toolkit/window.h"

namespace draw {
class DrawScreen;
}

namespace appearance {

// The fixed text of the help: an empty first line, one line a key, and an empty last line.
std::string ShortcutHelpText();

class ShortcutHelpWindow {
 public:
  explicit ShortcutHelpWindow(draw::DrawScreen& screen);

  tk::Window& GetWindow() { return window_; }

 private:
  void OnShortcutHelpWindowCreated();
  void OnShowAtStartClicked();

  draw::DrawScreen& screen_;
  tk::Window window_;
};

// F1 on the draw screen: the window opens modally without an owner, and the call returns
// when the operator closed it.
void OpenShortcutHelpModally(draw::DrawScreen& screen);
// The start-up: the window opens non-modally, owned by the draw screen, and lives until it is
// closed or the draw screen goes.
void OpenShortcutHelpAtStart(draw::DrawScreen& screen);

}  // namespace appearance
