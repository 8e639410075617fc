// The password boxes of the shipped program under Wine, typed into on the keyboard: the
// program tells no other process what is typed into them, through its question protocol as
// the system does through the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "e2e/draw_screen_session.h"
#include "e2e/driver.h"
#include "platform/text.h"

namespace {

// The length of an edit's text as the system tells it to another process.
int LengthOf(HWND edit) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
  return static_cast<int>(length);
}

// What the system gives another process that asks for the edit's text, both ways.
std::string TextBy(HWND edit, bool message) {
  wchar_t text[64] = {};
  if (message) {
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(edit, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, &copied);
  } else {
    GetWindowTextW(edit, text, 64);
  }
  return platform::Narrow(text);
}

// Types into the edit, which holds the keyboard, until the system counts every character.
bool TypeInto(HWND window, HWND edit, const std::string& text) {
  if (!e2e::DrawScreenSession::Eventually([&] {
        return GetForegroundWindow() == window &&
               e2e::ProgramUnderTest::SystemFocus(window) == edit;
      })) {
    return false;
  }
  e2e::ProgramUnderTest::TypeRealText(text);
  return e2e::DrawScreenSession::Eventually(
      [&] { return LengthOf(edit) == static_cast<int>(platform::Widen(text).size()); });
}

TEST(LoginE2e, TheLoginAndTheResetPasswordBoxesAnswerTheEmptyText) {
  e2e::DrawScreenSession s;
  ASSERT_TRUE(s.program_.MakeDatabase("Geheim42", "星光电子", "2026年会", 10));
  s.program_.Start();
  HWND login = s.program_.WaitForWindow("系统登陆");
  ASSERT_NE(login, nullptr);
  HWND box = s.program_.Find(login, "编辑框_密码");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(TypeInto(login, box, "Geheim4"));
  EXPECT_EQ(s.program_.Ask(login, "text\t编辑框_密码"), "");
  std::printf(
      "[ measure  ] another process asking Wine for a password box's text: "
      "GetWindowText \"%s\", WM_GETTEXT \"%s\"\n",
      TextBy(box, false).c_str(), TextBy(box, true).c_str());

  // The wrong password is refused and the box emptied; the right one opens the draw screen.
  e2e::ProgramUnderTest::ClickOn(s.program_.Find(login, "按钮_确认"));
  auto refused = s.program_.WaitForMessageBox();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "您输入的密码不正确，请查证后再进行登陆！");
  e2e::ProgramUnderTest::ClickOn(GetDlgItem(refused->handle, IDOK));
  ASSERT_TRUE(s.program_.WaitForNoMessageBox());
  EXPECT_TRUE(s.Eventually([&] { return LengthOf(box) == 0; }));
  s.screen_ = s.program_.LogIn("Geheim42", e2e::DrawScreenSession::kCaption);
  ASSERT_NE(s.screen_, nullptr);

  // The reset of all results asks for the administrator's password in a masked box.
  std::istringstream at(s.program_.Ask(s.screen_, "geometry\t超级按钮_抽奖数据初始化"));
  int left = 0, top = 0, width = 0, height = 0;
  at >> left >> top >> width >> height;
  e2e::ProgramUnderTest::ClickAt(s.screen_, left + width / 2, top + height / 2);
  HWND ask = s.program_.WaitForWindow("输入管理员密码：");
  ASSERT_NE(ask, nullptr);
  HWND masked = s.program_.Find(ask, "编辑框_输入");
  ASSERT_NE(masked, nullptr);
  ASSERT_TRUE(TypeInto(ask, masked, "Geheim42"));
  EXPECT_EQ(s.program_.Ask(ask, "text\t编辑框_输入"), "");
  e2e::ProgramUnderTest::ClickOn(s.program_.Find(ask, "按钮_取消"));
  ASSERT_TRUE(s.program_.WaitForWindowGone(ask));
  EXPECT_TRUE(s.program_.WaitForNoMessageBox()) << "Cancel shows no message";
  s.End();
}

}  // namespace
