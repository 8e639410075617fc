// The skin engine's place in the start-up: the loader exists from the global set-up on, the
// engine is mapped before the draw screen opens, the red skin is applied before the database is
// opened, and the clean-up releases the engine. Natively with an engine made for the test in a
// fake address space, and with the machine's loader, which maps nothing here.
#include <gtest/gtest.h>

#include "draw/draw_screen.h"
#include "frame/skin_service.h"
#include "support/fake_loader_system.h"
#include "support/pe_writer.h"
#include "support/program_fixture.h"
#include "toolkit/window.h"

namespace {

constexpr char kCaption[] = "星光电子2026年会 —— Tamrel抽奖程序 V 5.77";
constexpr char kOpenFailed[] =
    "连接数据库失败，请检查程序运行目录是否含有数据库文件且文件名正确，谢谢";
constexpr std::uint32_t kBase = 0x10000000;
constexpr std::uint32_t kEntry = kBase + testing_support::kTextRva;
constexpr std::uint32_t kAttachSkinResource = kBase + 0x1008;

using SkinStartUpTest = testing_support::ProgramFixture;

TEST_F(SkinStartUpTest, WithoutAnEngineTheStartUpGoesOnAndTheCleanUpReleasesTheLoader) {
  MakeDatabase();
  ScriptLogin();
  StartProgram();
  ASSERT_NE(program_->State().skinEngineModule, nullptr);
  EXPECT_EQ(program_->State().skinEngineModule->GetBase(), 0u);
  EXPECT_EQ(program_->Screen().GetWindow().Caption(), kCaption);
  program_->Screen().GetWindow().UserCloseRequested();
  EXPECT_EQ(program_->Run(), 0);
  EXPECT_TRUE(program_->Released());
  EXPECT_EQ(program_->State().skinEngineModule, nullptr);
}

class MappedSkinStartUpTest : public testing_support::ProgramFixture {
 protected:
  MappedSkinStartUpTest() {
    testing_support::DllSpec layout;
    layout.exports = {{"AttachSkinResource", 0x1008}};
    engine_ = testing_support::MakeDll(layout).image;
    skinEngine_ = {&loader_, engine_};
  }
  // The program goes before the address space its engine lives in.
  ~MappedSkinStartUpTest() override { program_.reset(); }
  // The calls that went to the engine's export, not to its entry function.
  std::vector<testing_support::FakeLoaderSystem::Call> SkinCalls() const {
    std::vector<testing_support::FakeLoaderSystem::Call> found;
    for (const auto& call : loader_.calls) {
      if (call.function == kAttachSkinResource) found.push_back(call);
    }
    return found;
  }
  // One call with the stored red skin, a text and three zeros.
  void ExpectTheRedSkinOnce() {
    const auto calls = SkinCalls();
    ASSERT_EQ(calls.size(), 1u);
    const frame::NativeArguments& a = calls[0].arguments;
    EXPECT_EQ(a[0], frame::GetBytesAddress(frame::EmbeddedSkinBytes("中国大红")));
    EXPECT_NE(a[1], 0u) << "the text has storage";
    for (std::size_t i = 2; i < a.size(); ++i) EXPECT_EQ(a[i], 0u) << i;
  }

  testing_support::FakeLoaderSystem loader_;
  std::vector<std::uint8_t> engine_;
};

TEST_F(MappedSkinStartUpTest, TheRedSkinIsAppliedBeforeTheDatabaseIsOpened) {
  backend_.ExpectMessageBox(kOpenFailed, "", 0x10);
  StartProgram();
  EXPECT_EQ(program_->State().skinEngineModule->GetBase(), kBase);
  ExpectTheRedSkinOnce();
}

TEST_F(MappedSkinStartUpTest, TheEngineIsAttachedBeforeTheLoginAndDetachedAtTheEnd) {
  MakeDatabase();
  backend_.WhenModal([this] {
    ASSERT_FALSE(loader_.calls.empty());
    EXPECT_EQ(loader_.calls.front().function, kEntry);
    EXPECT_EQ(loader_.calls.front().arguments[1], 1u) << "attached for the process";
    ExpectTheRedSkinOnce();
  });
  ScriptLogin();
  StartProgram();
  EXPECT_EQ(program_->Screen().GetWindow().Caption(), kCaption);
  ExpectTheRedSkinOnce();

  program_->Screen().GetWindow().UserCloseRequested();
  EXPECT_EQ(program_->Run(), 0);
  EXPECT_EQ(program_->State().skinEngineModule, nullptr);
  EXPECT_EQ(loader_.calls.back().function, kEntry);
  EXPECT_EQ(loader_.calls.back().arguments[1], 0u) << "detached from the process";
  EXPECT_TRUE(loader_.blocks.empty());
}

}  // namespace
