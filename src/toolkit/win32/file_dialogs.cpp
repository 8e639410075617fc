// The open and save dialogs of the system for one file.
#include <windows.h>
// The common dialogs need the declarations above.
#include <commdlg.h>

#include <string>

#include "platform/text.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/window.h"

namespace tk::win32 {

std::optional<std::string> Win32Backend::ShowFileDialog(Window* owner,
                                                        const FileDialogRequest& request) {
  // The filter is pairs of NUL-terminated texts, ended by an empty one.
  std::wstring filter;
  for (const auto& [description, patterns] : request.filter) {
    filter += platform::Widen(description) + L'\0' + platform::Widen(patterns) + L'\0';
  }
  filter += L'\0';
  std::wstring file = platform::Widen(request.initialName);
  file.resize(32768, L'\0');
  const std::wstring title = platform::Widen(request.title);
  const std::wstring extension = platform::Widen(request.defaultExtension);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner ? HandleOf(*owner) : nullptr;
  dialog.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                 (request.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  const BOOL chosen = request.save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!chosen) return std::nullopt;
  return platform::Narrow(file.c_str());
}

}  // namespace tk::win32
