#include "platform/resources.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/text.h"
#else
#include "platform/files.h"
#endif

namespace platform {

#ifdef _WIN32

// Resources are RCDATA entries named by their path, upper-cased by the resource compiler.
std::string LoadResourceBytes(std::string_view name) {
  std::wstring key = Widen(name);
  for (auto& c : key) {
    if (c == L'/' || c == L'.' || c == L'-') c = L'_';
  }
  HRSRC found = FindResourceW(nullptr, key.c_str(), RT_RCDATA);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return std::string(static_cast<const char*>(bytes), SizeofResource(nullptr, found));
}

#else

// The native build reads the same files from the source tree.
std::string LoadResourceBytes(std::string_view name) {
  return ReadWholeFile(JoinPath(PD_RESOURCE_DIR, name)).value_or(std::string());
}

#endif

}  // namespace platform
