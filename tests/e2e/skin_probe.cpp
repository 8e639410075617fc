/*
 * Reads a window's skin from outside its process, through a window property and the pixels on the
 * screen, and swaps the executable that a test is about to start.
 */
#include "e2e/skin_probe.h"

#include <chrono>
#include <filesystem>

namespace e2e {

std::uintptr_t SkinOf(HWND window) {
  // A window without the property gives null, which becomes id 0.
  return reinterpret_cast<std::uintptr_t>(GetPropW(window, L"PrizeDrawSkin"));
}

COLORREF WaitForPixel(HWND window, int x, int y, COLORREF expected, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  COLORREF seen = CLR_INVALID;
  for (;;) {
    RECT r{};
    GetWindowRect(window, &r);
    HDC screen = GetDC(nullptr);
    seen = GetPixel(screen, r.left + x, r.top + y);
    ReleaseDC(nullptr, screen);
    // The pixel is read before the clock is checked, so even a timeout of 0 gives one reading.
    if (seen == expected || std::chrono::steady_clock::now() > end) return seen;
    Sleep(50);
  }
}

std::wstring BesideSuite(const std::wstring& name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return (std::filesystem::path(path).parent_path() / name).wstring();
}

bool ReplaceProgram(const ProgramUnderTest& program, const std::wstring& executable) {
  // With the error code, a failed copy becomes false instead of an exception.
  std::error_code error;
  std::filesystem::copy_file(executable, program.Directory() + L"\\PrizeDraw.exe",
                             std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace e2e
