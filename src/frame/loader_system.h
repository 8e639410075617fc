// What the in-memory DLL loader needs of the operating system: five kernel calls, one native
// call by address, and access to the bytes of the blocks it allocated. The program uses the
// machine's (`MachineLoaderSystem`); tests give the loader a fake 32-bit address space.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace frame {

// What GetProcAddress is asked for: a name, or an ordinal below 0x10000.
struct ProcName {
  bool byOrdinal = false;
  std::uint16_t ordinal = 0;
  std::string name;
};

// The ten 32-bit arguments of a native call; a1 is the first.
using NativeArguments = std::array<std::uint32_t, 10>;

class LoaderSystem {
 public:
  virtual ~LoaderSystem() = default;
  // A zero-filled, readable, writable and executable block at the address (0: anywhere);
  // 0 when none can be had.
  virtual std::uint32_t VirtualAlloc(std::uint32_t address, std::uint32_t size) = 0;
  // Releases a whole block.
  virtual bool VirtualFree(std::uint32_t base) = 0;
  virtual std::uint32_t GetModuleHandleA(const std::string& name) = 0;
  virtual std::uint32_t LoadLibraryA(const std::string& name) = 0;
  virtual std::uint32_t GetProcAddress(std::uint32_t module, const ProcName& name) = 0;
  // Calls the function at the address with the arguments as a standard 32-bit call; the
  // caller's stack is restored whatever the callee removes.
  virtual std::uint32_t CallNative(std::uint32_t function, const NativeArguments& arguments) = 0;
  // The bytes [address, address + size) of a block that VirtualAlloc gave.
  virtual std::uint8_t* Memory(std::uint32_t address, std::uint32_t size) = 0;
};

// The machine's own calls. In the 32-bit Windows build they are the kernel's; in the native
// build nothing can be mapped or called: every allocation fails and a call returns 0.
LoaderSystem& MachineLoaderSystem();

}  // namespace frame
