// Random bytes from RtlGenRandom on Windows (advapi32's generator, there since Windows XP) and
// getrandom() elsewhere.
#include "platform/secure_random.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: ntsecapi.h needs its types.
#include <ntsecapi.h>

#include <climits>
#else
#include <sys/random.h>

#include <cerrno>
#endif

namespace platform {

std::optional<std::vector<std::uint8_t>> SecureRandomBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
#ifdef _WIN32
  if (count > ULONG_MAX) return std::nullopt;
  if (!RtlGenRandom(bytes.data(), static_cast<ULONG>(count))) return std::nullopt;
#else
  // getrandom may return fewer bytes than asked for, or be interrupted by a signal.
  for (std::size_t filled = 0; filled < count;) {
    const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(got);
  }
#endif
  return bytes;
}

}  // namespace platform
