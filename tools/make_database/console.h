// Text in and out of the console for the database maker, in UTF-8 whatever the console's code
// page (on Windows the console is read and written in UTF-16).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace make_database {

// One line from standard input without its line break, in UTF-8 from a console and as its
// bytes from a file or a pipe; nothing at the end of input.
std::optional<std::string> ReadInputLine();

void PrintMessage(std::string_view text);  // to standard error, with a line break
void PrintResult(std::string_view text);   // to standard output, with a line break

}  // namespace make_database
