// SHA-256 (FIPS 180-4), HMAC (RFC 2104) and PBKDF2 (RFC 8018) over it.
// The hash is slow by its count of rounds, not by its code: it is compiled optimised even in
// builds without optimisation, or a login would take seconds there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif

#include "data/sha256.h"

#include <algorithm>
#include <cstring>

namespace data {

namespace {

// Compress adds one of these to each round, by index. They are fixed by the standard; a single
// changed value gives other digests, and hashes made earlier no longer match.
constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<std::uint32_t, 8> kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr std::size_t kBlockSize = 64;

// The count must lie between 1 and 31: for 0 the left shift would be by 32, which is undefined for
// a 32-bit value. The callers use counts from 2 to 25.
[[gnu::always_inline]] inline std::uint32_t RotateRight(std::uint32_t x, int n) {
  return (x >> n) | (x << (32 - n));
}

// The key schedule of HMAC: the hash states after the inner and the outer padded key, kept so
// that each PBKDF2 round hashes only its own 32 bytes.
struct HmacKey {
  Sha256 inner;
  Sha256 outer;

  // Brings the key to exactly one block. A key of up to 64 bytes is copied and filled with zeros,
  // so a 10-byte key gets 54 of them; a longer one is replaced by its 32-byte digest and then
  // filled the same way.
  explicit HmacKey(std::string_view key) {
    std::array<std::uint8_t, kBlockSize> block{};
    if (key.size() > kBlockSize) {
      const Sha256Digest digest = Sha256Of(key);
      std::copy(digest.begin(), digest.end(), block.begin());
    } else {
      std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<std::uint8_t, kBlockSize> pad;
    for (std::size_t i = 0; i < kBlockSize; ++i) pad[i] = block[i] ^ 0x36;
    // The pad is a whole block, so Add compresses it at once and leaves the buffer empty. That is
    // the state worth keeping for Mac.
    inner.Add(pad.data(), pad.size());
    for (std::size_t i = 0; i < kBlockSize; ++i) pad[i] = block[i] ^ 0x5c;
    outer.Add(pad.data(), pad.size());
  }

  Sha256Digest Mac(const std::uint8_t* message, std::size_t size) const {
    // Works on copies of the two prepared states. Finish spends its object, so calling it on the
    // members would spoil the key for the next message.
    Sha256 first = inner;
    first.Add(message, size);
    const Sha256Digest innerDigest = first.Finish();
    Sha256 second = outer;
    second.Add(innerDigest.data(), innerDigest.size());
    return second.Finish();
  }
};

}  // namespace

Sha256::Sha256() : state_(kInitial) {}

void Sha256::Add(std::string_view bytes) {
  Add(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Tops up a partly filled buffer first, then compresses whole blocks straight from the input and
// keeps the rest. With 60 bytes buffered and 100 added, 4 complete the buffer, 64 are compressed
// directly and 32 stay buffered.
void Sha256::Add(const std::uint8_t* bytes, std::size_t size) {
  length_ += size;
  if (buffered_ > 0) {
    const std::size_t take = std::min(size, kBlockSize - buffered_);
    std::memcpy(buffer_.data() + buffered_, bytes, take);
    buffered_ += take;
    bytes += take;
    size -= take;
    // The input is used up here. Going on would reach the copy below, which sets the buffered
    // count to 0 and so loses the partial block.
    if (buffered_ < kBlockSize) return;
    Compress(buffer_.data());
    buffered_ = 0;
  }
  for (; size >= kBlockSize; bytes += kBlockSize, size -= kBlockSize) Compress(bytes);
  std::memcpy(buffer_.data(), bytes, size);
  buffered_ = size;
}

Sha256Digest Sha256::Finish() {
  // Taken before the padding goes through Add, which counts those bytes in the length too.
  const std::uint64_t bits = length_ * 8;
  // 72 bytes suffice for the longest case: with 56 bytes buffered, the padding is 64 bytes plus 8
  // for the length. With 3 buffered it is 53 plus 8, which completes one block.
  std::array<std::uint8_t, kBlockSize + 8> padding{};
  padding[0] = 0x80;
  // Pad to 56 bytes past a block boundary, then the length in bits, big-endian.
  const std::size_t padLength = (buffered_ < 56 ? 56 : 120) - buffered_;
  for (int i = 0; i < 8; ++i)
    padding[padLength + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  Add(padding.data(), padLength + 8);
  Sha256Digest digest;
  for (std::size_t i = 0; i < 8; ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      digest[4 * i + k] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * k));
    }
  }
  return digest;
}

// Mixes one block into the state; the pointer must have 64 readable bytes. The words are read
// big-endian byte by byte, so neither alignment nor the machine's byte order matters.
void Sha256::Compress(const std::uint8_t* block) {
  std::uint32_t w[64];
  for (std::size_t i = 0; i < 16; ++i) {
    w[i] = (std::uint32_t{block[4 * i]} << 24) | (std::uint32_t{block[4 * i + 1]} << 16) |
           (std::uint32_t{block[4 * i + 2]} << 8) | std::uint32_t{block[4 * i + 3]};
  }
  // Stretches the 16 message words to 64, each built from four earlier ones, so the order must be
  // ascending. Sums wrap modulo 2^32, as the algorithm requires.
  for (std::size_t i = 16; i < 64; ++i) {
    const std::uint32_t s0 =
        RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 =
        RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
    const std::uint32_t choice = (e & f) ^ (~e & g);
    const std::uint32_t t1 = h + s1 + choice + kRound[i] + w[i];
    const std::uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
    const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const std::uint32_t t2 = s0 + majority;
    // The order matters: each variable takes its neighbour's old value before that neighbour is
    // overwritten, and e needs d before d becomes c.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // The result is added to the old state, not put in its place, which chains this block to those
  // before it.
  state_[0] += a, state_[1] += b, state_[2] += c, state_[3] += d;
  state_[4] += e, state_[5] += f, state_[6] += g, state_[7] += h;
}

Sha256Digest Sha256Of(std::string_view bytes) {
  Sha256 hash;
  hash.Add(bytes);
  return hash.Finish();
}

Sha256Digest HmacSha256(std::string_view key, std::string_view message) {
  return HmacKey(key).Mac(reinterpret_cast<const std::uint8_t*>(message.data()), message.size());
}

// Builds the output from 32-byte blocks, each made separately and numbered from 1. For a length of
// 40, block 1 gives 32 bytes and block 2 its first 8. A length of 0 gives an empty result.
std::vector<std::uint8_t> Pbkdf2HmacSha256(std::string_view password, std::string_view salt,
                                           std::uint32_t iterations, std::size_t length) {
  const HmacKey key(password);
  std::vector<std::uint8_t> derived;
  derived.reserve(length);
  for (std::uint32_t blockIndex = 1; derived.size() < length; ++blockIndex) {
    std::vector<std::uint8_t> first(salt.begin(), salt.end());
    // The block number follows the salt as four big-endian bytes, so block 1 ends in 0, 0, 0, 1.
    for (int shift = 24; shift >= 0; shift -= 8) {
      first.push_back(static_cast<std::uint8_t>(blockIndex >> shift));
    }
    Sha256Digest u = key.Mac(first.data(), first.size());
    Sha256Digest block = u;
    // Starts at 1 because the HMAC over salt and block number is already the first iteration. A
    // count of 0 therefore gives the same result as 1.
    for (std::uint32_t round = 1; round < iterations; ++round) {
      u = key.Mac(u.data(), u.size());
      for (std::size_t i = 0; i < block.size(); ++i) block[i] ^= u[i];
    }
    const std::size_t take = std::min(block.size(), length - derived.size());
    derived.insert(derived.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(take));
  }
  return derived;
}

}  // namespace data
