// The skin engine's place in the start-up of the native build: the loader exists from the
// global set-up on, nothing can be mapped here, the start-up goes on without a skin, and the
// clean-up releases the loader.
#include <gtest/gtest.h>

#include "draw/draw_screen.h"
#include "support/program_fixture.h"
#include "toolkit/window.h"

namespace {

using SkinStartUpTest = testing_support::ProgramFixture;

TEST_F(SkinStartUpTest, WithoutAnEngineTheStartUpGoesOnAndTheCleanUpReleasesTheLoader) {
  MakeDatabase();
  ScriptLogin();
  StartProgram();
  ASSERT_NE(program_->State().skinEngineModule, nullptr);
  EXPECT_EQ(program_->State().skinEngineModule->GetBase(), 0u);
  EXPECT_EQ(program_->Screen().GetWindow().Caption(), "星光电子2026年会 —— Tamrel抽奖程序 V 5.77");
  program_->Screen().GetWindow().UserCloseRequested();
  EXPECT_EQ(program_->Run(), 0);
  EXPECT_TRUE(program_->Released());
  EXPECT_EQ(program_->State().skinEngineModule, nullptr);
}

}  // namespace
