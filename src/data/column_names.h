// The column names of a statement's rows and a lookup from name to column index that stays
// cheap when every read of a walk over thousands of rows names its column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class ColumnNames {
 public:
  // `count` columns, named later by Name.
  explicit ColumnNames(int count);

  // Gives column `index` its name; of two columns with one name, the first is found.
  void Name(int index, std::string name);
  const std::string& NameOf(int index) const { return names_[static_cast<std::size_t>(index)]; }
  // The index of the named column, or -1.
  int Find(std::string_view name) const;

 private:
  static std::uint32_t Hash(std::string_view name);

  std::vector<std::string> names_;
  std::vector<int> buckets_;  // open addressing: column indexes, -1 for an empty bucket
};

}  // namespace data
