// The high-resolution clock with which a window times its own painting.
#pragma once

#include <windows.h>

namespace tk::win32 {

inline long long PaintTicks() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

inline long long PaintMicroseconds(long long ticks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return ticks * 1000000 / frequency.QuadPart;
}

}  // namespace tk::win32
