// The template maker: writes the import template 导入模板.xls into the program directory
// given as its one argument.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "manage/excel/import_template.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// Builds the workbook in memory, then writes it under its fixed name into the given directory. The
// exit code is 2 for a wrong argument count, 1 when building or writing fails, and 0 on success.
int Run(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) {
    std::fputs("usage: make_import_template PROGRAM_DIRECTORY\n", stderr);
    return 2;
  }
  const std::optional<std::string> workbook = excel::ImportTemplateWorkbook();
  const std::string path = platform::JoinPath(arguments[0], excel::kImportTemplateFileName);
  // The workbook is tested first, so an empty result is not dereferenced and no file is written.
  if (!workbook || !platform::ReplaceFileContents(path, *workbook)) {
    std::fputs("the template could not be written\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

#ifdef _WIN32
// Takes wide arguments and narrows them to UTF-8, so a Chinese directory name does not depend on
// the code page.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(platform::Narrow(argv[i]));
  return Run(arguments);
}
#else
int main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
