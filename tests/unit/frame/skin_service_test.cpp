// The skin service: the call contract of AttachSkinResource, the table of stored skins, and
// what the native build does without an engine.
#include "frame/skin_service.h"

#include <gtest/gtest.h>

#include "support/fake_loader_system.h"
#include "support/pe_writer.h"

namespace {

using testing_support::DllSpec;
using testing_support::FakeLoaderSystem;
using testing_support::MakeDll;

constexpr std::uint32_t kBase = 0x10000000;

// Builds a loadable image whose single export is at RVA 0x1008, apart from its entry function.
// Another export name gives an engine that loads but lacks the function looked for.
std::vector<std::uint8_t> Engine(const char* exportName = "AttachSkinResource") {
  DllSpec layout;
  layout.exports = {{exportName, 0x1008}};
  return MakeDll(layout).image;
}

class SkinServiceTest : public ::testing::Test {
 protected:
  SkinServiceTest() {
    // The entry function gets 1, so attaching succeeds. The export gets 0x5EED, a value that lets
    // a test see the engine's own result come back through ApplySkin.
    os.onCall = [](const FakeLoaderSystem::Call& call) {
      return call.function == kBase + 0x1008 ? 0x5EEDu : 1u;
    };
  }
  // The calls that went to the engine's export (not its entry function).
  std::vector<FakeLoaderSystem::Call> SkinCalls() const {
    std::vector<FakeLoaderSystem::Call> found;
    for (const auto& call : os.calls) {
      if (call.function == kBase + 0x1008) found.push_back(call);
    }
    return found;
  }

  // The order matters: module refers to os and unloads through it in its destructor. Members are
  // destroyed in reverse order, so os has to be declared before module.
  FakeLoaderSystem os;
  frame::MemoryDll module{os};
  const std::vector<std::uint8_t> skin{'P', 'D', 'S', 'K', 'I', 'N'};
};

TEST_F(SkinServiceTest, TheExportGetsTheSkinTheTextTheIntegersAndFiveZeros) {
  frame::LoadSkinEngine(module, Engine());
  // A named string, because the test compares its address. Another empty string would have its
  // terminator somewhere else.
  const std::string empty;
  EXPECT_EQ(frame::ApplySkin(module, skin, empty, 100), 0x5EEDu);
  const auto calls = SkinCalls();
  ASSERT_EQ(calls.size(), 1u);
  // Ten values: the two addresses, the three integers (100 and two left at 0), then five zeros.
  const frame::NativeArguments expected{
      frame::GetBytesAddress(skin), frame::GetTextAddress(empty), 100, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(calls[0].arguments, expected);
  EXPECT_NE(calls[0].arguments[1], 0u) << "the empty text has storage";
}

TEST_F(SkinServiceTest, TheSameSkinTwicePassesTheSameAddress) {
  frame::LoadSkinEngine(module, Engine());
  frame::ApplySkin(module, skin, "");
  frame::ApplySkin(module, skin, "");
  const auto calls = SkinCalls();
  ASSERT_EQ(calls.size(), 2u);
  // An engine that compares addresses sees the same skin again, so the bytes must be passed in
  // place and not through a temporary copy.
  EXPECT_EQ(calls[0].arguments[0], calls[1].arguments[0]);
  EXPECT_EQ(calls[0].arguments[0], frame::GetBytesAddress(skin));
}

TEST_F(SkinServiceTest, TheExportIsLookedUpAnewAtEveryCall) {
  frame::LoadSkinEngine(module, Engine());
  frame::ApplySkin(module, skin, "");
  // With kBase refused, the second load puts the engine at another address. An export address
  // remembered from the first load would now point into a released block.
  os.refusedAddresses.insert(kBase);
  frame::LoadSkinEngine(module, Engine());
  const std::uint32_t movedTo = module.GetBase();
  ASSERT_NE(movedTo, kBase);
  frame::ApplySkin(module, skin, "");
  // The last call is used here because SkinCalls only recognises the address at kBase.
  EXPECT_EQ(os.calls.back().function, movedTo + 0x1008);
}

TEST_F(SkinServiceTest, WithoutAnEngineOrItsExportNothingIsCalled) {
  EXPECT_EQ(frame::ApplySkin(module, skin, ""), 0u);
  // Ten zero bytes are too short for an image, so the load is refused and the module stays empty.
  frame::LoadSkinEngine(module, std::vector<std::uint8_t>(10, 0));
  EXPECT_EQ(frame::ApplySkin(module, skin, ""), 0u);
  EXPECT_TRUE(os.calls.empty());
  // Differs from the expected name only in its first letter. The engine loads and its entry
  // function runs, but the lookup is exact and finds no export.
  frame::LoadSkinEngine(module, Engine("attachSkinResource"));
  ASSERT_NE(module.GetBase(), 0u);
  // Loading has already called the entry function, so the count is taken here and must not grow.
  const std::size_t entryCalls = os.calls.size();
  EXPECT_EQ(frame::ApplySkin(module, skin, ""), 0u);
  EXPECT_EQ(os.calls.size(), entryCalls);
}

TEST(EmbeddedSkin, TheTableHoldsTheSixSkinsInOrderWithTheirIntegers) {
  const char* names[] = {"中国大红", "温馨家园", "美丽黑色", "QQ2008", "紫色流光", "七彩条幅"};
  ASSERT_EQ(frame::kEmbeddedSkins.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const frame::EmbeddedSkin& row = frame::kEmbeddedSkins[i];
    EXPECT_STREQ(row.name, names[i]);
    // Row 3, QQ2008, is the one with a first integer of 100; the other rows pass 0.
    EXPECT_EQ(row.integers[0], i == 3 ? 100u : 0u) << names[i];
    EXPECT_EQ(row.integers[1], 0u);
    EXPECT_EQ(row.integers[2], 0u);
    // The result must point at the table's own row, not at a copy.
    EXPECT_EQ(frame::FindEmbeddedSkin(names[i]), &row);
  }
  EXPECT_EQ(frame::FindEmbeddedSkin("中国红"), nullptr);
}

TEST(NativeBuild, CarriesNoEngineMapsNothingAndCallsNothing) {
  EXPECT_TRUE(frame::StoredEngineImage().empty());
  EXPECT_TRUE(frame::EmbeddedSkinBytes("中国大红").empty());
  frame::MemoryDll module(frame::MachineLoaderSystem());
  // The image itself is well formed, as the other tests load it. The base stays 0 because this
  // build's loader system maps nothing.
  frame::LoadSkinEngine(module, Engine());
  EXPECT_EQ(module.GetBase(), 0u);
  EXPECT_EQ(frame::ApplySkin(module, frame::EmbeddedSkinBytes("中国大红"), ""), 0u);
  // The address is arbitrary. The native build must return 0 without jumping to it.
  EXPECT_EQ(frame::CallNative(0x12345678, 1, 2, 3), 0u);
}

TEST(SkinAddresses, AreTheBytesThemselvesAndZeroWithoutStorage) {
  const std::uint8_t bytes[3] = {1, 2, 3};
  EXPECT_EQ(frame::GetBytesAddress(bytes),
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&bytes[0])));
  // Empty bytes give 0, while an empty text still has the address of its terminator.
  EXPECT_EQ(frame::GetBytesAddress({}), 0u);
  const std::string text = "abc";
  EXPECT_EQ(frame::GetTextAddress(text),
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(text.c_str())));
}

}  // namespace
