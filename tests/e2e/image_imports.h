// What a 32-bit Windows program file asks of the system when it is loaded: the functions it
// imports and the oldest Windows its header admits.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct ImportedFunction {
  std::string dll;       // upper case, as the loader compares it
  std::string function;  // "#n" for an import by ordinal
};

struct ImageImports {
  bool readable = false;     // a PE32 image whose import table lies inside the file
  int subsystemVersion = 0;  // major * 100 + minor
  int systemVersion = 0;     // the same, of the operating system version
  bool delayLoads = false;   // a delay-load table is present
  std::vector<ImportedFunction> functions;
};

ImageImports ReadImageImports(const std::wstring& path);

}  // namespace e2e
