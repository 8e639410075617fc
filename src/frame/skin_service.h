// The skin service: maps the stored skin engine into the program's one MemoryDll and applies
// one of the six stored skins through the engine's export AttachSkinResource. Also the one
// way of calling a native function by address.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "frame/memory_dll.h"

namespace frame {

// One stored skin: its name (the radio's caption and the settings value), the resource that
// holds its bytes, and the three integers the engine is given with it.
struct EmbeddedSkin {
  const char* name;
  const char* resourceName;
  std::uint32_t integers[3];
};

// The whole table, in the order in which the program stores the skins.
inline constexpr std::array<EmbeddedSkin, 6> kEmbeddedSkins{{
    {"中国大红", "SKIN_ZHONGGUODAHONG", {0, 0, 0}},
    {"温馨家园", "SKIN_WENXINJIAYUAN", {0, 0, 0}},
    {"美丽黑色", "SKIN_MEILIHEISE", {0, 0, 0}},
    {"QQ2008", "SKIN_QQ2008", {100, 0, 0}},
    {"紫色流光", "SKIN_ZISELIUGUANG", {0, 0, 0}},
    {"七彩条幅", "SKIN_QICAITIAOFU", {0, 0, 0}},
}};

// The row of that name, or nullptr.
const EmbeddedSkin* FindEmbeddedSkin(const std::string& name);

// The stored bytes of a skin and of the engine image, in place (the resources of the
// program); empty where the program carries none (the native build).
std::span<const std::uint8_t> EmbeddedSkinBytes(const EmbeddedSkin& skin);
std::span<const std::uint8_t> EmbeddedSkinBytes(const std::string& name);
std::span<const std::uint8_t> StoredEngineImage();

// Maps the engine image into the module; the result is not looked at.
void LoadSkinEngine(MemoryDll& module, std::span<const std::uint8_t> image = StoredEngineImage());

// Applies a skin through the engine (called by the module's native call): 0 without any call
// when the engine is not loaded or lacks AttachSkinResource, else the engine's result.
std::uint32_t ApplySkin(MemoryDll& module, std::span<const std::uint8_t> skin,
                        const std::string& text, std::uint32_t i1 = 0, std::uint32_t i2 = 0,
                        std::uint32_t i3 = 0);

// The 32-bit address of a byte sequence's first byte, without copying; 0 when it has no
// storage. In the native build only the low 32 bits of the address: there it names the
// bytes to a fake and nothing is ever called.
std::uint32_t GetBytesAddress(std::span<const std::uint8_t> bytes);
// The 32-bit address of a text's first character (its bytes end with a NUL).
std::uint32_t GetTextAddress(const std::string& text);

// Calls the function at the address with up to ten 32-bit arguments as a standard 32-bit
// Windows call and returns its result; the caller's stack is restored whatever number of
// argument bytes the callee removes. In the native build nothing is called and 0 returned.
std::uint32_t CallNative(std::uint32_t function, std::uint32_t a1 = 0, std::uint32_t a2 = 0,
                         std::uint32_t a3 = 0, std::uint32_t a4 = 0, std::uint32_t a5 = 0,
                         std::uint32_t a6 = 0, std::uint32_t a7 = 0, std::uint32_t a8 = 0,
                         std::uint32_t a9 = 0, std::uint32_t a10 = 0);

}  // namespace frame
