// The program's own drawing asks the system for its colours (the face colour of windows, the
// colour of edit fields, of selections); while a skin is attached, the program's calls of
// GetSysColor and GetSysColorBrush are redirected here and answer with the skin's colours.
// Only the program's import table is changed, and it is restored when the skin is detached.
#include "skin_engine/engine.h"

namespace skin {

namespace {

struct Redirect {
  void** slot;
  void* original;
};

Redirect g_redirects[8];
unsigned g_redirectCount;

bool SkinColourOf(int index, COLORREF* colour) {
  if (!g_engine.skinned) return false;
  switch (index) {
    case COLOR_BTNFACE:
      *colour = Colour(kBackground);
      return true;
    case COLOR_BTNTEXT:
      *colour = Colour(kText);
      return true;
    case COLOR_WINDOW:
      *colour = Colour(kEditBackground);
      return true;
    case COLOR_WINDOWTEXT:
      *colour = Colour(kEditText);
      return true;
    case COLOR_HIGHLIGHT:
      *colour = Colour(kCaptionBottom);
      return true;
    case COLOR_HIGHLIGHTTEXT:
      *colour = Colour(kCaptionText);
      return true;
  }
  return false;
}

DWORD WINAPI SkinnedSysColor(int index) {
  COLORREF colour;
  return SkinColourOf(index, &colour) ? colour : GetSysColor(index);
}

HBRUSH WINAPI SkinnedSysColorBrush(int index) {
  COLORREF colour;
  if (SkinColourOf(index, &colour)) {
    if (HBRUSH brush = BrushFor(colour)) return brush;
  }
  return GetSysColorBrush(index);
}

template <class T>
const T* At(HMODULE module, DWORD offset) {
  return reinterpret_cast<const T*>(reinterpret_cast<const BYTE*>(module) + offset);
}

void RedirectSlot(void** slot, void* to) {
  if (g_redirectCount >= sizeof g_redirects / sizeof g_redirects[0]) return;
  DWORD old = 0;
  if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old)) return;
  g_redirects[g_redirectCount++] = {slot, *slot};
  *slot = to;
  VirtualProtect(slot, sizeof(void*), old, &old);
}

}  // namespace

void RedirectProgramColours() {
  if (g_redirectCount) return;
  HMODULE program = GetModuleHandleW(nullptr);
  if (!program) return;
  const auto* dos = At<IMAGE_DOS_HEADER>(program, 0);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return;
  const auto* nt = At<IMAGE_NT_HEADERS32>(program, static_cast<DWORD>(dos->e_lfanew));
  if (nt->Signature != IMAGE_NT_SIGNATURE) return;
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return;
  void* const sysColor = reinterpret_cast<void*>(&GetSysColor);
  void* const sysColorBrush = reinterpret_cast<void*>(&GetSysColorBrush);
  for (const auto* d = At<IMAGE_IMPORT_DESCRIPTOR>(program, imports.VirtualAddress);
       d->FirstThunk != 0; ++d) {
    if (lstrcmpiA(At<char>(program, d->Name), "user32.dll") != 0) continue;
    auto** slot = const_cast<void**>(At<void*>(program, d->FirstThunk));
    for (; *slot; ++slot) {
      if (*slot == sysColor) RedirectSlot(slot, reinterpret_cast<void*>(&SkinnedSysColor));
      if (*slot == sysColorBrush)
        RedirectSlot(slot, reinterpret_cast<void*>(&SkinnedSysColorBrush));
    }
  }
}

void RestoreProgramColours() {
  while (g_redirectCount) {
    const Redirect& r = g_redirects[--g_redirectCount];
    DWORD old = 0;
    if (VirtualProtect(r.slot, sizeof(void*), PAGE_READWRITE, &old)) {
      *r.slot = r.original;
      VirtualProtect(r.slot, sizeof(void*), old, &old);
    }
  }
}

}  // namespace skin
