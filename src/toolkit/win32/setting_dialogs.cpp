// The system's colour dialog and the list of installed font faces.
#include <windows.h>
// The common dialogs need the declarations above.
#include <commdlg.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/text.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/window.h"

namespace tk::win32 {

namespace {

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  // Faces beginning with "@" are the vertical variants of the same fonts.
  if (font->lfFaceName[0] != L'@') {
    reinterpret_cast<std::vector<std::string>*>(faces)->push_back(
        platform::Narrow(font->lfFaceName));
  }
  return 1;
}

}  // namespace

std::optional<Colour> Win32Backend::ShowColourDialog(Window* owner, Colour initial) {
  // The dialog's sixteen custom colours last for the run, as the operator left them.
  static std::array<COLORREF, 16> customColours{};
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner ? HandleOf(*owner) : nullptr;
  dialog.rgbResult = initial & 0x00FFFFFFu;
  dialog.lpCustColors = customColours.data();
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  if (!ChooseColorW(&dialog)) return std::nullopt;
  return static_cast<Colour>(dialog.rgbResult);
}

std::vector<std::string> Win32Backend::InstalledFontFaces() {
  std::vector<std::string> faces;
  HDC screen = GetDC(nullptr);
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(screen, &wanted, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, screen);
  std::sort(faces.begin(), faces.end());
  faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
  return faces;
}

}  // namespace tk::win32
