#include "e2e/screen_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "platform/text.h"

namespace e2e {

RECT RealRect(HWND window, HWND top) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

namespace {

// One line of the program's answer to "controls".
struct ModelControl {
  std::string name;
  HWND handle = nullptr;
  RECT rect{};
  bool shown = false;
  bool enabled = false;
  std::string kind;
  bool hasSpinner = false;
  HWND spinner = nullptr;
  bool hasButton = false;
  HWND button = nullptr;
};

HWND HandleFrom(const std::string& number) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoull(number)));
}

std::vector<ModelControl> ModelControlsOf(ProgramUnderTest& program, HWND window) {
  std::vector<ModelControl> controls;
  std::istringstream lines(program.Ask(window, "controls"));
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> f(1);
    for (char c : line) {
      if (c == '\t') {
        f.emplace_back();
      } else {
        f.back() += c;
      }
    }
    if (f.size() < 11) continue;
    const int left = std::stoi(f[2]);
    const int top = std::stoi(f[3]);
    controls.push_back({f[0], HandleFrom(f[1]),
                        RECT{left, top, left + std::stoi(f[4]), top + std::stoi(f[5])}, f[6] == "1",
                        f[7] == "1", f[8], !f[9].empty(), f[9].empty() ? nullptr : HandleFrom(f[9]),
                        !f[10].empty(), f[10].empty() ? nullptr : HandleFrom(f[10])});
  }
  return controls;
}

// What the edit shows, asked of the window itself: GetWindowText on another process's window
// reads the caption that the system keeps, which an edit's typing does not update.
std::string RealText(HWND edit) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
    return "(no answer)";
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &copied);
  text.resize(copied);
  return platform::Narrow(text);
}

std::string Flag(bool value) { return value ? "yes" : "no"; }

void CompareControl(ProgramUnderTest& program, HWND top, const ModelControl& c,
                    std::vector<std::string>& differences) {
  const auto differ = [&](const std::string& what) { differences.push_back(c.name + ": " + what); };
  if (!IsWindow(c.handle)) return differ("its window is gone");
  const RECT real = RealRect(c.handle, top);
  // A browse edit's button fills the right end of the model's rectangle, its edit the rest.
  RECT expected = c.rect;
  if (c.hasButton) {
    if (!IsWindow(c.button)) return differ("its browse button has no window");
    const RECT button = RealRect(c.button, top);
    expected.right = button.left;
    if (button.right != c.rect.right || button.top != c.rect.top ||
        button.bottom != c.rect.bottom || button.left <= c.rect.left) {
      differ("its browse button at " + Describe(button) + " is not at the right end of " +
             Describe(c.rect));
    }
    if ((IsWindowVisible(c.button) != FALSE) != c.shown ||
        (IsWindowEnabled(c.button) != FALSE) != c.enabled) {
      differ("its browse button visible " + Flag(IsWindowVisible(c.button)) + " and enabled " +
             Flag(IsWindowEnabled(c.button)) + ", the edit shown " + Flag(c.shown) +
             " and enabled " + Flag(c.enabled));
    }
  }
  // A combo box's closed height is the system's own: the model's height also holds its list.
  const bool sameRect =
      c.kind == "combo"
          ? real.left == expected.left && real.top == expected.top && real.right == expected.right
          : EqualRect(&real, &expected) != 0;
  if (!sameRect) {
    differ("at " + Describe(real) + " on the screen, at " + Describe(expected) + " in the model");
  }
  if ((IsWindowVisible(c.handle) != FALSE) != c.shown) {
    differ("visible " + Flag(IsWindowVisible(c.handle)) + " on the screen, shown " + Flag(c.shown) +
           " in the model");
  }
  if ((IsWindowEnabled(c.handle) != FALSE) != c.enabled) {
    differ("enabled " + Flag(IsWindowEnabled(c.handle)) + " on the screen, " + Flag(c.enabled) +
           " in the model");
  }
  if (c.kind == "edit") {
    const std::string shown = RealText(c.handle);
    const std::string held = program.Ask(top, "text\t" + c.name);
    if (shown != held) differ("shows \"" + shown + "\", the model holds \"" + held + "\"");
  }
  if (!c.hasSpinner) return;
  if (!IsWindow(c.spinner)) return differ("its spinner has no window");
  const RECT spinner = RealRect(c.spinner, top);
  if (spinner.left != c.rect.right || spinner.top != c.rect.top ||
      spinner.bottom != c.rect.bottom) {
    differ("its spinner at " + Describe(spinner) + " is not right beside the edit's " +
           Describe(c.rect));
  }
  if ((IsWindowVisible(c.spinner) != FALSE) != c.shown) {
    differ("its spinner visible " + Flag(IsWindowVisible(c.spinner)) + ", the edit shown " +
           Flag(c.shown));
  }
  if ((IsWindowEnabled(c.spinner) != FALSE) != c.enabled) {
    differ("its spinner enabled " + Flag(IsWindowEnabled(c.spinner)) + ", the edit " +
           Flag(c.enabled));
  }
}

}  // namespace

std::vector<std::string> ScreenDifferences(ProgramUnderTest& program) {
  std::vector<std::string> differences;
  for (HWND top : program.OpenWindows()) {
    std::vector<std::string> ofWindow;
    for (const ModelControl& control : ModelControlsOf(program, top)) {
      CompareControl(program, top, control, ofWindow);
    }
    const std::string caption = program.Ask(top, "caption");
    for (const std::string& line : ofWindow) differences.push_back("\"" + caption + "\" " + line);
  }
  return differences;
}

bool ExpectScreenMatchesModel(ProgramUnderTest& program, const std::string& step) {
  std::vector<std::string> differences;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    differences = ScreenDifferences(program);
    if (differences.empty()) return true;
    if (std::chrono::steady_clock::now() > end) break;
    Sleep(50);
  }
  std::string listed;
  for (const std::string& line : differences) listed += "\n  " + line;
  ADD_FAILURE() << "after " << step << ", the screen differs from the model:" << listed;
  return false;
}

}  // namespace e2e
