// Conversion of 8-bit text in a Windows code page to the program's UTF-8, with the system's
// tables: the Windows code page functions in the Windows build, glibc's iconv natively.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class CodePageDecoder {
 public:
  explicit CodePageDecoder(unsigned codePage);
  ~CodePageDecoder();
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;

  // False when the system has no table for the code page: Decode then gives nothing. The
  // pseudo code pages 0 to 3 (the system's current ones) name no table of their own.
  bool Usable() const;
  // Bytes that encode no character in the code page become a replacement character (U+FFFD,
  // or the code page's own default character in the Windows build).
  std::string Decode(std::string_view bytes) const;

 private:
  struct System;
  std::unique_ptr<System> system_;
};

}  // namespace platform
