// A fake operating system for the in-memory DLL loader: a 32-bit address space whose blocks
// are host buffers of exactly their size (so that a sanitizer sees every stray access),
// modules and exports that a test sets, and a record of every call.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/loader_system.h"

namespace testing_support {

class FakeLoaderSystem : public frame::LoaderSystem {
 public:
  struct Allocation {
    std::uint32_t address;  // as asked
    std::uint32_t size;
  };
  struct Call {
    std::uint32_t function;
    frame::NativeArguments arguments;
  };

  // Set by a test.
  std::set<std::uint32_t> refusedAddresses;  // VirtualAlloc at these preferred bases fails
  bool refuseAll = false;
  bool failFree = false;
  std::uint32_t maxBlockSize = 64u << 20;
  std::map<std::string, std::uint32_t> loadedModules;    // found by GetModuleHandleA
  std::map<std::string, std::uint32_t> loadableModules;  // found by LoadLibraryA
  std::map<std::pair<std::uint32_t, std::string>, std::uint32_t> procs;
  std::map<std::pair<std::uint32_t, std::uint16_t>, std::uint32_t> ordinals;
  bool resolveEverything = false;  // every module and function is found (the fuzzer's)
  std::function<std::uint32_t(const Call&)> onCall;  // default: every call returns 1

  // What happened.
  std::map<std::uint32_t, std::vector<std::uint8_t>> blocks;  // live blocks by base
  std::vector<Allocation> allocations;
  std::vector<std::uint32_t> frees;
  std::vector<std::string> moduleLookups;
  std::vector<std::string> libraryLoads;
  std::vector<frame::ProcName> procLookups;
  std::vector<Call> calls;

  std::uint32_t VirtualAlloc(std::uint32_t address, std::uint32_t size) override {
    allocations.push_back({address, size});
    if (refuseAll || size == 0 || size > maxBlockSize) return 0;
    if (address != 0) {
      if (refusedAddresses.count(address)) return 0;
      const std::uint32_t base = address & ~0xFFFFu;  // reservations start on 64 KiB
      return Free(base, size) ? Place(base, size) : 0;
    }
    for (std::uint64_t base = kAnywhereFrom; base + size <= kTop; base += 0x10000) {
      if (Free(static_cast<std::uint32_t>(base), size)) {
        return Place(static_cast<std::uint32_t>(base), size);
      }
    }
    return 0;
  }
  bool VirtualFree(std::uint32_t base) override {
    frees.push_back(base);
    if (failFree) return false;
    return blocks.erase(base) == 1;
  }
  std::uint32_t GetModuleHandleA(const std::string& name) override {
    moduleLookups.push_back(name);
    if (resolveEverything) return 0x70000000;
    auto found = loadedModules.find(name);
    return found == loadedModules.end() ? 0 : found->second;
  }
  std::uint32_t LoadLibraryA(const std::string& name) override {
    libraryLoads.push_back(name);
    auto found = loadableModules.find(name);
    return found == loadableModules.end() ? 0 : found->second;
  }
  std::uint32_t GetProcAddress(std::uint32_t module, const frame::ProcName& name) override {
    procLookups.push_back(name);
    if (resolveEverything) return 0x70001000 + static_cast<std::uint32_t>(procLookups.size());
    if (name.byOrdinal) {
      auto found = ordinals.find({module, name.ordinal});
      return found == ordinals.end() ? 0 : found->second;
    }
    auto found = procs.find({module, name.name});
    return found == procs.end() ? 0 : found->second;
  }
  std::uint32_t CallNative(std::uint32_t function,
                           const frame::NativeArguments& arguments) override {
    calls.push_back({function, arguments});
    return onCall ? onCall(calls.back()) : 1;
  }
  std::uint8_t* Memory(std::uint32_t address, std::uint32_t size) override {
    auto it = blocks.upper_bound(address);
    if (it == blocks.begin()) return nullptr;
    --it;
    const std::uint64_t offset = address - it->first;
    if (offset + size > it->second.size()) return nullptr;
    return it->second.data() + offset;
  }

  // The live block at a base, for a test to look at.
  std::vector<std::uint8_t>& BlockAt(std::uint32_t base) { return blocks.at(base); }

 private:
  static constexpr std::uint64_t kLowest = 0x10000;
  static constexpr std::uint64_t kAnywhereFrom = 0x00A00000;
  static constexpr std::uint64_t kTop = 0x80000000;

  bool Free(std::uint32_t base, std::uint32_t size) const {
    if (base < kLowest || std::uint64_t{base} + size > kTop) return false;
    for (const auto& [start, bytes] : blocks) {
      if (base < start + bytes.size() && start < std::uint64_t{base} + size) return false;
    }
    return true;
  }
  std::uint32_t Place(std::uint32_t base, std::uint32_t size) {
    blocks.emplace(base, std::vector<std::uint8_t>(size, 0));
    return base;
  }
};

}  // namespace testing_support
