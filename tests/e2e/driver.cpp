/*
 * Runs a copy of the program in a directory of its own and drives it from another process. Keys go
 * in through SendInput and the mouse through xdotool, while the program's own view of its windows
 * comes back as answers to WM_COPYDATA questions. Ask carries all those questions, and its reply
 * passes through two variables shared by the whole file, so one question is under way at a time.
 * Type, TypeCharacters and PressKey make sure of the keyboard before they send anything;
 * PressRealKeys leaves that to its caller. Waits poll until a timeout and report failure by their
 * result.
 */
#include "e2e/driver.h"

// The common controls need the declarations of windows.h, which the driver's header brings.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "e2e/screen_check.h"
#include "platform/text.h"
#include "toolkit/win32/automation_protocol.h"

namespace e2e {

namespace {

// Written by AnswerProc while Ask is still inside its send, and reset by Ask before each question.
// The flag keeps an answer of empty text apart from no answer inside Ask, though its callers get
// an empty string for both.
std::wstring g_answer;
bool g_answered = false;

LRESULT CALLBACK AnswerProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData == tk::automation::kAnswer) {
      // The sender's data is valid only during this message, so it is copied now. The size is in
      // bytes: 8 bytes are 4 characters, and no terminator is relied on.
      g_answer.assign(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
      g_answered = true;
      return TRUE;
    }
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

std::wstring NewDirectory() {
  static int counter = 0;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // The process id keeps test programs running side by side apart, the counter several objects
  // within one of them. Ids recur, so leftovers under the same name are removed first.
  std::wstring path = std::wstring(temp) + L"prizedraw-e2e-" +
                      std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

std::string WindowText(HWND handle) {
  // For a window of another process this gives the caption the system keeps, without asking the
  // window; ControlText sends WM_GETTEXT to get an edit box's current text.
  const int length = GetWindowTextLengthW(handle);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(handle, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return platform::Narrow(text);
}

std::string ClassName(HWND handle) {
  wchar_t name[64] = {};
  GetClassNameW(handle, name, 64);
  return platform::Narrow(name);
}

// Waits for a condition, letting this thread's messages through meanwhile.
template <class F>
bool WaitUntil(int timeoutMs, F condition) {
  // The condition comes before the clock, so even a timeout of 0 checks once. Time is looked at
  // only between checks, so a slow one, such as a question without an answer, can overrun the
  // limit.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(20);
  }
}

struct TopLevelSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND handle, LPARAM parameter) {
  auto* search = reinterpret_cast<TopLevelSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(handle, &owner);
  // Hidden windows are left out, so the waits built on this list neither find them nor are held up
  // by them.
  if (owner == search->processId && IsWindowVisible(handle)) search->found.push_back(handle);
  return TRUE;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
  TopLevelSearch search{processId, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int RunAndWait(const std::wstring& commandLine, const std::wstring& directory) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into its command line, so it gets a copy that can be changed.
  std::wstring line = commandLine;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      directory.c_str(), &startup, &info)) {
    return -1;
  }
  WaitForSingleObject(info.hProcess, 60000);
  DWORD code = 1;
  // If the 60 seconds have run out, the code read here is STILL_ACTIVE (259), which MakeDatabase
  // takes for a failure like any other value but 0.
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return static_cast<int>(code);
}

// Keeps a path or name with blanks together as one argument. The text must hold no quotes itself
// and must not end in a backslash.
std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// Runs xdotool with the actions on the X server's pointer and waits until it has ended. Its
// last action asks the server where the pointer is, which the server answers only after it
// has carried out every action before it; a file made afterwards tells the driver.
void RealMouse(const std::string& actions) {
  static int counter = 0;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring done = std::wstring(temp) + L"prizedraw-e2e-mouse-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(counter++);
  // A file left under this name would report the mouse as finished before it had moved.
  DeleteFileW(done.c_str());
  const std::string doneUnix = UnixPath(done);
  // The actions stand inside a double-quoted shell command, so they must hold no double quotes.
  // The file is touched only if xdotool succeeded, and its 20 seconds end before the driver's 30.
  // A failure is only printed; the test notices it by the missing effect.
  const bool finished =
      !doneUnix.empty() &&
      StartLinuxProgram("Z:\\bin\\sh -c \"timeout 20 xdotool " + actions +
                        " getmouselocation >/dev/null && touch '" + doneUnix + "'\"") &&
      WaitUntil(30000, [&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; });
  DeleteFileW(done.c_str());
  if (!finished)
    std::fprintf(stderr, "the real mouse did not answer: xdotool %s\n", actions.c_str());
}

// The text of a control of another process, as the control itself answers it.
std::string ControlText(HWND control) {
  std::vector<wchar_t> text(8192);
  DWORD_PTR copied = 0;
  // The system carries WM_GETTEXT and its buffer across processes. If the control does not answer
  // within 5 seconds, copied stays 0 and the text is empty.
  SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &copied);
  return platform::Narrow(std::wstring(text.data(), std::min<std::size_t>(copied, text.size())));
}

// Waits until the control's text satisfies the condition: typed keys have all been taken.
bool WaitForText(HWND control, const std::function<bool(const std::string&)>& condition) {
  std::string shown;
  if (WaitUntil(10000, [&] { return condition(shown = ControlText(control)); })) return true;
  std::fprintf(stderr, "the control shows '%s' after the typing\n", shown.c_str());
  return false;
}

// Gives the control the keyboard as an operator does, with a real click in its middle, unless
// it has the keyboard already (a click would move its caret).
bool TakeKeyboard(HWND control) {
  if (ProgramUnderTest::HoldsKeyboard(control)) return true;
  ProgramUnderTest::ClickOn(control);
  if (ProgramUnderTest::WaitForKeyboard(control, 10000)) return true;
  std::fprintf(stderr, "a click gave the control no keyboard\n");
  return false;
}

// A move of the pointer to the point of the screen, through the next pixel to its left:
// xdotool's --sync waits until the pointer has left where it was, which it never does when it
// rests on the point already (it then waits for seconds).
std::string MoveToScreen(POINT at) {
  // For the point (100, 50) the pointer goes to (99, 50) first and then, with --sync, to (100,
  // 50), so the second move is a real one even if it rested there.
  return "mousemove " + std::to_string(at.x - 1) + " " + std::to_string(at.y) +
         " mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y);
}

// A move of the pointer to the point of the window's client area.
std::string MoveTo(HWND window, int x, int y) {
  POINT at{x, y};
  ClientToScreen(window, &at);
  return MoveToScreen(at);
}

// The real mouse in the middle of the part of the window's frame where its hit test answers
// the part, among the buttons at the right end of its caption. False when there is no such part.
bool ClickFramePart(HWND window, LRESULT part) {
  RECT r{};
  GetWindowRect(window, &r);
  // Starts inside out, left at the right edge and right at the left edge, so the first hit sets
  // all four sides and a box without hits still has left beyond right.
  RECT box{r.right, r.bottom, r.left, r.top};
  for (int y = r.top; y < r.top + 48; y += 2) {
    for (int x = r.right - 160; x < r.right; x += 2) {
      // Reset for each point, so a question that gets no answer cannot repeat the hit of the point
      // before it.
      DWORD_PTR hit = HTNOWHERE;
      SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000, &hit);
      if (hit != static_cast<DWORD_PTR>(part)) continue;
      box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
             std::max<LONG>(box.bottom, y)};
    }
  }
  if (box.left > box.right) return false;
  RealMouse(MoveToScreen({(box.left + box.right) / 2, (box.top + box.bottom) / 2}) + " click 1");
  return true;
}

}  // namespace

// Wine's kernel32 exports this conversion and Windows' own does not; without it the result is
// empty, and RealMouse then reports failure without starting anything.
std::string UnixPath(const std::wstring& path) {
  using ToUnix = char*(CDECL*)(const wchar_t*);
  const FARPROC found =
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
  const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(found));
  if (!toUnix) return {};
  char* unix = toUnix(path.c_str());
  if (!unix) return {};
  // Copied before the buffer is freed: Wine allocates it on the process heap and leaves freeing it
  // to the caller.
  std::string result = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

bool StartLinuxProgram(const std::string& commandLine) {
  std::wstring line = platform::Widen(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  // Closing the handles does not end the process. True therefore means only that it was started,
  // and RealMouse needs its file to learn of the end.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

std::wstring DistDirectory() {
  wchar_t value[MAX_PATH] = {};
  GetEnvironmentVariableW(L"PD_DIST", value, MAX_PATH);
  return value;
}

ProgramUnderTest::ProgramUnderTest() : directory_(NewDirectory()) {
  // This form of copy_file throws on failure, so a test stops here when PD_DIST does not lead to
  // the program.
  std::filesystem::copy_file(DistDirectory() + L"\\PrizeDraw.exe", directory_ + L"\\PrizeDraw.exe");
  WNDCLASSW answerClass{};
  answerClass.lpfnWndProc = AnswerProc;
  answerClass.hInstance = GetModuleHandleW(nullptr);
  answerClass.lpszClassName = L"PrizeDrawDriverAnswers";
  // For a second object in the same test process this fails because the class exists already, and
  // the window is created from the first registration.
  RegisterClassW(&answerClass);
  answerWindow_ = CreateWindowExW(0, answerClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, answerClass.hInstance, nullptr);
}

ProgramUnderTest::~ProgramUnderTest() {
  if (process_.hProcess) {
    // A wait of 0 only asks whether the process still runs. After Kill or a normal end it does
    // not, and both the screen check and the termination are skipped.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      ExpectScreenMatchesModel(*this, "the test's last step");
      TerminateProcess(process_.hProcess, 99);
      // Windows does not delete a running program's file, so the process has to be gone before its
      // directory is removed.
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  if (answerWindow_) DestroyWindow(answerWindow_);
  std::error_code ignored;
  // The overload with an error code does not throw, which a destructor must not do; what cannot be
  // deleted stays behind.
  std::filesystem::remove_all(directory_, ignored);
}

bool ProgramUnderTest::MakeDatabase(const std::string& password, const std::string& company,
                                    const std::string& event, int demoParticipants) {
  const std::wstring maker = DistDirectory() + L"\\make_database.exe";
  std::wstring line = Quoted(maker) + L" --output " + Quoted(directory_ + L"\\抽奖数据.mdb") +
                      L" --password " + Quoted(platform::Widen(password)) + L" --company " +
                      Quoted(platform::Widen(company)) + L" --event " +
                      Quoted(platform::Widen(event));
  // With 0 participants the option is left out altogether.
  if (demoParticipants > 0) line += L" --demo " + std::to_wstring(demoParticipants);
  return RunAndWait(line, directory_) == 0;
}

void ProgramUnderTest::Start() {
  if (process_.hProcess) {
    // This only lets go of the earlier process and does not end it, so a test that starts the
    // program again must have closed or killed it before.
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring line = Quoted(directory_ + L"\\PrizeDraw.exe");
  // Taken before the process is created, so MillisecondsSinceStart includes the loading of the
  // program.
  started_ = std::chrono::steady_clock::now();
  CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, directory_.c_str(),
                 &startup, &process_);
}

HWND ProgramUnderTest::LogIn(const std::string& password, const std::string& caption,
                             int timeoutMs) {
  // The timeout applies to each of the four waits by itself, so a login can take up to four times
  // as long in all.
  HWND login = WaitForWindow("系统登陆", timeoutMs);
  if (!login) return nullptr;
  HWND box = Find(login, "编辑框_密码");
  if (!box) return nullptr;
  // The login gives its password box the keyboard when it opens.
  if (!WaitUntil(timeoutMs,
                 [&] { return GetForegroundWindow() == login && SystemFocus(login) == box; })) {
    return nullptr;
  }
  // TypeRealText does not check who gets the keys; the wait above makes sure that it is the
  // password box.
  TypeRealText(password);
  // The box holds every character typed (the system tells its length, not its text).
  const std::size_t typed = platform::Widen(password).size();
  WaitUntil(timeoutMs, [&] {
    DWORD_PTR length = 0;
    return SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length) &&
           length == typed;
  });
  PressRealKey(VK_RETURN);
  return WaitForWindow(caption, timeoutMs);
}

long long ProgramUnderTest::MillisecondsSinceStart() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               started_)
      .count();
}

std::vector<HWND> ProgramUnderTest::OpenWindows() const {
  return TopLevelWindowsOf(process_.dwProcessId);
}

HWND ProgramUnderTest::WaitForWindow(const std::string& caption, int timeoutMs) {
  HWND found = nullptr;
  WaitUntil(timeoutMs, [&] {
    for (HWND handle : TopLevelWindowsOf(process_.dwProcessId)) {
      // #32770 is the system's dialog class, which message boxes have; skipping it keeps a box
      // with the same caption from being taken for the window.
      if (ClassName(handle) != "#32770" && WindowText(handle) == caption) {
        found = handle;
        return true;
      }
    }
    return false;
  });
  return found;
}

std::optional<MessageBoxSeen> ProgramUnderTest::WaitForMessageBox(int timeoutMs) {
  std::optional<MessageBoxSeen> seen;
  WaitUntil(timeoutMs, [&] {
    for (HWND handle : TopLevelWindowsOf(process_.dwProcessId)) {
      if (ClassName(handle) == "#32770") {
        HWND text = GetDlgItem(handle, 0xFFFF);
        // Title and text are copied when the box is found, so they can still be read after it has
        // closed. A box without the text item gives an empty text.
        seen = MessageBoxSeen{handle, WindowText(handle), text ? WindowText(text) : ""};
        return true;
      }
    }
    return false;
  });
  return seen;
}

bool ProgramUnderTest::WaitForNoMessageBox(int timeoutMs) {
  return WaitUntil(timeoutMs, [&] {
    for (HWND handle : TopLevelWindowsOf(process_.dwProcessId)) {
      if (ClassName(handle) == "#32770") return false;
    }
    return true;
  });
}

bool ProgramUnderTest::WaitForWindowGone(HWND window, int timeoutMs) {
  // A window that is merely hidden counts as gone, the same as a destroyed one.
  return WaitUntil(timeoutMs, [&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

std::string ProgramUnderTest::WaitForAnswer(HWND window, const std::string& question,
                                            const std::string& expected, int timeoutMs) {
  std::string last;
  WaitUntil(timeoutMs, [&] {
    last = Ask(window, question);
    return last == expected;
  });
  // The last answer is returned even after a timeout, so a failing comparison in a test prints
  // what the program really said.
  return last;
}

std::string ProgramUnderTest::WaitForAnswerThat(
    HWND window, const std::string& question,
    const std::function<bool(const std::string&)>& condition, int timeoutMs) {
  std::string last;
  WaitUntil(timeoutMs, [&] {
    last = Ask(window, question);
    return condition(last);
  });
  return last;
}

HWND ProgramUnderTest::WaitForPopupMenu(int timeoutMs) {
  HWND found = nullptr;
  WaitUntil(timeoutMs, [&] {
    for (HWND handle : TopLevelWindowsOf(process_.dwProcessId)) {
      // #32768 is the system's class for popup menus, which are top-level windows of their own and
      // not children of the window that opened them.
      if (ClassName(handle) == "#32768") found = handle;
    }
    return found != nullptr;
  });
  return found;
}

bool ProgramUnderTest::WaitForNoPopupMenu(int timeoutMs) {
  return WaitUntil(timeoutMs, [&] {
    for (HWND handle : TopLevelWindowsOf(process_.dwProcessId)) {
      if (ClassName(handle) == "#32768") return false;
    }
    return true;
  });
}

std::string ProgramUnderTest::Ask(HWND window, const std::string& question) {
  const std::wstring text = platform::Widen(question);
  // The size is in bytes and without a terminator: "focus" is sent as 10 bytes. The text has to
  // live until the send returns.
  COPYDATASTRUCT data{tk::automation::kQuestion, static_cast<DWORD>(text.size() * sizeof(wchar_t)),
                      const_cast<wchar_t*>(text.data())};
  g_answered = false;
  g_answer.clear();
  DWORD_PTR result = 0;
  // The answer arrives as a message to answerWindow_ while this call waits. SMTO_NORMAL lets the
  // thread take it in the meantime; with SMTO_BLOCK it could not be delivered.
  SendMessageTimeoutW(window, WM_COPYDATA, reinterpret_cast<WPARAM>(answerWindow_),
                      reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 5000, &result);
  return g_answered ? platform::Narrow(g_answer) : std::string();
}

HWND ProgramUnderTest::Find(HWND window, const std::string& controlName) {
  const std::string answer = Ask(window, "find\t" + controlName);
  if (answer.empty()) return nullptr;
  // The handle comes as a decimal number. Window handles are valid across processes, so it can be
  // used here directly.
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoull(answer)));
}

bool ProgramUnderTest::Type(HWND control, const std::string& text) {
  if (!TakeKeyboard(control)) return false;
  PressRealKeys({VK_END});
  // End and then Shift+Home select the whole line, so the typed text replaces it. Empty text sends
  // no keys of its own, which is why the selection is deleted in that case.
  PressRealKeys({VK_SHIFT, VK_HOME});
  if (text.empty()) {
    PressRealKeys({VK_DELETE});
  } else {
    TypeRealText(text);
  }
  return WaitForText(control, [&](const std::string& shown) { return shown == text; });
}

bool ProgramUnderTest::TypeCharacters(HWND control, const std::string& text) {
  if (!TakeKeyboard(control)) return false;
  TypeRealText(text);
  return WaitForText(control, [&](const std::string& shown) {
    // Only the end is compared, since earlier text is kept: after "abc" typed behind "12", the
    // last three characters of "12abc" match.
    return shown.size() >= text.size() &&
           shown.compare(shown.size() - text.size(), text.size(), text) == 0;
  });
}

void ProgramUnderTest::Click(HWND control) { ClickOn(control); }

void ProgramUnderTest::ClickControl(HWND window, const std::string& controlName) {
  HWND handle = Find(window, controlName);
  if (!handle) {
    std::fprintf(stderr, "no control %s to click\n", controlName.c_str());
    return;
  }
  // A control drawn by the window itself is answered with the window's own handle, whose middle
  // would be the wrong place. Its geometry is asked for instead: "10 20 100 40" is clicked at (60,
  // 40).
  if (handle != window) {
    ClickOn(handle);
    return;
  }
  int left = 0, top = 0, width = 0, height = 0;
  const std::string place = Ask(window, "geometry\t" + controlName);
  if (std::sscanf(place.c_str(), "%d %d %d %d", &left, &top, &width, &height) != 4) {
    std::fprintf(stderr, "no place of %s to click: '%s'\n", controlName.c_str(), place.c_str());
    return;
  }
  ClickAt(window, left + width / 2, top + height / 2);
}

bool ProgramUnderTest::PressKey(HWND target, int virtualKey) {
  if (!WaitForKeyboard(target)) {
    std::fprintf(stderr, "the keyboard never came to the window of key %d\n", virtualKey);
    return false;
  }
  PressRealKey(virtualKey);
  return true;
}

void ProgramUnderTest::PressButtonOf(const MessageBoxSeen& box, int buttonId) {
  HWND button = GetDlgItem(box.handle, buttonId);
  if (!button) {
    std::fprintf(stderr, "the box '%s' has no button %d\n", box.title.c_str(), buttonId);
    return;
  }
  ClickOn(button);
}

bool ProgramUnderTest::HoldsKeyboard(HWND target) {
  HWND root = GetAncestor(target, GA_ROOT);
  if (!root || GetForegroundWindow() != root) return false;
  HWND focus = SystemFocus(root);
  // The focus may be in a child, as with a combo box whose edit part has it.
  return focus && (focus == target || IsChild(target, focus));
}

bool ProgramUnderTest::WaitForKeyboard(HWND target, int timeoutMs) {
  return WaitUntil(timeoutMs, [&] { return HoldsKeyboard(target); });
}

void ProgramUnderTest::TypeRealText(const std::string& text) {
  std::vector<INPUT> keys;
  for (wchar_t c : platform::Widen(text)) {
    // Each UTF-16 unit goes in as one press and one release, "pw" as four events.
    // KEYEVENTF_UNICODE carries the character itself, so Chinese text needs neither a keyboard
    // layout nor an input method.
    for (DWORD flags : {DWORD{KEYEVENTF_UNICODE}, DWORD{KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = static_cast<WORD>(c);
      input.ki.dwFlags = flags;
      keys.push_back(input);
    }
  }
  if (!keys.empty()) SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof keys[0]);
}

void ProgramUnderTest::MoveMouseTo(HWND window, int x, int y) { RealMouse(MoveTo(window, x, y)); }

// Acts where the pointer rests, so MoveMouseTo comes first; press, move and release make a drag.
void ProgramUnderTest::LeftButton(bool down) { RealMouse(down ? "mousedown 1" : "mouseup 1"); }

void ProgramUnderTest::ClickAt(HWND window, int x, int y) {
  RealMouse(MoveTo(window, x, y) + " click 1");
}

void ProgramUnderTest::DoubleClickAt(HWND window, int x, int y) {
  RealMouse(MoveTo(window, x, y) + " click --repeat 2 1");
}

void ProgramUnderTest::ClickOn(HWND window) {
  RECT box{};
  // A client area starts at (0, 0), so right and bottom are its width and height.
  GetClientRect(window, &box);
  ClickAt(window, box.right / 2, box.bottom / 2);
}

void ProgramUnderTest::PressRealKey(int virtualKey) {
  PressRealKeys({static_cast<WORD>(virtualKey)});
}

void ProgramUnderTest::PressRealKeys(std::initializer_list<WORD> chord) {
  const auto key = [](WORD code, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = flags;
    return input;
  };
  std::vector<INPUT> keys;
  for (WORD code : chord) keys.push_back(key(code, 0));
  // Released in reverse order: Ctrl and Enter go down, then Enter comes up before Ctrl, so the
  // modifier is held for the whole stroke of the other key.
  for (auto it = std::rbegin(chord); it != std::rend(chord); ++it) {
    keys.push_back(key(*it, KEYEVENTF_KEYUP));
  }
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof keys[0]);
}

HWND ProgramUnderTest::SystemFocus(HWND window) {
  GUITHREADINFO info{};
  // The call fails unless the size is set. It is needed because GetFocus knows only the calling
  // thread's focus, not another process's.
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

bool ProgramUnderTest::ClickCloseBox(HWND window) { return ClickFramePart(window, HTCLOSE); }

bool ProgramUnderTest::ClickMaximiseBox(HWND window) { return ClickFramePart(window, HTMAXBUTTON); }

std::optional<RECT> ProgramUnderTest::TabRect(HWND tabs, int index) {
  DWORD processId = 0;
  GetWindowThreadProcessId(tabs, &processId);
  HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return std::nullopt;
  std::optional<RECT> found;
  // The tab control writes the rectangle through a pointer that is valid in its own process, and
  // the system does not translate it for this message. The memory is therefore allocated over
  // there and read back afterwards.
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  RECT rect{};
  // The control answers 0 for an index without a tab, which leaves found empty; memory and handle
  // are released either way.
  if (remote && SendMessageW(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(remote)) &&
      ReadProcessMemory(process, remote, &rect, sizeof rect, nullptr)) {
    found = rect;
  }
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return found;
}

void ProgramUnderTest::CloseWindow(HWND window) {
  // Compared while the window is still there. The close message is only posted, so the caller has
  // to wait for its effect, for instance with WaitForExit.
  ExpectScreenMatchesModel(*this, "the last step before closing a window");
  PostMessageW(window, WM_CLOSE, 0, 0);
}

void ProgramUnderTest::Kill() {
  if (!process_.hProcess) return;
  TerminateProcess(process_.hProcess, 99);
  // Termination is not finished when the call returns; after this wait the program's files are
  // closed and a test can open its database. The handles are kept, so WaitForExit still works.
  WaitForSingleObject(process_.hProcess, 10000);
}

std::optional<DWORD> ProgramUnderTest::WaitForExit(int timeoutMs) {
  if (!process_.hProcess) return std::nullopt;
  if (!WaitUntil(timeoutMs,
                 [&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; })) {
    return std::nullopt;
  }
  // The process has ended by now, so this is its real exit code. An empty result means that it was
  // never started or has not ended in time, which differs from an exit with 0.
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

}  // namespace e2e
