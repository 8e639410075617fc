/*
 * Copies the whole screen through GDI into a 24-bit memory bitmap and writes that bitmap out as a
 * BMP file. The caller joins the folder from the environment with a file name, and an empty folder
 * tells it to skip the picture.
 */
#include "e2e/screenshot.h"

#include <windows.h>

#include <fstream>
#include <vector>

namespace e2e {

std::wstring ShotsDirectory() {
  wchar_t value[MAX_PATH] = {};
  GetEnvironmentVariableW(L"PD_SHOTS", value, MAX_PATH);
  return value;
}

bool SaveScreen(const std::wstring& path) {
  HDC screen = GetDC(nullptr);
  const int width = GetDeviceCaps(screen, HORZRES), height = GetDeviceCaps(screen, VERTRES);
  // The positive height means rows run bottom-up, the order of a plain BMP file, so the bits can
  // be written without flipping.
  BITMAPINFOHEADER header{sizeof header, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  // GDI may batch the copy, so it has to finish before the bitmap's memory is read directly.
  GdiFlush();
  // Rows are padded to four bytes: a width of 1366 needs 4098 bytes, rounded up to 4100.
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD size = stride * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header + size),
                        0, 0, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header)};
  std::ofstream out(path.c_str(), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(static_cast<const char*>(bits), size);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
  return out.good();
}

}  // namespace e2e
