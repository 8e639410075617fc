// Windows XP has no GetTickCount64, yet the toolchain's threads library, built for later
// Windows, imports it. This file defines that import's slot, so that the linker takes it in
// place of kernel32's entry and the program still starts on Windows XP: the call goes to
// kernel32's GetTickCount64 where the system has one, and otherwise to GetTickCount widened to
// 64 bits by counting its wraps. Every program we ship links this file as an object of its own,
// ahead of the libraries.
#include <windows.h>

namespace {

using TickCountFunction = ULONGLONG(WINAPI*)();

// The last 32-bit count seen (low half) and how often the count had wrapped by then (high
// half), exchanged as one value so that threads agree on the wraps.
volatile LONG64 lastSeen = 0;

ULONGLONG WINAPI WidenedTickCount() {
  for (;;) {
    const LONG64 seen = InterlockedCompareExchange64(&lastSeen, 0, 0);
    const DWORD now = GetTickCount();
    ULONGLONG wraps = static_cast<ULONGLONG>(seen) >> 32;
    if (now < static_cast<DWORD>(seen)) ++wraps;
    const ULONGLONG count = wraps << 32 | now;
    if (InterlockedCompareExchange64(&lastSeen, static_cast<LONG64>(count), seen) == seen) {
      return count;
    }
  }
}

// Chosen at the first call, so that every call counts from the same source; two threads that
// choose at once choose the same.
ULONGLONG WINAPI TickCount64() {
  static TickCountFunction chosen = nullptr;
  if (!chosen) {
    const FARPROC system = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount64");
    chosen = system ? reinterpret_cast<TickCountFunction>(reinterpret_cast<void*>(system))
                    : WidenedTickCount;
  }
  return chosen();
}

}  // namespace

// The import slot under the name the threads library refers to.
extern "C" const TickCountFunction tickCount64Import __asm__("__imp__GetTickCount64@0");
extern "C" const TickCountFunction tickCount64Import = TickCount64;
