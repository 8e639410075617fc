// Answers the questions of an end-to-end driver (see automation_protocol.h).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/backend.h"

namespace tk {
class Window;
}

namespace tk::win32 {

class Win32Backend;

LRESULT AnswerQuestion(Win32Backend& backend, Window& window, HWND asker,
                       const COPYDATASTRUCT& question);

}  // namespace tk::win32
