// Maps a 32-bit Windows DLL that the program holds in memory, without writing it to a file,
// and finds its exported functions by name: the skin engine's loader.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "frame/loader_system.h"

namespace frame {

class MemoryDll {
 public:
  explicit MemoryDll(LoaderSystem& system) : system_(&system) {}
  ~MemoryDll() { Destroy(); }
  // Never copied: a copy would share the mapped image and unload it twice.
  MemoryDll(const MemoryDll&) = delete;
  MemoryDll& operator=(const MemoryDll&) = delete;

  // Unloads the image, if one is loaded.
  void Destroy();
  // Unloads a loaded image first, then maps this one; true when it is mapped. The bytes are
  // only read during the call.
  bool Load(std::span<const std::uint8_t> image);
  // Calls the entry function for process detach and releases the memory; true when nothing
  // is loaded afterwards.
  bool Unload();
  // The address of the exported function of exactly that name (case-sensitive), or 0.
  std::uint32_t GetProc(const std::string& name) const;
  // The mapped entry function's address, or 0 when nothing is loaded.
  std::uint32_t GetEntryPoint() const;
  std::uint32_t GetBase() const { return moduleBase_; }
  // The calls it maps and calls through, also the skin service's way to call the engine.
  LoaderSystem& System() const { return *system_; }

 private:
  LoaderSystem* system_;
  std::uint32_t moduleBase_ = 0;
  // The size of the block at moduleBase_, so that every later read stays inside it.
  std::uint32_t moduleSize_ = 0;
};

// The mapping steps, exposed for tests and the fuzzer.
namespace memory_dll {

struct Mapped {
  std::uint32_t base = 0;  // 0: the image was refused
  std::uint32_t size = 0;
};

// The smallest multiple of the alignment (above 0) that is not below the value.
constexpr std::uint64_t AlignUp(std::uint64_t value, std::uint64_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// Checks the image, maps it into a fresh block, relocates it, resolves its imports and calls
// its entry function for process attach. Every failure releases what was allocated.
Mapped MapImage(LoaderSystem& system, std::span<const std::uint8_t> image);
// Calls the entry function for process detach and releases the block; false (and nothing
// called or freed) when the headers no longer read as an image.
bool UnmapImage(LoaderSystem& system, std::uint32_t base, std::uint32_t size);
std::uint32_t FindExport(LoaderSystem& system, std::uint32_t base, std::uint32_t size,
                         const std::string& name);

}  // namespace memory_dll

}  // namespace frame
