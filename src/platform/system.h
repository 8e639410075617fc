// The services of the operating system that the window logic uses: clock, random numbers,
// sleeping, the operating system's name and the program directory. The program holds one
// `System`; tests hand the windows a `FakeSystem` with a clock and picks of their own.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The full date-and-time text, "2026-12-21 20:05:09": fixed width, so that a later moment
// sorts after an earlier one.
std::string FullDateTimeText(const DateTime& moment);

class System {
 public:
  virtual ~System() = default;
  virtual DateTime Now() = 0;
  virtual void SeedRandom(std::uint64_t seed) = 0;
  virtual std::uint64_t ClockSeed() = 0;
  // A uniform integer from low to high, both included.
  virtual int RandomInRange(int low, int high) = 0;
  virtual void SleepMilliseconds(int milliseconds) = 0;
  virtual std::string OperatingSystemName() = 0;
  // The folder of the running program, without a trailing separator.
  virtual std::string ProgramDirectory() = 0;
  // Opens a document or runs a program as the shell does for a double-click on it.
  virtual bool OpenWithShell(const std::string& path) = 0;
};

// The real services of the machine the program runs on.
class MachineSystem : public System {
 public:
  DateTime Now() override;
  void SeedRandom(std::uint64_t seed) override;
  std::uint64_t ClockSeed() override;
  int RandomInRange(int low, int high) override;
  void SleepMilliseconds(int milliseconds) override;
  std::string OperatingSystemName() override;
  std::string ProgramDirectory() override;
  bool OpenWithShell(const std::string& path) override;

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace platform
