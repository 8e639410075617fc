// Reads one stream out of a compound file, the container of Excel 97-2003 workbooks: its
// header, sector allocation tables, directory and sector chains, each checked against the
// file's bounds, so that any bytes give either the stream or a refusal.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "manage/excel/refusal.h"

namespace excel {

struct StreamRead {
  Refusal refusal = Refusal::kNone;
  std::string bytes;
};

// The bytes of the first of `names` (compared ignoring ASCII case) that names a stream in the
// root storage; kNoWorkbookStream when none does.
StreamRead ReadRootStream(std::string_view file, std::initializer_list<std::string_view> names);

}  // namespace excel
