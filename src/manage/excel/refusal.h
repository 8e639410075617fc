// Why a file could not be read as a workbook: the reader's answer when it refuses a file.
#pragma once

namespace excel {

enum class Refusal {
  kNone,                // the file was read
  kUnreadableFile,      // the file cannot be opened or read
  kNotCompoundFile,     // not an Excel 97-2003 file at all (for instance .xlsx, CSV, empty)
  kNoWorkbookStream,    // a compound file without a workbook inside (for instance a .doc)
  kDamaged,             // sizes, sector chains or records that do not fit together
  kUnsupportedVersion,  // a workbook older than Excel 5.0
  kEncrypted,           // a workbook protected by a password to open
  kUnknownCodePage,     // an Excel 5.0/95 workbook in a code page the system cannot convert
};

}  // namespace excel
