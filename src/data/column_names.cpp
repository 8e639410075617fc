// Column names with an open-addressing lookup by a hash of the length and the last bytes.
#include "data/column_names.h"

#include <cstring>
#include <utility>

namespace data {

ColumnNames::ColumnNames(int count) : names_(static_cast<std::size_t>(count > 0 ? count : 0)) {
  // At least twice as many buckets as names, a power of two, so probes end soon.
  std::size_t size = 8;
  while (size < 2 * names_.size()) size *= 2;
  buckets_.assign(size, -1);
}

// The length and the last two bytes tell the program's column names apart well enough (the
// last byte of a Chinese character varies most); a probe compares the whole name anyway.
std::uint32_t ColumnNames::Hash(std::string_view name) {
  const std::size_t size = name.size();
  if (size < 2) return static_cast<std::uint32_t>(size);
  const auto* end = reinterpret_cast<const unsigned char*>(name.data()) + size;
  return static_cast<std::uint32_t>(size * 131 + end[-1] * 31 + end[-2]);
}

void ColumnNames::Name(int index, std::string name) {
  if (Find(name) < 0) {
    const std::size_t mask = buckets_.size() - 1;
    std::size_t bucket = Hash(name) & mask;
    while (buckets_[bucket] >= 0) bucket = (bucket + 1) & mask;
    buckets_[bucket] = index;
  }
  names_[static_cast<std::size_t>(index)] = std::move(name);
}

int ColumnNames::Find(std::string_view name) const {
  const std::size_t mask = buckets_.size() - 1;
  for (std::size_t bucket = Hash(name) & mask;; bucket = (bucket + 1) & mask) {
    const int index = buckets_[bucket];
    if (index < 0) return -1;
    const std::string& candidate = names_[static_cast<std::size_t>(index)];
    if (candidate.size() == name.size() &&
        (name.empty() || std::memcmp(candidate.data(), name.data(), name.size()) == 0)) {
      return index;
    }
  }
}

}  // namespace data
