// The real program under Wine: start-up without and with a database, the login, the caption
// and the exit code.
#include <gtest/gtest.h>

#include <cstdio>

#include "e2e/driver.h"

namespace {

constexpr char kOpenFailed[] =
    "连接数据库失败，请检查程序运行目录是否含有数据库文件且文件名正确，谢谢";
constexpr char kWrongPassword[] = "您输入的密码不正确，请查证后再进行登陆！";

// No MakeDatabase call comes before Start, and that is what makes the open fail. The box has to be
// answered before the screen is looked for, and closing that screen must still end the program
// with code 0.
TEST(StartUpE2e, WithoutADatabaseTheFailureIsShownAndTheEmptyScreenStaysUntilClosed) {
  e2e::ProgramUnderTest program;
  program.Start();
  auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, kOpenFailed);
  EXPECT_EQ(box->title, "");
  program.PressButtonOf(*box, IDOK);
  HWND screen = program.WaitForWindow("");
  ASSERT_NE(screen, nullptr);
  // The program's own record of the box is asked for after the box has closed, and must carry the
  // same text that the window showed.
  EXPECT_EQ(program.Ask(screen, "lastbox"), std::string("16\t\t") + kOpenFailed);
  EXPECT_TRUE(IsZoomed(screen));
  // Here success means that the wait runs out, so its limit is kept short.
  EXPECT_EQ(program.WaitForWindow("系统登陆", 500), nullptr);
  program.CloseWindow(screen);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST(StartUpE2e, AWrongPasswordIsRefusedAndTheRightOneOpensTheScreenWithItsCaption) {
  e2e::ProgramUnderTest program;
  ASSERT_TRUE(program.MakeDatabase("Party2026", "星光电子", "2026年会"));
  program.Start();
  HWND login = program.WaitForWindow("系统登陆");
  ASSERT_NE(login, nullptr);
  std::printf("[ measure  ] login window after %lld ms\n", program.MillisecondsSinceStart());
  EXPECT_EQ(program.WaitForAnswer(login, "focus", "编辑框_密码"), "编辑框_密码");

  HWND password = program.Find(login, "编辑框_密码");
  ASSERT_NE(password, nullptr);
  // Only the case of the first letter differs from the stored "Party2026", so this also pins down
  // that the password check is case-sensitive.
  ASSERT_TRUE(program.Type(password, "party2026"));
  program.Click(program.Find(login, "按钮_确认"));
  auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, kWrongPassword);
  EXPECT_EQ(program.Ask(login, "lastbox"), std::string("16\t\t") + kWrongPassword);
  program.PressButtonOf(*box, IDOK);
  ASSERT_TRUE(program.WaitForNoMessageBox());
  // The wrong password is gone from the box on the screen (the program tells no other process
  // what a password box holds, the system tells its length).
  const auto typedLength = [&] {
    DWORD_PTR length = 0;
    // The time limit keeps a hung program from blocking the test, as a plain SendMessageW across
    // processes could.
    SendMessageTimeoutW(password, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    return length;
  };
  // At most 100 sleeps of 100 ms, about 10 seconds; if text is still there, the check below
  // reports its length.
  for (int i = 0; i < 100 && typedLength() != 0; ++i) Sleep(100);
  EXPECT_EQ(typedLength(), 0u);

  ASSERT_TRUE(program.Type(password, "Party2026"));
  const long long confirmed = program.MillisecondsSinceStart();
  // The wrong password was confirmed with the button and this one with the Enter key, so both ways
  // are covered.
  ASSERT_TRUE(program.PressKey(password, VK_RETURN));
  HWND screen = program.WaitForWindow("星光电子2026年会 —— Tamrel抽奖程序 V 5.77");
  ASSERT_NE(screen, nullptr);
  std::printf("[ measure  ] draw screen %lld ms after the confirm\n",
              program.MillisecondsSinceStart() - confirmed);
  EXPECT_TRUE(program.WaitForWindowGone(login));
  EXPECT_EQ(program.Ask(screen, "text\t透明标签_标题1"), "星光电子");
  EXPECT_EQ(program.Ask(screen, "text\t透明标签_标题2"), "2026年会");
  program.CloseWindow(screen);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

// The database is needed even though nobody logs in: without one the failure box comes up instead
// of the login window.
TEST(StartUpE2e, CancellingTheLoginEndsTheProgramWithCodeZero) {
  e2e::ProgramUnderTest program;
  ASSERT_TRUE(program.MakeDatabase("x", "公司", "活动"));
  program.Start();
  HWND login = program.WaitForWindow("系统登陆");
  ASSERT_NE(login, nullptr);
  program.Click(program.Find(login, "按钮_取消"));
  EXPECT_EQ(program.WaitForExit(), 0u);
}

}  // namespace
