// The database maker as it ships, under Wine: a password whose bytes read both as GBK and as
// UTF-8, from a password file or on redirected standard input, makes no file, leaves a stored
// password as it was, and says how to give the password instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/driver.h"

namespace {

// 小学2026 saved as GBK: the same bytes are the UTF-8 text Сѧ2026.
constexpr char kGbkPassword[] =
    "\xD0\xA1\xD1\xA7"
    "2026\r\n";

std::string FileBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct MakerRun {
  DWORD exitCode = 0;
  std::string errors;
};

// Runs the maker in the folder with the arguments; standard input from the file when one is
// named, standard output and error into a file that is read back.
MakerRun RunMaker(const std::wstring& folder, const std::wstring& arguments,
                  const std::wstring& input) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const std::wstring outputPath = folder + L"\\maker-output.txt";
  HANDLE output = CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE in = input.empty() ? GetStdHandle(STD_INPUT_HANDLE)
                            : CreateFileW(input.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = output;
  startup.hStdError = output;
  std::wstring line = L"\"" + e2e::DistDirectory() + L"\\make_database.exe\" " + arguments;
  PROCESS_INFORMATION process{};
  MakerRun run{.exitCode = 999, .errors = {}};
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                     folder.c_str(), &startup, &process)) {
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(output);
  if (!input.empty()) CloseHandle(in);
  run.errors = FileBytes(outputPath);
  return run;
}

TEST(MakeDatabaseE2e, AGbkPasswordThatIsAlsoUtf8IsRefusedAndTheStoredOneStays) {
  e2e::ProgramUnderTest program;
  ASSERT_TRUE(program.MakeDatabase("old", "星光电子", "2026年会"));
  const std::wstring folder = program.Directory();
  const std::wstring database = folder + L"\\抽奖数据.mdb";
  const std::wstring newDatabase = folder + L"\\新的.mdb";
  const std::wstring passwordFile = folder + L"\\口令.txt";
  std::ofstream(std::filesystem::path(passwordFile), std::ios::binary) << kGbkPassword;
  const std::string storedBefore = FileBytes(database);

  const struct {
    const char* what;
    std::wstring arguments;
    std::wstring input;
  } cases[] = {
      {"a new file, password file",
       L"--output \"" + newDatabase + L"\" --password-file \"" + passwordFile + L"\"", L""},
      {"a new file, redirected input", L"--output \"" + newDatabase + L"\"", passwordFile},
      {"the stored password, password file",
       L"--set-password --output \"" + database + L"\" --password-file \"" + passwordFile + L"\"",
       L""},
      {"the stored password, redirected input", L"--set-password --output \"" + database + L"\"",
       passwordFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MakerRun run = RunMaker(folder, c.arguments, c.input);
    EXPECT_EQ(run.exitCode, 1u) << run.errors;
    EXPECT_NE(run.errors.find("reads both as UTF-8 and as GBK"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("byte-order mark"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(newDatabase));
    EXPECT_TRUE(FileBytes(database) == storedBefore) << "the stored database changed";
  }

  // The administrator still logs in with the password stored before.
  program.Start();
  EXPECT_NE(program.LogIn("old", "星光电子2026年会 —— Tamrel抽奖程序 V 5.77"), nullptr);
}

}  // namespace
