// A backend without native windows, for tests: it keeps a virtual clock that fires timer
// ticks in order, answers message and input boxes from a script, runs scripted steps while a
// modal window waits, and acts as the operator (click, type, press keys).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/types.h"

namespace tk {

class Control;
class EditBox;

// Thrown where the program ends the process: as in a real process, nothing after the call
// runs. The test that started the program catches it.
struct ProcessEnded {
  int exitCode;
};

struct ShownMessageBox {
  std::string text;
  std::string title;
  unsigned flags = 0;
  const Window* owner = nullptr;  // recorded, not compared with the script
};

class HeadlessBackend : public Backend {
 public:
  // Where a scripting fault goes (a box nobody expected, a modal window left waiting).
  using FailureSink = std::function<void(const std::string&)>;
  explicit HeadlessBackend(FailureSink failure);

  // --- the script ---
  // The next message box must have this text, title and flags; it is answered with `answer`.
  void ExpectMessageBox(std::string text, std::string title, unsigned flags, int answer = kIdOk);
  // The next input box is answered with the text, or cancelled when it is nothing.
  void ExpectInputBox(std::optional<std::string> answer);
  // The next file dialog is answered with the path, or cancelled when it is nothing.
  void ExpectFileDialog(std::optional<std::string> answer);
  const std::vector<FileDialogRequest>& FileDialogs() const { return fileDialogsShown_; }
  // The next colour dialog is answered with the colour, or cancelled when it is nothing.
  void ExpectColourDialog(std::optional<Colour> answer);
  // The faces the backend reports as installed: a fixed list.
  static std::vector<std::string> FixedFontFaces();
  // The next print is answered with the outcome; a print that is not cancelled takes every
  // page, as a printer would.
  void ExpectPrint(PrintOutcome outcome);
  struct PrintedJob {
    std::string title;
    std::vector<PageDrawing> pages;
  };
  const std::vector<PrintedJob>& PrintJobs() const { return printJobs_; }
  // The next popup menu must offer these items; it is answered with the index (-1: none).
  void ExpectPopupMenu(std::vector<std::string> items, int answer);
  // A step that runs while a modal window waits; steps run in order, one modal loop takes
  // steps until its window has closed.
  void WhenModal(std::function<void()> step);
  // Expectations that no box has used yet.
  std::size_t PendingExpectations() const;
  const std::vector<ShownMessageBox>& MessageBoxes() const { return shown_; }
  const std::vector<InputBoxRequest>& InputBoxes() const { return inputsShown_; }

  // --- the operator ---
  void Click(Control& control);
  // Gives the control the keyboard and types the text: a control that takes typing takes the
  // text in place of its own; a drop-down list picks items by its characters.
  void Type(Control& control, const std::string& text);
  // A key pressed while the control has the keyboard; a control that does not hold it, or
  // cannot take it at all (a label, a picture button), is a scripting fault. Focus() or
  // Click() gives a control the keyboard first.
  void PressKey(Control& control, int keyCode, bool shift = false, bool ctrl = false,
                bool alt = false);
  // A key pressed while the window itself has the keyboard: no control holds it, else the
  // key is a scripting fault.
  void PressKey(Window& window, int keyCode, bool shift = false, bool ctrl = false,
                bool alt = false);
  // A key pressed wherever the keyboard is: the control that holds it, else the active
  // window itself.
  void PressKey(int keyCode, bool shift = false, bool ctrl = false, bool alt = false);
  void Focus(Control& control);

  // --- the clock ---
  // Moves the virtual clock forward, firing every due tick in time order.
  void Advance(int milliseconds);
  std::int64_t Now() const { return now_; }
  // The process end that the program asked for, if it did.
  std::optional<int> ExitCode() const { return exitCode_; }
  int ProcessPendingCalls() const { return pendingCalls_; }

  // Backend
  void CreateNative(Window& window) override;
  void ShowNative(Window& window) override;
  void DestroyNative(Window& window) override;
  void RunModal(Window& window) override;
  void RunMessageLoop(Window& main) override;
  void ProcessPendingMessages() override;
  int ShowMessageBox(Window* owner, const std::string& text, const std::string& title,
                     unsigned flags) override;
  std::optional<std::string> ShowInputBox(Ui& ui, Window* owner,
                                          const InputBoxRequest& request) override;
  std::optional<std::string> ShowFileDialog(Window* owner,
                                            const FileDialogRequest& request) override;
  PrintOutcome PrintPages(Window* owner, const PrintRequest& request) override;
  int ShowPopupMenu(Window& owner, const std::vector<std::string>& items) override;
  std::optional<Colour> ShowColourDialog(Window* owner, Colour initial) override;
  std::vector<std::string> InstalledFontFaces() override;
  void TimerChanged(Timer& timer) override;
  void FocusChanged(Control* focused) override;
  void EndProcess(int exitCode) override;

 private:
  struct ScheduledTimer {
    Timer* timer;
    std::int64_t due;
    std::uint64_t order;  // ties fire in the order the timers were started
  };
  struct ExpectedBox {
    ShownMessageBox box;
    int answer;
  };

  bool Usable(const Control& control, const char* action);
  // Who holds the keyboard, for a fault's message.
  static std::string KeyboardHolder(const Ui& ui);
  bool TakesInput(const Window& window, const std::string& what, const char* action);
  // Esc for a window that closes on it, else the window's preview; false when the key was
  // used up.
  bool PreviewKey(Window& window, const KeyEvent& key);
  void Fail(const std::string& what) const;

  FailureSink failure_;
  std::deque<ExpectedBox> expectedBoxes_;
  std::deque<std::optional<std::string>> expectedInputs_;
  std::deque<std::pair<std::vector<std::string>, int>> expectedMenus_;
  std::deque<std::optional<std::string>> expectedFiles_;
  std::deque<std::optional<Colour>> expectedColours_;
  std::vector<FileDialogRequest> fileDialogsShown_;
  std::deque<PrintOutcome> expectedPrints_;
  std::vector<PrintedJob> printJobs_;
  std::deque<std::function<void()>> modalSteps_;
  std::vector<ShownMessageBox> shown_;
  std::vector<InputBoxRequest> inputsShown_;
  std::vector<ScheduledTimer> timers_;
  std::uint64_t nextOrder_ = 0;
  std::int64_t now_ = 0;
  std::optional<int> exitCode_;
  int pendingCalls_ = 0;
  std::vector<Window*> windows_;
};

}  // namespace tk
