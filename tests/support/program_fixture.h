// A test fixture with a fresh program directory, a headless backend whose scripting faults
// fail the test, and helpers to make the database file and start the program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/program.h"
#include "support/fake_system.h"
#include "toolkit/headless/headless_backend.h"

namespace testing_support {

class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture();
  ~ProgramFixture() override;

  // Makes 抽奖数据.mdb with the seven tables, the company row and 管理员 with the password.
  void MakeDatabase(const std::string& password = "secret", const std::string& company = "星光电子",
                    const std::string& event = "2026年会");
  // Runs a statement on the database file outside the program.
  void Sql(const std::string& statement);
  std::string DatabasePath() const;

  // Starts the program; the modal steps and boxes the start-up meets must be scripted first.
  // Where the program ends the process, the start-up stops there; ExitCode() tells.
  void StartProgram();
  // Scripts a login with the password (typed, then the confirm button).
  void ScriptLogin(const std::string& password = "secret");

  std::filesystem::path directory_;
  FakeSystem system_;
  // The skin engine the program maps: by default the machine's, which the native build lacks.
  frame::SkinEngineSource skinEngine_ = frame::StoredSkinEngine();
  tk::HeadlessBackend backend_;
  std::unique_ptr<frame::Program> program_;
};

}  // namespace testing_support
