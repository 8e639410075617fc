// The stored form of a password: a salted, slow PBKDF2-HMAC-SHA-256 hash, never the clear text.
// Stored as "pbkdf2-sha256$ITERATIONS$SALTHEX$HASHHEX".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace data {

inline constexpr std::uint32_t kPasswordIterations = 200000;

// A new hash of the password with a fresh random salt.
std::string HashPassword(std::string_view password);

// Whether the typed text is the password that `stored` holds, byte for byte (case matters).
// An empty stored value means "no password" and matches only an empty typed text; a stored
// value that is not a hash of the form above matches nothing.
bool PasswordMatches(std::string_view stored, std::string_view typed);

}  // namespace data
