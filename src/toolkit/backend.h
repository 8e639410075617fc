// What a backend provides to the window model: native windows for the model's windows and
// controls, modal loops, message and input boxes, timers, focus and the message loop.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/page_drawing.h"
#include "toolkit/types.h"

namespace tk {

class Control;
class Timer;
class Ui;
class Window;

struct InputBoxRequest {
  std::string prompt;
  std::string title;
  std::string initialText;
  bool password = false;
};

// An open or save dialog for one file. The filter lists pairs of a description and its
// patterns, e.g. {{"Excel 文件 (*.xls)", "*.xls"}, {"所有文件", "*.*"}}.
struct FileDialogRequest {
  std::string title;
  std::vector<std::pair<std::string, std::string>> filter;
  std::string initialName;
  bool save = false;
  std::string defaultExtension;  // added to a typed save name without one, e.g. "pdf"
};

// A document for the printer: its pages are made one at a time as the printer needs them.
struct PrintRequest {
  std::string title;  // the job's name in the printer's queue
  int pageCount = 0;
  std::function<PageDrawing(int index)> pageAt;  // index from 0
};

enum class PrintResult { Printed, Cancelled, Failed };

struct PrintOutcome {
  PrintResult result = PrintResult::Cancelled;
  std::string failure;  // why it failed, in words for the operator
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Makes the native window and the peers of its controls; the model is fully built by then.
  virtual void CreateNative(Window& window) = 0;
  virtual void ShowNative(Window& window) = 0;
  virtual void DestroyNative(Window& window) = 0;
  // Runs until the window has been closed; the owner cannot be used meanwhile.
  virtual void RunModal(Window& window) = 0;
  // Runs until the window has been closed.
  virtual void RunMessageLoop(Window& main) = 0;
  // Handles the window messages that are waiting, once, and returns.
  virtual void ProcessPendingMessages() = 0;

  virtual int ShowMessageBox(Window* owner, const std::string& text, const std::string& title,
                             unsigned flags) = 0;
  // The text the operator typed, or nothing when the box was cancelled.
  virtual std::optional<std::string> ShowInputBox(Ui& ui, Window* owner,
                                                  const InputBoxRequest& request) = 0;

  // The chosen file's full path, or nothing when the dialog was cancelled.
  virtual std::optional<std::string> ShowFileDialog(Window* owner,
                                                    const FileDialogRequest& request) = 0;
  // The system's print dialog, then the pages the operator chose printed on the printer
  // chosen there.
  virtual PrintOutcome PrintPages(Window* owner, const PrintRequest& request) = 0;
  // The system's colour dialog opened on a colour: the chosen colour, or nothing when it was
  // cancelled.
  virtual std::optional<Colour> ShowColourDialog(Window* owner, Colour initial) = 0;
  // The face names of the fonts installed on the machine.
  virtual std::vector<std::string> InstalledFontFaces() = 0;
  // A popup menu at the mouse position: the index of the chosen item, or -1.
  virtual int ShowPopupMenu(Window& owner, const std::vector<std::string>& items) = 0;

  virtual void TimerChanged(Timer& timer) = 0;
  // The program moved the keyboard focus.
  virtual void FocusChanged(Control* focused) = 0;
  // Ends the process at once with the exit code (the program's clean-up has already run).
  virtual void EndProcess(int exitCode) = 0;
};

}  // namespace tk
