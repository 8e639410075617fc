// Answers the questions of an end-to-end driver (see automation_protocol.h).
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/backend.h"

namespace tk {
class Control;
class Window;
}  // namespace tk

namespace tk::win32 {

class Win32Backend;

LRESULT AnswerQuestion(Win32Backend& backend, Window& window, HWND asker,
                       const COPYDATASTRUCT& question);

// The number in a question's field, held to 0 ... automation::kLargestNumber; 0 when the field
// is missing or holds no number.
int QuestionNumber(const std::vector<std::string>& question, std::size_t field);

// The writes that a test build of the program takes from its driver: the answer to a write
// about the control, or nothing when the question is no write. The shipped program registers
// none, and so answers every write with the empty text and changes nothing.
using WriteAnswerer = std::optional<std::string> (*)(Control& control,
                                                     const std::vector<std::string>& question);
void AcceptWrites(WriteAnswerer answerer);

}  // namespace tk::win32
