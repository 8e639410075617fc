// The draw screen: the program's start window and main window, with the controls that every
// part of the draw refers to by name.
#pragma once

#include "toolkit/basic_controls.h"
#include "toolkit/window.h"

namespace draw {

class DrawScreen {
 public:
  explicit DrawScreen(tk::Ui& ui);

  tk::Window& GetWindow() { return window_; }
  tk::Label& Title1() { return window_.Get<tk::Label>("透明标签_标题1"); }
  tk::Label& Title2() { return window_.Get<tk::Label>("透明标签_标题2"); }

 private:
  tk::Window window_;
};

}  // namespace draw
