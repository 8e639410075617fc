// Little-endian integers and reals read from byte buffers; the caller has checked that the
// bytes are there.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace excel {

inline std::uint8_t ReadU8(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]);
}

inline std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(ReadU8(bytes, at) | ReadU8(bytes, at + 1) << 8);
}

inline std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  return ReadU16(bytes, at) | static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16;
}

inline std::uint64_t ReadU64(std::string_view bytes, std::size_t at) {
  return ReadU32(bytes, at) | static_cast<std::uint64_t>(ReadU32(bytes, at + 4)) << 32;
}

inline double ReadDouble(std::string_view bytes, std::size_t at) {
  return std::bit_cast<double>(ReadU64(bytes, at));
}

}  // namespace excel
