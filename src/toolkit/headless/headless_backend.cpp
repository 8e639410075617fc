/*
 * Plays the native side of the toolkit from a script. The Expect calls and WhenModal fill queues
 * in advance, and a dialog the program opens takes the front entry of its own queue. Operator
 * calls such as Click and PressKey first check that the window can take input, then pass the
 * action to the User methods of the control or window. Timers sit in one list that TimerChanged
 * and DestroyNative maintain and Advance fires. Script faults go to Fail, after which the callers
 * carry on with a fallback.
 */
#include "toolkit/headless/headless_backend.h"

#include <algorithm>

#include "toolkit/basic_controls.h"
#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace tk {

HeadlessBackend::HeadlessBackend(FailureSink failure) : failure_(std::move(failure)) {}

// Without a sink the message is dropped. Fail may return normally, so each caller still has to
// leave or supply an answer of its own.
void HeadlessBackend::Fail(const std::string& what) const {
  if (failure_) failure_(what);
}

void HeadlessBackend::ExpectMessageBox(std::string text, std::string title, unsigned flags,
                                       int answer) {
  expectedBoxes_.push_back({{std::move(text), std::move(title), flags}, answer});
}

void HeadlessBackend::ExpectInputBox(std::optional<std::string> answer) {
  expectedInputs_.push_back(std::move(answer));
}

void HeadlessBackend::ExpectFileDialog(std::optional<std::string> answer) {
  expectedFiles_.push_back(std::move(answer));
}

void HeadlessBackend::ExpectColourDialog(std::optional<Colour> answer) {
  expectedColours_.push_back(answer);
}

std::vector<std::string> HeadlessBackend::FixedFontFaces() {
  return {"Arial", "宋体", "黑体", "楷体", "时尚中黑简体"};
}

void HeadlessBackend::ExpectPrint(PrintOutcome outcome) {
  expectedPrints_.push_back(std::move(outcome));
}

void HeadlessBackend::ExpectPopupMenu(std::vector<std::string> items, int answer) {
  expectedMenus_.emplace_back(std::move(items), answer);
}

void HeadlessBackend::WhenModal(std::function<void()> step) {
  modalSteps_.push_back(std::move(step));
}

std::size_t HeadlessBackend::PendingExpectations() const {
  return expectedBoxes_.size() + expectedInputs_.size() + expectedMenus_.size() +
         expectedFiles_.size() + expectedColours_.size() + expectedPrints_.size() +
         modalSteps_.size();
}

bool HeadlessBackend::TakesInput(const Window& window, const std::string& what,
                                 const char* action) {
  if (!window.IsOpen()) {
    Fail(std::string(action) + " on '" + what + "' whose window is not open");
    return false;
  }
  // A window below a modal one takes no input.
  const auto& open = window.GetUi().OpenWindows();
  // Walks down from the topmost window and stops on reaching the target, so a modal target does
  // not block itself; only modal windows above it do.
  for (auto it = open.rbegin(); it != open.rend() && *it != &window; ++it) {
    if ((*it)->IsModal()) {
      Fail(std::string(action) + " on '" + what + "' behind the modal window '" + (*it)->Caption() +
           "'");
      return false;
    }
  }
  return true;
}

// A closed or blocked window is reported as a fault by TakesInput, but a hidden or disabled
// control just makes the action do nothing, without a message.
bool HeadlessBackend::Usable(const Control& control, const char* action) {
  return TakesInput(control.OwnerWindow(), control.Name(), action) && control.Shown() &&
         control.Enabled();
}

void HeadlessBackend::Click(Control& control) {
  if (!Usable(control, "click")) return;
  // Focus moves before the click is delivered, so the click handler already sees the new focus. A
  // control that cannot take focus is clicked while the keyboard stays where it was.
  if (control.Focusable()) control.OwnerWindow().GetUi().MoveFocus(&control, FocusSource::User);
  control.UserClick();
}

void HeadlessBackend::Type(Control& control, const std::string& text) {
  if (!Usable(control, "typing")) return;
  control.OwnerWindow().GetUi().MoveFocus(&control, FocusSource::User);
  control.UserSetText(text);
}

bool HeadlessBackend::PreviewKey(Window& window, const KeyEvent& key) {
  if (key.keyCode == kKeyEscape && window.Style().escCloses) {
    window.Close();
    return false;
  }
  if (window.onKeyPreview) window.onKeyPreview(key);
  // The preview handler may have closed the window; the key must then go no further.
  return window.IsOpen();
}

std::string HeadlessBackend::KeyboardHolder(const Ui& ui) {
  const Control* focused = ui.Focused();
  return focused ? "'" + focused->Name() + "' holds it" : "no control holds it";
}

void HeadlessBackend::PressKey(Control& control, int keyCode, bool shift, bool ctrl, bool alt) {
  if (!control.Focusable()) {
    Fail("key press on '" + control.Name() + "', which cannot take the keyboard");
    return;
  }
  if (!TakesInput(control.OwnerWindow(), control.Name(), "key press")) return;
  // The system sends a key to the window that holds the keyboard, and to no other.
  if (!control.HasFocus()) {
    Fail("key press on '" + control.Name() + "', which does not hold the keyboard (" +
         KeyboardHolder(control.OwnerWindow().GetUi()) + ")");
    return;
  }
  if (!Usable(control, "key press")) return;
  const KeyEvent key{keyCode, shift, ctrl, alt};
  if (PreviewKey(control.OwnerWindow(), key)) control.UserKeyDown(key);
}

void HeadlessBackend::PressKey(Window& window, int keyCode, bool shift, bool ctrl, bool alt) {
  if (!TakesInput(window, window.Caption(), "key press")) return;
  if (window.GetUi().Focused()) {
    Fail("key press on the window '" + window.Caption() + "' itself while " +
         KeyboardHolder(window.GetUi()));
    return;
  }
  const KeyEvent key{keyCode, shift, ctrl, alt};
  if (PreviewKey(window, key)) window.UserKeyDown(key);
}

void HeadlessBackend::PressKey(int keyCode, bool shift, bool ctrl, bool alt) {
  if (windows_.empty()) {
    Fail("key press with no window open");
    return;
  }
  const Ui& ui = windows_.back()->GetUi();
  if (Control* focused = ui.Focused()) {
    PressKey(*focused, keyCode, shift, ctrl, alt);
  } else if (!ui.OpenWindows().empty()) {
    PressKey(*ui.OpenWindows().back(), keyCode, shift, ctrl, alt);
  }
}

void HeadlessBackend::Focus(Control& control) {
  if (!Usable(control, "focus")) return;
  if (control.Focusable()) control.OwnerWindow().GetUi().MoveFocus(&control, FocusSource::User);
}

void HeadlessBackend::Advance(int milliseconds) {
  const std::int64_t end = now_ + milliseconds;
  for (;;) {
    // Looked up afresh on each turn, because a tick may start, stop or re-time timers. With timer
    // A at 100 ms and B at 50 ms, started in that order at 0, Advance(100) fires B at 50, then A
    // and B at 100: B got a newer order number when it was rescheduled, so A wins the tie.
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == timers_.end() || next->due > end) break;
    now_ = next->due;
    Timer* timer = next->timer;
    // Rescheduled before Tick, since the tick can reach TimerChanged, which alters timers_ and
    // invalidates `next`; only the copied pointer is used afterwards. The loop relies on
    // Interval() being above zero to get past `end`.
    next->due = now_ + timer->Interval();
    next->order = nextOrder_++;
    timer->Tick();
  }
  now_ = end;
}

void HeadlessBackend::CreateNative(Window& window) { windows_.push_back(&window); }

void HeadlessBackend::ShowNative(Window& window) {
  // Each edge lies 4 beyond the screen, so the width is 1024 + 8 and the height 768 + 8.
  if (window.Style().maximisedAtStart) {
    // A maximised window on a 1024 x 768 screen, as the size-changed event reports it.
    window.UserResized({-4, -4, 1032, 776}, true);
  }
}

void HeadlessBackend::DestroyNative(Window& window) {
  // Entries hold bare pointers, so a window's timers must leave the list before Advance could tick
  // them again.
  std::erase_if(timers_,
                [&](const ScheduledTimer& t) { return &t.timer->OwnerWindow() == &window; });
  std::erase(windows_, &window);
}

void HeadlessBackend::RunModal(Window& window) {
  while (window.IsOpen()) {
    if (modalSteps_.empty()) {
      Fail("the modal window '" + window.Caption() + "' waits with no step scripted");
      // Closing the window ends the wait, so a script that is too short gives a fault and not an
      // endless loop.
      window.Close();
      return;
    }
    // Taken off the queue before it runs: the step may open another modal window, whose nested
    // RunModal then continues with the next step, or may add steps itself.
    auto step = std::move(modalSteps_.front());
    modalSteps_.pop_front();
    step();
  }
}

void HeadlessBackend::RunMessageLoop(Window&) {
  // The test drives the open windows itself after start-up; there is no loop to wait in.
}

void HeadlessBackend::ProcessPendingMessages() { ++pendingCalls_; }

int HeadlessBackend::ShowMessageBox(Window* owner, const std::string& text,
                                    const std::string& title, unsigned flags) {
  // Recorded before the script is consulted, so MessageBoxes() also lists unexpected boxes.
  shown_.push_back({text, title, flags, owner});
  if (expectedBoxes_.empty()) {
    Fail("unexpected message box \"" + text + "\" titled \"" + title + "\"");
    return kIdOk;
  }
  const ExpectedBox expected = expectedBoxes_.front();
  expectedBoxes_.pop_front();
  // A mismatch still uses up the expectation and returns its answer, which keeps later boxes
  // paired with their own entries.
  if (expected.box.text != text || expected.box.title != title || expected.box.flags != flags) {
    Fail("message box \"" + text + "\" titled \"" + title + "\" flags " + std::to_string(flags) +
         ", expected \"" + expected.box.text + "\" titled \"" + expected.box.title + "\" flags " +
         std::to_string(expected.box.flags));
  }
  return expected.answer;
}

std::optional<std::string> HeadlessBackend::ShowInputBox(Ui&, Window*,
                                                         const InputBoxRequest& request) {
  inputsShown_.push_back(request);
  // The program sees the same empty result for a missing expectation as for a scripted cancel;
  // only the former is reported.
  if (expectedInputs_.empty()) {
    Fail("unexpected input box \"" + request.prompt + "\"");
    return std::nullopt;
  }
  auto answer = std::move(expectedInputs_.front());
  expectedInputs_.pop_front();
  return answer;
}

std::optional<std::string> HeadlessBackend::ShowFileDialog(Window*,
                                                           const FileDialogRequest& request) {
  fileDialogsShown_.push_back(request);
  if (expectedFiles_.empty()) {
    Fail("unexpected file dialog \"" + request.title + "\"");
    return std::nullopt;
  }
  auto answer = std::move(expectedFiles_.front());
  expectedFiles_.pop_front();
  return answer;
}

std::optional<Colour> HeadlessBackend::ShowColourDialog(Window*, Colour) {
  if (expectedColours_.empty()) {
    Fail("unexpected colour dialog");
    return std::nullopt;
  }
  const std::optional<Colour> answer = expectedColours_.front();
  expectedColours_.pop_front();
  return answer;
}

std::vector<std::string> HeadlessBackend::InstalledFontFaces() { return FixedFontFaces(); }

PrintOutcome HeadlessBackend::PrintPages(Window*, const PrintRequest& request) {
  if (expectedPrints_.empty()) {
    Fail("unexpected print of \"" + request.title + "\"");
    return {};
  }
  PrintOutcome outcome = std::move(expectedPrints_.front());
  expectedPrints_.pop_front();
  // A cancelled print returns before any page is requested, so pageAt is not called and no job is
  // recorded. Any other result records all pages, indexed from 0.
  if (outcome.result == PrintResult::Cancelled) return outcome;
  PrintedJob& job = printJobs_.emplace_back();
  job.title = request.title;
  for (int index = 0; index < request.pageCount; ++index)
    job.pages.push_back(request.pageAt(index));
  return outcome;
}

int HeadlessBackend::ShowPopupMenu(Window&, const std::vector<std::string>& items) {
  if (expectedMenus_.empty()) {
    Fail("unexpected popup menu");
    return -1;
  }
  auto [expected, answer] = expectedMenus_.front();
  expectedMenus_.pop_front();
  if (expected != items) Fail("popup menu with other items than expected");
  return answer;
}

void HeadlessBackend::TimerChanged(Timer& timer) {
  // Removing first keeps at most one entry per timer and restarts its wait: a 100 ms timer started
  // at 0 and changed at 60 is next due at 160.
  std::erase_if(timers_, [&](const ScheduledTimer& t) { return t.timer == &timer; });
  if (timer.Running() && timer.OwnerWindow().IsOpen()) {
    timers_.push_back({&timer, now_ + timer.Interval(), nextOrder_++});
  }
}

void HeadlessBackend::FocusChanged(Control*) {}

void HeadlessBackend::EndProcess(int exitCode) {
  // Stored before the throw, so ExitCode() still answers once the exception has been caught.
  exitCode_ = exitCode;
  throw ProcessEnded{exitCode};
}

}  // namespace tk
