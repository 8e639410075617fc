// Salted PBKDF2-HMAC-SHA-256 hashes of passwords and their constant-time check.
#include "data/password_hash.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "data/sha256.h"
#include "platform/secure_random.h"

namespace data {

namespace {

// Turns a password into one line of text and checks a typed password against such a line.
// HashPassword draws a salt, derives the hash and joins the fields with '$'; PasswordMatches
// splits them again, repeats the derivation with the stored salt and count, and compares the
// bytes. Since salt and count travel with each hash, changing the count for new hashes leaves
// older ones usable.
constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltSize = 16;
// Also the length demanded when checking, so changing it makes every hash stored with the former
// length match nothing.
constexpr std::size_t kHashSize = 32;
// A stored count above this is refused, so a damaged file cannot stall the login.
constexpr std::uint64_t kMaxIterations = 10000000;

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0x0F];
  }
  return hex;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Refuses empty text, an odd number of digits and any other character. "3f" becomes the byte 3 *
// 16 + 15 = 63; capitals are accepted too, although ToHex writes small letters.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view hex) {
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::optional<std::uint32_t> ParseIterations(std::string_view text) {
  // Eight digits are enough for the limit of 10000000 and keep the sum below far from overflow.
  // 99999999 passes here but is refused by the range check at the end.
  if (text.empty() || text.size() > 8) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value == 0 || value > kMaxIterations) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// The view borrows the vector's bytes, so the vector must outlive it.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Takes the text up to the next '$' off the front of `rest`.
std::string_view TakeField(std::string_view& rest) {
  const std::size_t end = rest.find('$');
  const std::string_view field = rest.substr(0, end);
  // The last field has no '$' after it: it is taken whole and `rest` becomes empty.
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

// Compares without an early exit, so the time taken tells nothing about where they differ.
bool SameBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return false;
  unsigned difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
  return difference == 0;
}

}  // namespace

std::string HashPassword(std::string_view password) {
  std::optional<std::vector<std::uint8_t>> salt = platform::SecureRandomBytes(kSaltSize);
  if (!salt) {
    // Without a random salt no safe hash can be made; an empty text would mean "no password".
    std::fputs("the system's random generator failed\n", stderr);
    std::abort();
  }
  // The salt goes in as raw bytes, not as its hex text; the check must do the same or no password
  // would match.
  const std::vector<std::uint8_t> hash =
      Pbkdf2HmacSha256(password, AsText(*salt), kPasswordIterations, kHashSize);
  return std::string(kScheme) + "$" + std::to_string(kPasswordIterations) + "$" + ToHex(*salt) +
         "$" + ToHex(hash);
}

bool PasswordMatches(std::string_view stored, std::string_view typed) {
  if (stored.empty()) return typed.empty();
  // Needed besides the test for an empty `rest`: a hash with an extra '$' at its very end would
  // also leave nothing over after four fields.
  if (std::count(stored.begin(), stored.end(), '$') != 3) return false;
  std::string_view rest = stored;
  if (TakeField(rest) != kScheme) return false;
  // Each TakeField call moves `rest` on, so these calls must stay in the order of the stored
  // fields.
  const std::optional<std::uint32_t> iterations = ParseIterations(TakeField(rest));
  const std::optional<std::vector<std::uint8_t>> salt = FromHex(TakeField(rest));
  const std::optional<std::vector<std::uint8_t>> expected = FromHex(TakeField(rest));
  // Malformed values are turned away before the slow derivation starts.
  if (!iterations || !salt || !expected || expected->size() != kHashSize || !rest.empty()) {
    return false;
  }
  return SameBytes(Pbkdf2HmacSha256(typed, AsText(*salt), *iterations, kHashSize), *expected);
}

}  // namespace data
