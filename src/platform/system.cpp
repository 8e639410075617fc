/*
 * Answers the window logic's questions about the machine, with a Windows half and a POSIX half
 * chosen at compile time. The calls are independent of each other except for the random numbers,
 * where SeedRandom sets the one piece of state and each draw of RandomInRange moves it on. A query
 * that fails gives an empty text or false. On Windows, paths and names cross between UTF-8 and
 * UTF-16 right at the system call.
 */
#include "platform/system.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#ifdef _WIN32
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include "platform/text.h"
#else
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#endif

namespace platform {

std::string FullDateTimeText(const DateTime& m) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", m.year, m.month, m.day, m.hour,
                m.minute, m.second);
  return text;
}

DateTime MachineSystem::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm counts years from 1900 and months from 0: tm_year 126 and tm_mon 11 become 2026 and 12.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Equal seeds repeat the same picks. Seed 0 stands for the initial value of state_, so it gives
// the sequence of an unseeded object.
void MachineSystem::SeedRandom(std::uint64_t seed) { state_ = seed ? seed : 0x9E3779B97F4A7C15ull; }

std::uint64_t MachineSystem::ClockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

int MachineSystem::RandomInRange(int low, int high) {
  // An empty or reversed range gives low and draws nothing, so the sequence does not move.
  if (high <= low) return low;
  // splitmix64, reduced without bias by rejection.
  const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
  // The largest multiple of span that fits. For span 10 it ends in ...610, and the draws ...610 to
  // ...615 are repeated, as they would favour the remainders 0 to 5.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t value;
  do {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    value = z ^ (z >> 31);
  } while (value >= limit);
  return low + static_cast<int>(value % span);
}

void MachineSystem::SleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

#ifdef _WIN32

std::string MachineSystem::OperatingSystemName() {
  // The product name as the registry holds it, e.g. "Windows 10 Pro" or "Microsoft Windows XP".
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return {};
  }
  wchar_t name[256] = {};
  DWORD type = 0;
  DWORD size = sizeof name - sizeof name[0];  // room for the terminator the value may lack
  const LONG read =
      RegQueryValueExW(key, L"ProductName", nullptr, &type, reinterpret_cast<BYTE*>(name), &size);
  // Closed before the result is looked at, so that both ways out release the key.
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) return {};
  return Narrow(name);
}

bool MachineSystem::OpenWithShell(const std::string& path) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", Widen(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success as a value above 32; smaller ones are error codes.
  return result > 32;
}

std::string MachineSystem::ProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A path that does not fit is cut and returns the full buffer size, so only a smaller length
    // is a whole path; otherwise the buffer doubles, 260 to 520 and so on.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto slash = path.find_last_of(L"\\/");
  return Narrow(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

#else

std::string MachineSystem::OperatingSystemName() {
  utsname info{};
  if (uname(&info) != 0) return {};
  return std::string(info.sysname) + " " + info.release;
}

bool MachineSystem::OpenWithShell(const std::string& path) {
  // Only the Windows program opens documents; the native build has no shell to hand them to.
  (void)path;
  return false;
}

std::string MachineSystem::ProgramDirectory() {
  char path[PATH_MAX];
  // readlink writes no terminator; the text is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string text(path, static_cast<std::size_t>(length));
  const auto slash = text.find_last_of('/');
  return slash == std::string::npos ? std::string() : text.substr(0, slash);
}

#endif

}  // namespace platform
