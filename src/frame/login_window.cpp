/*
 * Runs the login as a modal window and reports whether the check succeeded. The constructor builds
 * the controls from the layout table and binds their events, then Run blocks until the window
 * closes. The confirm button and Enter in the password box lead to the same check, and each failed
 * step there warns and leaves the window open for another try.
 */
#include "frame/login_window.h"

#include "data/password_hash.h"
#include "data/schema.h"
#include "frame/login_window_layout.h"
#include "toolkit/ui.h"

namespace frame {

LoginWindow::LoginWindow(ProgramState& state)
    : state_(state), window_(state.ui, LoginWindowStyle()) {
  tk::BuildControls(window_, LoginWindowLayout());
  window_.onCreated = [this] { OnLoginWindowCreated(); };
  window_.Get<tk::Button>("按钮_确认").onClick = [this] { OnLoginConfirmClicked(); };
  window_.Get<tk::Button>("按钮_取消").onClick = [this] { OnLoginCancelClicked(); };
  PasswordBox().onKeyDown = [this](const tk::KeyEvent& key) { OnLoginPasswordKeyDown(key); };
}

bool LoginWindow::Run() {
  window_.ShowModal(nullptr);
  return confirmed_;
}

// The layout fills the name box and makes it read-only, so typing starts in the password box.
void LoginWindow::OnLoginWindowCreated() { PasswordBox().SetFocus(); }

void LoginWindow::Warn(const char* text) { state_.ui.Message(text, "", tk::kMbIconStop, &window_); }

void LoginWindow::OnLoginConfirmClicked() {
  data::SharedDataAccess& db = state_.database;
  if (!db.OpenTable(data::kLoginUserTable)) {
    Warn("记录集打开登陆用户信息表失败，请检查数据库文件是否正确！");
    return;
  }
  const std::string name = NameBox().Text();
  if (name.empty()) {
    Warn("用户名不能为空！请输入登陆用户名");
    NameBox().SetFocus();
    return;
  }
  if (!db.FindRecord(data::kLoginUserTable, "姓名", name)) {
    Warn("无此登陆用户，请查证后在进行登陆！");
    NameBox().SetText("");
    NameBox().SetFocus();
    return;
  }
  // Reads from the record FindRecord has just found, so it must follow that call.
  state_.adminPassword = db.ReadText("密码");
  if (!data::PasswordMatches(state_.adminPassword, PasswordBox().Text())) {
    Warn("您输入的密码不正确，请查证后再进行登陆！");
    PasswordBox().SetText("");
    PasswordBox().SetFocus();
    return;
  }
  // Must be set before the window closes, because Run returns it as soon as ShowModal ends.
  confirmed_ = true;
  window_.Close();
}

void LoginWindow::OnLoginPasswordKeyDown(const tk::KeyEvent& key) {
  if (key.keyCode == tk::kKeyEnter) OnLoginConfirmClicked();
}

void LoginWindow::OnLoginCancelClicked() { state_.ui.EndProgram(0); }

}  // namespace frame
