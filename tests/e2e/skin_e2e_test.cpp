// The real program under Wine with its stored skin engine: every start shows 中国大红 on the
// login window, the message boxes and the draw screen; the engine is unloaded at every end;
// a broken engine image leaves the program working with the platform's look.
#include <gtest/gtest.h>

#include "e2e/driver.h"
#include "e2e/screenshot.h"
#include "e2e/skin_probe.h"

namespace {

constexpr std::uintptr_t kZhongguoDahong = 1;
// The outermost line of a frame in 中国大红.
constexpr COLORREF kRedFrameOuter = RGB(104, 0, 0);
constexpr char kWrongPassword[] = "您输入的密码不正确，请查证后再进行登陆！";
constexpr char kCaption[] = "星光电子2026年会 —— Tamrel抽奖程序 V 5.77";

// Saves the screen for people to look at, when the test command asks for screenshots.
void Shoot(const wchar_t* name) {
  const std::wstring folder = e2e::ShotsDirectory();
  if (!folder.empty()) {
    Sleep(500);
    e2e::SaveScreen(folder + L"\\" + name + L".bmp");
  }
}

TEST(SkinE2e, TheStartUpSkinIsOnTheLoginTheMessageBoxesAndTheDrawScreen) {
  e2e::ProgramUnderTest program;
  ASSERT_TRUE(program.MakeDatabase("Party2026", "星光电子", "2026年会"));
  program.Start();
  HWND login = program.WaitForWindow("系统登陆");
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(e2e::SkinOf(login), kZhongguoDahong);
  EXPECT_EQ(e2e::WaitForPixel(login, 0, 0, kRedFrameOuter), kRedFrameOuter);
  Shoot(L"program-login-zhongguo_dahong");

  HWND password = program.Find(login, "编辑框_密码");
  program.Type(password, "wrong");
  program.Click(program.Find(login, "按钮_确认"));
  auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, kWrongPassword);
  EXPECT_EQ(e2e::SkinOf(box->handle), kZhongguoDahong);
  program.PressButtonOf(*box, IDOK);
  ASSERT_TRUE(program.WaitForNoMessageBox());

  program.Type(password, "Party2026");
  program.Click(program.Find(login, "按钮_确认"));
  HWND screen = program.WaitForWindow(kCaption);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(e2e::SkinOf(screen), kZhongguoDahong);
  Shoot(L"program-draw-screen-zhongguo_dahong");
  program.CloseWindow(screen);
  EXPECT_EQ(program.WaitForExit(), 0u) << "the engine is unloaded after the message loop";
}

TEST(SkinE2e, CancellingTheLoginUnloadsTheEngineAndEndsWithCodeZero) {
  e2e::ProgramUnderTest program;
  ASSERT_TRUE(program.MakeDatabase("x", "公司", "活动"));
  program.Start();
  HWND login = program.WaitForWindow("系统登陆");
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(e2e::SkinOf(login), kZhongguoDahong);
  program.Click(program.Find(login, "按钮_取消"));
  EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST(SkinE2e, ABrokenEngineImageLeavesTheProgramWorkingWithThePlatformLook) {
  e2e::ProgramUnderTest program;
  ASSERT_TRUE(e2e::ReplaceProgram(program, e2e::BesideSuite(L"PrizeDrawBrokenSkin.exe")));
  ASSERT_TRUE(program.MakeDatabase("Party2026", "星光电子", "2026年会"));
  program.Start();
  HWND login = program.WaitForWindow("系统登陆");
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(e2e::SkinOf(login), 0u);
  EXPECT_NE(e2e::WaitForPixel(login, 0, 0, kRedFrameOuter, 1000), kRedFrameOuter);
  Shoot(L"program-login-broken-engine");
  HWND password = program.Find(login, "编辑框_密码");
  program.Type(password, "Party2026");
  program.PressKey(password, VK_RETURN);
  HWND screen = program.WaitForWindow(kCaption);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(e2e::SkinOf(screen), 0u);
  EXPECT_EQ(program.Ask(screen, "text\t透明标签_标题1"), "星光电子");
  program.CloseWindow(screen);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

}  // namespace
