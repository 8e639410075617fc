// Console input and output in UTF-8, through the wide console functions on Windows.
#include "console.h"

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <windows.h>

#include "platform/text.h"
#else
#include <unistd.h>
#endif

namespace make_database {

namespace {

#ifdef _WIN32
// True when the handle is a console, which takes UTF-16; a file or pipe takes the bytes.
bool WriteConsoleText(DWORD which, std::string_view text) {
  const HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  if (!GetConsoleMode(handle, &mode)) return false;
  const std::wstring wide = platform::Widen(text);
  DWORD written = 0;
  WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  return true;
}
#endif

// The line break is added before writing, so text and break go out in one call. The flush makes a
// prompt visible before input is awaited.
void Print(std::FILE* stream, std::string_view text) {
  std::string line(text);
  line += '\n';
#ifdef _WIN32
  if (WriteConsoleText(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE, line)) return;
#endif
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

}  // namespace

std::optional<InputLine> ReadInputLine() {
#ifdef _WIN32
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(input, &mode)) {
    std::wstring line;
    wchar_t c = 0;
    DWORD read = 0;
    // Read one character at a time up to the line feed; carriage returns are dropped wherever they
    // stand.
    while (ReadConsoleW(input, &c, 1, &read, nullptr) && read == 1 && c != L'\n') {
      if (c != L'\r') line += c;
    }
    // Enter alone leaves read at 1 and gives an empty line; only a read of nothing with no text
    // before it is the end of input.
    if (read == 0 && line.empty()) return std::nullopt;
    return InputLine{platform::Narrow(line), true};
  }
  // A Windows console has already returned above, so what is left is a file or a pipe.
  const bool typed = false;
#else
  const bool typed = isatty(STDIN_FILENO) != 0;
#endif
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  // getline removes only the line feed, so "secret\r\n" would otherwise keep its carriage return.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return InputLine{line, typed};
}

void PrintMessage(std::string_view text) { Print(stderr, text); }

void PrintResult(std::string_view text) { Print(stdout, text); }

}  // namespace make_database
