// The login window "系统登陆": asks for the administrator's password before the draw screen
// is set up; its cancel ends the program.
#pragma once

#include "frame/program_state.h"
#include "toolkit/basic_controls.h"
#include "toolkit/window.h"

namespace frame {

class LoginWindow {
 public:
  explicit LoginWindow(ProgramState& state);

  // Shows the window modally, with no owner. True once a correct password has closed it;
  // false when the program was ended by the cancel.
  bool Run();

  tk::Window& GetWindow() { return window_; }

 private:
  void OnLoginWindowCreated();
  void OnLoginConfirmClicked();
  void OnLoginPasswordKeyDown(const tk::KeyEvent& key);
  void OnLoginCancelClicked();

  tk::EditBox& NameBox() { return window_.Get<tk::EditBox>("编辑框_姓名"); }
  tk::EditBox& PasswordBox() { return window_.Get<tk::EditBox>("编辑框_密码"); }
  void Warn(const char* text);

  ProgramState& state_;
  tk::Window window_;
  bool confirmed_ = false;
};

}  // namespace frame
