// The login window: its checks, messages and what each leaves behind.
#include <gtest/gtest.h>

#include "data/password_hash.h"
#include "frame/login_window.h"
#include "support/program_fixture.h"
#include "toolkit/basic_controls.h"
#include "toolkit/ui.h"

namespace {

// The texts are compared literally, and the login messages are expected with an empty caption.
constexpr char kWrongPassword[] = "您输入的密码不正确，请查证后再进行登陆！";
constexpr char kNoSuchUser[] = "无此登陆用户，请查证后在进行登陆！";
constexpr char kEmptyName[] = "用户名不能为空！请输入登陆用户名";
constexpr char kTableFailed[] = "记录集打开登陆用户信息表失败，请检查数据库文件是否正确！";

// The login window is modal and opens inside StartProgram, which returns only when the user is in
// or has cancelled. So each test queues its steps and the expected messages first and calls
// StartProgram afterwards; checks on the result come after that call.
class LoginTest : public testing_support::ProgramFixture {
 protected:
  tk::Window& Login() {
    tk::Window* login = program_->State().ui.WindowByCaption("系统登陆");
    EXPECT_NE(login, nullptr);
    return *login;
  }
  tk::EditBox& Password() { return Login().Get<tk::EditBox>("编辑框_密码"); }
  tk::EditBox& Name() { return Login().Get<tk::EditBox>("编辑框_姓名"); }
  void Confirm() { backend_.Click(Login().Get<tk::Button>("按钮_确认")); }
  void Cancel() { backend_.Click(Login().Get<tk::Button>("按钮_取消")); }
  // Both conditions are needed: cancelling closes the window too, but it leaves an exit code.
  bool LoggedIn() {
    return !program_->State().ui.WindowByCaption("系统登陆") && !backend_.ExitCode();
  }
};

TEST_F(LoginTest, OpensWithTheFocusInThePasswordBoxAndTheFixedName) {
  MakeDatabase();
  backend_.WhenModal([this] {
    EXPECT_TRUE(Password().HasFocus());
    EXPECT_EQ(Name().Text(), "管理员");
    EXPECT_TRUE(Name().ReadOnly());
    EXPECT_TRUE(Password().Password());
    EXPECT_FALSE(Login().Style().closeBox);
    // Ends the modal window, so that StartProgram can return. The window has no close box of its
    // own.
    Cancel();
  });
  StartProgram();
}

TEST_F(LoginTest,
       AWrongCaseIsRefusedAndEmptiesTheBoxThenTheRightPasswordEntersAndKeepsOnlyTheHash) {
  MakeDatabase("Secret");
  backend_.WhenModal([this] {
    // The stored password with a small first letter. The refusal must empty the box and return the
    // focus to it, so that the next attempt starts afresh.
    backend_.Type(Password(), "secret");
    Confirm();
    EXPECT_EQ(Password().Text(), "");
    EXPECT_TRUE(Password().HasFocus());
    EXPECT_TRUE(Login().IsOpen());
  });
  backend_.ExpectMessageBox(kWrongPassword, "", 0x10);
  ScriptLogin("Secret");
  StartProgram();
  EXPECT_TRUE(LoggedIn());
  // What stays in the state is not the plain text, yet the password can still be checked against
  // it, as the reset of the results does later.
  const std::string& kept = program_->State().adminPassword;
  EXPECT_NE(kept, "Secret");
  EXPECT_TRUE(data::PasswordMatches(kept, "Secret"));
}

struct Modifiers {
  bool shift, ctrl, alt;
};

// Runs the same login once for each set of modifiers below; here Enter counts whatever is held
// down, unlike the draw screen's shortcuts.
class LoginEnterTest : public LoginTest, public ::testing::WithParamInterface<Modifiers> {};

TEST_P(LoginEnterTest, EnterInThePasswordBoxConfirmsWithAnyModifiers) {
  // The default password of the test database is the one typed below.
  MakeDatabase();
  backend_.WhenModal([this] {
    backend_.Type(Password(), "secret");
    backend_.PressKey(Password(), tk::kKeyEnter, GetParam().shift, GetParam().ctrl, GetParam().alt);
  });
  StartProgram();
  EXPECT_TRUE(LoggedIn());
}

INSTANTIATE_TEST_SUITE_P(AllModifiers, LoginEnterTest,
                         ::testing::Values(Modifiers{false, false, false},
                                           Modifiers{true, false, false},
                                           Modifiers{false, true, false},
                                           Modifiers{true, true, true}));

TEST_F(LoginTest, OtherKeysDoNotConfirm) {
  MakeDatabase();
  backend_.WhenModal([this] {
    backend_.Type(Password(), "secret");
    // Neither key may confirm, and Escape may not close the window. The entry is still intact
    // afterwards, as the confirmation that follows succeeds.
    backend_.PressKey(Password(), 'A');
    backend_.PressKey(Password(), tk::kKeyEscape);
    EXPECT_TRUE(Login().IsOpen());
    Confirm();
  });
  StartProgram();
  EXPECT_TRUE(LoggedIn());
}

TEST_F(LoginTest, AnEmptyStoredPasswordIsMatchedByAnEmptyEntryOnly) {
  MakeDatabase("");
  backend_.WhenModal([this] {
    backend_.Type(Password(), "x");
    Confirm();
  });
  backend_.ExpectMessageBox(kWrongPassword, "", 0x10);
  // The refusal has emptied the box, so confirming again without typing sends an empty entry,
  // which matches the empty stored password.
  backend_.WhenModal([this] { Confirm(); });
  StartProgram();
  EXPECT_TRUE(LoggedIn());
}

TEST_F(LoginTest, WithoutTheAdministratorRowTheNameIsEmptiedAndOnlyCancelLeaves) {
  MakeDatabase();
  // No row has the fixed name any more. The first attempt reports that and empties the name, and
  // since the box is read-only it cannot be filled again. Every later attempt therefore ends at
  // the check for an empty name.
  Sql("update 登陆用户信息表 set 姓名='操作员'");
  backend_.WhenModal([this] {
    backend_.Type(Password(), "secret");
    Confirm();
    EXPECT_EQ(Name().Text(), "");
    EXPECT_TRUE(Name().HasFocus());
  });
  backend_.ExpectMessageBox(kNoSuchUser, "", 0x10);
  backend_.WhenModal([this] { Confirm(); });
  backend_.ExpectMessageBox(kEmptyName, "", 0x10);
  backend_.WhenModal([this] { Confirm(); });
  backend_.ExpectMessageBox(kEmptyName, "", 0x10);
  backend_.WhenModal([this] { Cancel(); });
  StartProgram();
  EXPECT_EQ(backend_.ExitCode(), 0);
  EXPECT_TRUE(program_->Released());
}

TEST_F(LoginTest, TheFirstOfTwoUsersWithTheNameIsTheOneChecked) {
  MakeDatabase("first");
  // The second row has the same name and an empty password. The first confirmation sends an empty
  // entry, which would fit only this row, so its refusal shows that the first row decides.
  Sql("insert into 登陆用户信息表 (姓名, 密码) values ('管理员', '')");
  backend_.WhenModal([this] { Confirm(); });
  backend_.ExpectMessageBox(kWrongPassword, "", 0x10);
  ScriptLogin("first");
  StartProgram();
  EXPECT_TRUE(LoggedIn());
}

TEST_F(LoginTest, AnUnreadableUserTableIsReportedAndTheWindowStays) {
  MakeDatabase();
  backend_.WhenModal([this] {
    // Dropped only when the window is already open, so the program starts normally and the failure
    // arises at the confirmation.
    Sql("drop table 登陆用户信息表");
    Confirm();
    EXPECT_TRUE(Login().IsOpen());
    Cancel();
  });
  backend_.ExpectMessageBox(kTableFailed, "", 0x10);
  StartProgram();
  EXPECT_EQ(backend_.ExitCode(), 0);
}

}  // namespace
