#include "frame/skin_service.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace frame {

namespace {

constexpr char kAttachSkinResource[] = "AttachSkinResource";
constexpr char kEngineResource[] = "SKIN_ENGINE";

std::span<const std::uint8_t> ResourceBytes(const char* name) {
#ifdef _WIN32
  HMODULE program = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceA(program, name, MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (!found) return {};
  HGLOBAL loaded = LoadResource(program, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const std::uint8_t*>(bytes), SizeofResource(program, found)};
#else
  (void)name;
  return {};
#endif
}

}  // namespace

const EmbeddedSkin* FindEmbeddedSkin(const std::string& name) {
  for (const EmbeddedSkin& skin : kEmbeddedSkins) {
    if (name == skin.name) return &skin;
  }
  return nullptr;
}

std::span<const std::uint8_t> EmbeddedSkinBytes(const EmbeddedSkin& skin) {
  return ResourceBytes(skin.resourceName);
}

std::span<const std::uint8_t> EmbeddedSkinBytes(const std::string& name) {
  const EmbeddedSkin* skin = FindEmbeddedSkin(name);
  return skin ? EmbeddedSkinBytes(*skin) : std::span<const std::uint8_t>();
}

std::span<const std::uint8_t> StoredEngineImage() { return ResourceBytes(kEngineResource); }

void LoadSkinEngine(MemoryDll& module, std::span<const std::uint8_t> image) { module.Load(image); }

std::uint32_t ApplySkin(MemoryDll& module, std::span<const std::uint8_t> skin,
                        const std::string& text, std::uint32_t i1, std::uint32_t i2,
                        std::uint32_t i3) {
  const std::uint32_t address = module.GetProc(kAttachSkinResource);
  if (address == 0) return 0;
  return module.System().CallNative(
      address, {GetBytesAddress(skin), GetTextAddress(text), i1, i2, i3, 0, 0, 0, 0, 0});
}

std::uint32_t GetBytesAddress(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(bytes.data()));
}

std::uint32_t GetTextAddress(const std::string& text) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(text.c_str()));
}

#if defined(_WIN32) && defined(__i386__)

// pd_CallNative (function, arguments): pushes the ten arguments, the tenth first, so that the
// first lies lowest, with the stack 16-byte aligned at the callee's first argument; pushes the
// function and calls JumpToNative, which swaps its own return address with the function below
// it and returns into the function. The function thus returns straight here; the stack is then
// taken back from the frame pointer, whatever argument bytes the function removed.
// pd_JumpToNative: entered by a call with the function just below its return address.
extern "C" __attribute__((naked, used)) void pd_JumpToNative() {
  asm volatile(R"(
    movl (%esp), %eax
    movl 4(%esp), %edx
    movl %eax, 4(%esp)
    movl %edx, (%esp)
    ret
)");
}

extern "C" __attribute__((naked)) std::uint32_t pd_CallNative(std::uint32_t, const std::uint32_t*) {
  asm volatile(R"(
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    andl $-16, %esp
    subl $8, %esp
    movl $10, %ecx
1:  pushl -4(%esi,%ecx,4)
    decl %ecx
    jnz 1b
    pushl 8(%ebp)
    call _pd_JumpToNative
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
}

std::uint32_t CallNative(std::uint32_t function, std::uint32_t a1, std::uint32_t a2,
                         std::uint32_t a3, std::uint32_t a4, std::uint32_t a5, std::uint32_t a6,
                         std::uint32_t a7, std::uint32_t a8, std::uint32_t a9, std::uint32_t a10) {
  const std::uint32_t arguments[10] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
  return pd_CallNative(function, arguments);
}

#else

std::uint32_t CallNative(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                         std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                         std::uint32_t) {
  return 0;
}

#endif

}  // namespace frame
