// Random bytes from the operating system's cryptographic generator, for salts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Nothing when the generator fails.
std::optional<std::vector<std::uint8_t>> SecureRandomBytes(std::size_t count);

}  // namespace platform
