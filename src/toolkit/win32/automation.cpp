#include "toolkit/win32/automation.h"

#include <vector>

#include "platform/text.h"
#include "toolkit/control.h"
#include "toolkit/ui.h"
#include "toolkit/win32/automation_protocol.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/window.h"

namespace tk::win32 {

namespace {

std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string Answer(Win32Backend& backend, Window& window, const std::vector<std::string>& q) {
  const std::string& verb = q[0];
  const Control* control = q.size() > 1 ? window.Find(q[1]) : nullptr;
  if (verb == "find") {
    HWND handle = control ? Win32Backend::HandleOf(*control) : nullptr;
    return handle ? std::to_string(reinterpret_cast<std::uintptr_t>(handle)) : std::string();
  }
  if (verb == "text") return control ? control->Text() : std::string();
  if (verb == "state") {
    if (!control) return {};
    return std::string(control->Shown() ? "1" : "0") + "\t" + (control->Enabled() ? "1" : "0") +
           "\t" + (control->HasFocus() ? "1" : "0");
  }
  if (verb == "focus") {
    const Control* focused = window.GetUi().Focused();
    return focused ? focused->Name() : std::string();
  }
  if (verb == "caption") return window.Caption();
  if (verb == "lastbox") {
    const auto& box = backend.LastMessageBox();
    return std::to_string(box.flags) + "\t" + box.title + "\t" + box.text;
  }
  return {};
}

}  // namespace

LRESULT AnswerQuestion(Win32Backend& backend, Window& window, HWND asker,
                       const COPYDATASTRUCT& question) {
  if (question.dwData != automation::kQuestion || !asker) return FALSE;
  const std::wstring text(static_cast<const wchar_t*>(question.lpData),
                          question.cbData / sizeof(wchar_t));
  const std::wstring answer = platform::Widen(Answer(backend, window, SplitFields(platform::Narrow(text))));
  COPYDATASTRUCT reply{automation::kAnswer, static_cast<DWORD>(answer.size() * sizeof(wchar_t)),
                       const_cast<wchar_t*>(answer.data())};
  SendMessageW(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(Win32Backend::HandleOf(window)),
               reinterpret_cast<LPARAM>(&reply));
  return TRUE;
}

}  // namespace tk::win32
