// The background and skin window "底图设置": shows the stored background picture path and
// skin choice, applies a skin at a click and restores the default look of titles and skin.
#pragma once

#include "toolkit/window.h"

namespace draw {
class DrawScreen;
}

namespace appearance {

class BackgroundWindow {
 public:
  explicit BackgroundWindow(draw::DrawScreen& screen);

  // Shows the window modally over the draw screen and returns once it has closed.
  void ShowModal();

  tk::Window& GetWindow() { return window_; }

 private:
  void OnBackgroundWindowCreated();
  void ShowStoredSkinChoice();
  void OnSkinClicked(const char* skinName);
  void OnChinaRedSkinClicked();
  void OnRestoreLookDefaultsClicked();
  void OnPicturePathButtonClicked();

  draw::DrawScreen& screen_;
  tk::Window window_;
};

// F4 on the draw screen: the window opens, and the call returns when the operator closed it.
void OpenBackgroundWindow(draw::DrawScreen& screen);

}  // namespace appearance
