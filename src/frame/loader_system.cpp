/*
 * Gives the DLL loader its access to the system: on Windows the methods forward to the real calls,
 * elsewhere each one answers with 0, false or null. Addresses travel as 32-bit integers and are
 * converted to and from pointers here. The class is chosen at compile time under one alias, and
 * MachineLoaderSystem hands out its single instance, which holds no state.
 */
#include "frame/loader_system.h"

#include "frame/skin_service.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace frame {

namespace {

#ifdef _WIN32

// Loses nothing only where pointers are 32 bits wide. A null pointer becomes 0, the failure value
// of the interface.
template <class T>
std::uint32_t Address(T* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

class WindowsLoaderSystem final : public LoaderSystem {
 public:
  std::uint32_t VirtualAlloc(std::uint32_t address, std::uint32_t size) override {
    // Reserving and committing together makes the block usable at once; it must be executable
    // because the loader calls the entry function inside it.
    return Address(::VirtualAlloc(reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)),
                                  size, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
  }
  bool VirtualFree(std::uint32_t base) override {
    // MEM_RELEASE demands a size of 0 and the exact base of the allocation.
    return ::VirtualFree(reinterpret_cast<void*>(static_cast<std::uintptr_t>(base)), 0,
                         MEM_RELEASE) != FALSE;
  }
  std::uint32_t GetModuleHandleA(const std::string& name) override {
    return Address(::GetModuleHandleA(name.c_str()));
  }
  std::uint32_t LoadLibraryA(const std::string& name) override {
    return Address(::LoadLibraryA(name.c_str()));
  }
  std::uint32_t GetProcAddress(std::uint32_t module, const ProcName& name) override {
    auto handle = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(module));
    // An ordinal is passed in the pointer argument itself, as a number in the low word, and not as
    // text.
    const char* which = name.byOrdinal ? MAKEINTRESOURCEA(name.ordinal) : name.name.c_str();
    return static_cast<std::uint32_t>(
        reinterpret_cast<std::uintptr_t>(::GetProcAddress(handle, which)));
  }
  std::uint32_t CallNative(std::uint32_t function, const NativeArguments& a) override {
    // The qualifier is needed: a plain CallNative would find this method and not the free
    // function.
    return frame::CallNative(function, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
  }
  std::uint8_t* Memory(std::uint32_t address, std::uint32_t) override {
    return reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(address));
  }
};

using MachineSystem = WindowsLoaderSystem;

#else

// Nothing can be mapped here: the engine is a 32-bit Windows DLL.
class NoLoaderSystem final : public LoaderSystem {
 public:
  std::uint32_t VirtualAlloc(std::uint32_t, std::uint32_t) override { return 0; }
  bool VirtualFree(std::uint32_t) override { return false; }
  std::uint32_t GetModuleHandleA(const std::string&) override { return 0; }
  std::uint32_t LoadLibraryA(const std::string&) override { return 0; }
  std::uint32_t GetProcAddress(std::uint32_t, const ProcName&) override { return 0; }
  std::uint32_t CallNative(std::uint32_t, const NativeArguments&) override { return 0; }
  std::uint8_t* Memory(std::uint32_t, std::uint32_t) override { return nullptr; }
};

using MachineSystem = NoLoaderSystem;

#endif

}  // namespace

LoaderSystem& MachineLoaderSystem() {
  // Built once, on the first call, and kept to the end of the program, so callers may hold the
  // reference.
  static MachineSystem system;
  return system;
}

}  // namespace frame
