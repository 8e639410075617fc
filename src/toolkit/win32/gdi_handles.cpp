// The device-independent bitmaps that painting draws into.
#include "toolkit/win32/gdi_handles.h"

namespace tk::win32 {

DibSurface::DibSurface(int width, int height) {
  // Beyond this the picture is not worth the memory; an invalid surface draws nothing.
  constexpr long long kMostPixels = 64LL * 1024 * 1024;
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMostPixels) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!bitmap || !bits || !dc) return;
  SelectObject(dc.get(), bitmap.get());
  bitmap_ = std::move(bitmap);
  dc_ = std::move(dc);
  pixels_ = static_cast<std::uint32_t*>(bits);
  width_ = width;
  height_ = height;
}

}  // namespace tk::win32
