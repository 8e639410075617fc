// Text in and out of the console for the database maker, in UTF-8 whatever the console's code
// page (on Windows the console is read and written in UTF-16).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace make_database {

struct InputLine {
  std::string text;
  bool typed = false;  // from a console or terminal, not from a file or a pipe
};

// One line from standard input without its line break, in UTF-8 from a Windows console and
// as its bytes from a file, a pipe or a terminal; nothing at the end of input.
std::optional<InputLine> ReadInputLine();

void PrintMessage(std::string_view text);  // to standard error, with a line break
void PrintResult(std::string_view text);   // to standard output, with a line break

}  // namespace make_database
