// Random bytes from BCryptGenRandom on Windows and getrandom() elsewhere.
#include "platform/secure_random.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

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
  const NTSTATUS status = BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(count),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  if (!BCRYPT_SUCCESS(status)) return std::nullopt;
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
