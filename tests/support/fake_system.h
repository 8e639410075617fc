// A system whose clock, random picks, program directory and operating system name a test sets.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/system.h"

namespace testing_support {

class FakeSystem : public platform::System {
 public:
  platform::DateTime now{2026, 12, 31, 20, 0, 0};
  std::string programDirectory;
  std::string osName = "Microsoft Windows 10 Pro";
  std::deque<int> picks;  // the next random picks, each taken modulo the range
  int sleptMilliseconds = 0;
  int seeds = 0;

  platform::DateTime Now() override { return now; }
  void SeedRandom(std::uint64_t) override { ++seeds; }
  std::uint64_t ClockSeed() override { return 1; }
  int RandomInRange(int low, int high) override {
    if (picks.empty() || high < low) return low;
    const int pick = picks.front();
    picks.pop_front();
    return low + pick % (high - low + 1);
  }
  void SleepMilliseconds(int milliseconds) override { sleptMilliseconds += milliseconds; }
  std::string OperatingSystemName() override { return osName; }
  std::string ProgramDirectory() override { return programDirectory; }
  std::vector<std::string> opened;  // paths handed to the shell
  bool openSucceeds = true;
  bool OpenWithShell(const std::string& path) override {
    opened.push_back(path);
    return openSucceeds;
  }
};

}  // namespace testing_support
