#include "toolkit/ui.h"

#include <algorithm>

#include "toolkit/control.h"
#include "toolkit/window.h"

namespace tk {

int Ui::Message(const std::string& text, const std::string& title, unsigned flags, Window* owner) {
  return backend_.ShowMessageBox(owner ? owner : WaitingWindow(), text, title, flags);
}

std::optional<std::string> Ui::InputBox(const InputBoxRequest& request, Window* owner) {
  return backend_.ShowInputBox(*this, owner ? owner : WaitingWindow(), request);
}

Window* Ui::WaitingWindow() const {
  for (auto it = openWindows_.rbegin(); it != openWindows_.rend(); ++it) {
    if ((*it)->IsModal()) return *it;
  }
  return openWindows_.empty() ? nullptr : openWindows_.front();
}

void Ui::MoveFocus(Control* control, FocusSource source) {
  if (control == focused_) return;
  Control* previous = focused_;
  focused_ = control;
  if (control) {
    control->OwnerWindow().RememberFocus(*control);
    activeWindow_ = &control->OwnerWindow();
  }
  if (source == FocusSource::Program) backend_.FocusChanged(control);
  if (previous && previous->onLostFocus) previous->onLostFocus();
  if (control && focused_ == control && control->onGotFocus) control->onGotFocus();
}

Window* Ui::WindowByCaption(const std::string& caption) const {
  for (Window* window : openWindows_) {
    if (window->Caption() == caption) return window;
  }
  return nullptr;
}

void Ui::RunCleanUp() {
  if (!cleanUp_) return;
  auto cleanUp = std::move(cleanUp_);
  // Emptied before the call, so a clean-up that ends the program again is not re-entered.
  cleanUp_ = nullptr;
  cleanUp();
}

void Ui::EndProgram(int exitCode) {
  RunCleanUp();
  backend_.EndProcess(exitCode);
}

void Ui::WindowOpened(Window& window) { openWindows_.push_back(&window); }

void Ui::WindowClosed(Window& window) {
  std::erase(openWindows_, &window);
  if (activeWindow_ == &window) activeWindow_ = nullptr;
}

}  // namespace tk
