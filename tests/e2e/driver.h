// Drives the real program from another process: starts it in a fresh program directory,
// finds its windows by caption and its controls by name, types, clicks, presses keys, reads
// texts, answers message boxes, and waits for the program to end.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace e2e {

// The folder of the program as built (dist/), as the test command gives it.
std::wstring DistDirectory();

struct MessageBoxSeen {
  HWND handle = nullptr;
  std::string title;
  std::string text;
};

class ProgramUnderTest {
 public:
  ProgramUnderTest();
  ~ProgramUnderTest();
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  const std::wstring& Directory() const { return directory_; }
  // Makes the database file with the database maker (with made-up participants, presets and
  // guests when `demoParticipants` is above 0); false when it failed.
  bool MakeDatabase(const std::string& password, const std::string& company,
                    const std::string& event, int demoParticipants = 0);

  void Start();
  // Waits for the login window, enters the password and confirms; the draw screen with the
  // caption once it is shown, or nullptr.
  HWND LogIn(const std::string& password, const std::string& caption, int timeoutMs = 20000);
  // Milliseconds from the start of the process until Since() is asked.
  long long MillisecondsSinceStart() const;

  // Waits for a visible top-level window of the program with the caption.
  HWND WaitForWindow(const std::string& caption, int timeoutMs = 20000);
  // Waits for a message box of the program.
  std::optional<MessageBoxSeen> WaitForMessageBox(int timeoutMs = 20000);
  // Waits until the program has no message box open.
  bool WaitForNoMessageBox(int timeoutMs = 20000);
  bool WaitForWindowGone(HWND window, int timeoutMs = 20000);
  // Waits until a question about a window gives the expected answer; returns the last answer.
  std::string WaitForAnswer(HWND window, const std::string& question, const std::string& expected,
                            int timeoutMs = 20000);

  // Waits until the answer to a question satisfies the condition; returns the last answer.
  std::string WaitForAnswerThat(HWND window, const std::string& question,
                                const std::function<bool(const std::string&)>& condition,
                                int timeoutMs = 20000);
  // Waits for a popup menu of the program; nothing when none opened.
  HWND WaitForPopupMenu(int timeoutMs = 20000);
  bool WaitForNoPopupMenu(int timeoutMs = 20000);

  // A question to a window of the program (see the automation protocol).
  std::string Ask(HWND window, const std::string& question);
  HWND Find(HWND window, const std::string& controlName);

  void Type(HWND control, const std::string& text);
  void Click(HWND control);
  void PressKey(HWND control, int virtualKey);
  void PressButtonOf(const MessageBoxSeen& box, int buttonId);
  // Posts the text to a window character by character, as typing on the keyboard does.
  void TypeCharacters(HWND control, const std::string& text);
  // The mouse at a point of a window's client area: the pointer moves there, and the mouse
  // messages go to the innermost visible window under it, as the system would send them.
  // (Button presses sent as input race with the X server's own button state under Wine.)
  void MoveMouseTo(HWND window, int x, int y);
  void LeftButton(bool down);
  void ClickAt(HWND window, int x, int y);
  void DoubleClickAt(HWND window, int x, int y);
  // A real key press, to whatever window has the keyboard focus.
  void PressRealKey(int virtualKey);
  // Real keys to whatever has the focus: pressed in order, then released in reverse order
  // (a modifier first, as {VK_CONTROL, VK_RETURN}).
  static void PressRealKeys(std::initializer_list<WORD> chord);
  // The window that holds the system's keyboard focus in the thread of the window.
  static HWND SystemFocus(HWND window);
  // The real mouse on the window's close box: the pointer goes where the window's hit test
  // answers HTCLOSE, and the left button is pressed and released there. False when the
  // window has no close box.
  static bool ClickCloseBox(HWND window);
  void CloseWindow(HWND window);
  // Ends the program at once, as a power cut or the task manager would.
  void Kill();

  std::optional<DWORD> WaitForExit(int timeoutMs = 20000);

 private:
  std::wstring directory_;
  PROCESS_INFORMATION process_{};
  std::chrono::steady_clock::time_point started_;
  HWND answerWindow_ = nullptr;
  HWND mouseTarget_ = nullptr;
  POINT mouseAt_{};  // in the target's client area
};

}  // namespace e2e
