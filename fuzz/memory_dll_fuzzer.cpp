// Fuzzes the in-memory DLL loader's mapping with any bytes, in a fake 32-bit address space
// whose blocks are exactly their size: no read or write may leave the bytes or the block, no
// walk may run for ever, and every refused image leaves nothing allocated.
#include <cstddef>
#include <cstdint>

#include "../tests/support/fake_loader_system.h"
#include "frame/memory_dll.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing_support::FakeLoaderSystem os;
  os.resolveEverything = true;
  os.maxBlockSize = 4u << 20;
  // The length picks whether the image must move (relocations add a delta) and whether its
  // entry function refuses the attach.
  if (size % 2) {
    os.refusedAddresses.insert(0x10000000);
    os.refusedAddresses.insert(0x67BC0000);
  }
  const bool refuseAttach = size % 5 == 0;
  os.onCall = [&](const testing_support::FakeLoaderSystem::Call& call) {
    return refuseAttach && call.arguments[1] == 1 ? 0u : 1u;
  };
  {
    frame::MemoryDll dll(os);
    if (dll.Load({data, size})) {
      dll.GetProc("AttachSkinResource");
      dll.GetProc("");
      dll.GetEntryPoint();
      if (dll.Unload() && !os.blocks.empty()) __builtin_trap();
    } else if (!os.blocks.empty()) {
      __builtin_trap();  // a refused image must leave nothing allocated
    }
  }
  return 0;
}
