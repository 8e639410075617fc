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
#include <vector>

namespace e2e {

// The folder of the program as built (dist/), as the test command gives it.
std::wstring DistDirectory();

// The Unix path of a file, for a Linux program that Wine starts; empty outside Wine.
std::string UnixPath(const std::wstring& path);
// Starts a Linux program as Wine starts any program; Wine cannot wait for it.
bool StartLinuxProgram(const std::string& commandLine);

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
  // Waits for the login window, types the password on the keyboard into the password box that
  // holds the focus and confirms with Enter; the draw screen with the caption once it is shown,
  // or nullptr.
  HWND LogIn(const std::string& password, const std::string& caption, int timeoutMs = 20000);
  // Milliseconds from the start of the process until Since() is asked.
  long long MillisecondsSinceStart() const;

  // The program's visible top-level windows.
  std::vector<HWND> OpenWindows() const;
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

  // The operator's input: real keys and the real mouse. An operator's step goes in this way.
  // The text typed over the control's whole text: the control is given the keyboard by a real
  // click when it lacks it, its text is selected with the keys (End, Shift+Home) and the text
  // is typed over it (Delete for the empty text). True once the control shows the text.
  bool Type(HWND control, const std::string& text);
  // The text typed where the control's caret is, after a real click when the control lacks
  // the keyboard. True once the control's text ends with it.
  bool TypeCharacters(HWND control, const std::string& text);
  // The real mouse in the middle of the control's window.
  void Click(HWND control);
  // The real mouse in the middle of the named control of the window: of its own window, or,
  // for a windowless control, of the place that the window's "geometry" answer gives it.
  void ClickControl(HWND window, const std::string& controlName);
  // A real key once the keyboard is in the target (its window is the foreground window and
  // the target or a child of it holds the focus); false, with no key, when it never is.
  bool PressKey(HWND target, int virtualKey);
  // Answers a message box (or any dialog) with a real click on the button.
  void PressButtonOf(const MessageBoxSeen& box, int buttonId);
  // Whether the keyboard is in the target, as PressKey waits for it.
  static bool HoldsKeyboard(HWND target);
  // Waits until the keyboard is in the target.
  static bool WaitForKeyboard(HWND target, int timeoutMs = 20000);
  // Real key presses that carry the text's characters (KEYEVENTF_UNICODE), to whatever has the
  // focus.
  static void TypeRealText(const std::string& text);
  // The real mouse, at a point of a window's client area: the X server's own pointer moves
  // there and its left button goes down and up, as a hand on the mouse does it, and the
  // system sends the mouse messages to whatever window lies under it. Each call returns once
  // the X server has taken the input. (A move sent with SendInput makes Wine warp the pointer
  // under a grab of its own; the desktop then reports the pointer where it was before, and
  // under load that stale move lands between the move and the button presses.)
  static void MoveMouseTo(HWND window, int x, int y);
  static void LeftButton(bool down);
  static void ClickAt(HWND window, int x, int y);
  static void DoubleClickAt(HWND window, int x, int y);
  // A click in the middle of the window's client area.
  static void ClickOn(HWND window);
  // A real key press, to whatever window has the keyboard focus.
  void PressRealKey(int virtualKey);
  // Real keys to whatever has the focus: pressed in order, then released in reverse order
  // (a modifier first, as {VK_CONTROL, VK_RETURN}).
  static void PressRealKeys(std::initializer_list<WORD> chord);
  // The window that holds the system's keyboard focus in the thread of the window.
  static HWND SystemFocus(HWND window);
  // The real mouse on the window's close box: a click in the middle of the part of the frame
  // where the window's hit test answers HTCLOSE. False when the window has no close box.
  static bool ClickCloseBox(HWND window);
  // The real mouse on the window's maximise box (its restore box when it is maximised).
  static bool ClickMaximiseBox(HWND window);
  // Where a tab control of another process shows the tab at the index, in its client area:
  // the control writes the rectangle into memory of its own process, which is read back.
  static std::optional<RECT> TabRect(HWND tabs, int index);
  // Closes the window, once the screen has been checked against the model.
  void CloseWindow(HWND window);
  // Ends the program at once, as a power cut or the task manager would.
  void Kill();

  std::optional<DWORD> WaitForExit(int timeoutMs = 20000);

 private:
  std::wstring directory_;
  PROCESS_INFORMATION process_{};
  std::chrono::steady_clock::time_point started_;
  HWND answerWindow_ = nullptr;
};

}  // namespace e2e
