/*
 * Opens a workbook in two steps: the compound file yields the stream with the records, and
 * ParseWorkbookStream turns that into worksheets. A refusal from either step is passed on with an
 * empty workbook. The lookups return pointers into the workbook, so they must not be used once it
 * is gone.
 */
#include "manage/excel/workbook.h"

#include <optional>
#include <utility>

#include "manage/excel/biff_reader.h"
#include "manage/excel/compound_file.h"
#include "platform/files.h"

namespace excel {

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Bytes outside A to Z are compared as they are, so other letters have to match exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

OpenedWorkbook FromStream(const StreamRead& stream) {
  if (stream.refusal != Refusal::kNone) return {stream.refusal, {}};
  ParsedWorkbook parsed = ParseWorkbookStream(stream.bytes);
  if (parsed.refusal != Refusal::kNone) return {parsed.refusal, {}};
  return {Refusal::kNone, Workbook(std::move(parsed.worksheets))};
}

// Excel 97-2003 keeps its records in the stream "Workbook", Excel 5.0/95 in "Book".
StreamRead TakeWorkbookStream(std::string_view file) {
  return ReadRootStream(file, {"Workbook", "Book"});
}

}  // namespace

std::vector<std::string> Workbook::SheetNames() const {
  std::vector<std::string> names;
  names.reserve(worksheets_.size());
  for (const Worksheet& sheet : worksheets_) names.push_back(sheet.name);
  return names;
}

const Worksheet* Workbook::FirstWorksheet() const {
  return worksheets_.empty() ? nullptr : &worksheets_.front();
}

const Worksheet* Workbook::FindWorksheet(std::string_view name) const {
  for (const Worksheet& sheet : worksheets_) {
    // If two names differ just in ASCII case, the earlier sheet is returned.
    if (EqualIgnoringAsciiCase(sheet.name, name)) return &sheet;
  }
  return nullptr;
}

OpenedWorkbook ReadWorkbook(std::string_view file) { return FromStream(TakeWorkbookStream(file)); }

OpenedWorkbook OpenWorkbookFile(const std::string& path) {
  // Declared outside the block so that the file's bytes are freed before parsing starts; the
  // stream holds its own copy.
  StreamRead stream;
  {
    const std::optional<std::string> file = platform::ReadWholeFile(path);
    if (!file) return {Refusal::kUnreadableFile, {}};
    stream = TakeWorkbookStream(*file);
  }
  return FromStream(stream);
}

}  // namespace excel
