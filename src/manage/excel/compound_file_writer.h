// Writes a compound file, the container of Excel 97-2003 workbooks, holding named streams in
// its root storage (512-byte sectors; streams under 4,096 bytes in the mini stream).
#pragma once

#include <string>
#include <vector>

namespace excel {

struct NamedStream {
  std::string name;  // ASCII, at most 31 characters
  std::string bytes;
};

std::string WriteCompoundFile(const std::vector<NamedStream>& streams);

}  // namespace excel
