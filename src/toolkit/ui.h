// The window model's shared state: the backend in use, the open windows, the keyboard focus,
// message and input boxes, and the end of the program.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/types.h"

namespace tk {

class Control;
class Timer;
class Window;

enum class FocusSource { Program, User };

class Ui {
 public:
  explicit Ui(Backend& backend) : backend_(backend) {}
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  Backend& GetBackend() const { return backend_; }

  // A box without an owner given is owned by the window whose handlers run while nothing
  // else waits: the newest modal window, else the main (first) window.
  int Message(const std::string& text, const std::string& title, unsigned flags,
              Window* owner = nullptr);
  std::optional<std::string> InputBox(const InputBoxRequest& request, Window* owner = nullptr);
  std::optional<std::string> FileDialog(const FileDialogRequest& request, Window* owner = nullptr) {
    return backend_.ShowFileDialog(owner, request);
  }
  int PopupMenu(Window& owner, const std::vector<std::string>& items) {
    return backend_.ShowPopupMenu(owner, items);
  }
  void ProcessPendingMessages() { backend_.ProcessPendingMessages(); }
  void RunMessageLoop(Window& main) { backend_.RunMessageLoop(main); }

  Control* Focused() const { return focused_; }
  void MoveFocus(Control* control, FocusSource source);
  // The open window that has the keyboard, on one of its controls or on itself; its handlers
  // are the ones that run for the operator's keys.
  Window* ActiveWindow() const { return activeWindow_; }
  // Reported by backends when a window itself takes the keyboard or the activation.
  void WindowActivated(Window& window) { activeWindow_ = &window; }

  // The open windows, oldest first; the last is the active one.
  const std::vector<Window*>& OpenWindows() const { return openWindows_; }
  Window* WindowByCaption(const std::string& caption) const;

  // Runs once at every end of the program, before the process ends.
  void SetCleanUp(std::function<void()> cleanUp) { cleanUp_ = std::move(cleanUp); }
  void RunCleanUp();
  // Ends the program at once: the clean-up, then the process ends with the code.
  void EndProgram(int exitCode);

  // Kept by windows and timers.
  void WindowOpened(Window& window);
  void WindowClosed(Window& window);
  void TimerChanged(Timer& timer) { backend_.TimerChanged(timer); }

 private:
  Window* WaitingWindow() const;

  Backend& backend_;
  Control* focused_ = nullptr;
  Window* activeWindow_ = nullptr;
  std::vector<Window*> openWindows_;
  std::function<void()> cleanUp_;
};

}  // namespace tk
