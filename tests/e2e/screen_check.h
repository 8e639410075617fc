// The check that what the system shows is what the program's model holds: for every control
// with a window of its own in every open window of the program, the real window's rectangle in
// its top-level window's client area, whether it is visible and enabled, an edit's text, an
// edit's spinner right beside it and a browse edit's button at the right end of its rectangle.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "e2e/driver.h"

namespace e2e {

// The window's rectangle in the client area of the top-level window, as the system has it.
RECT RealRect(HWND window, HWND top);

// A rectangle as "left,top widthxheight", for failure messages.
std::string Describe(const RECT& r);

// Every difference between the real windows and the model, one readable line each; empty when
// the screen equals the model.
std::vector<std::string> ScreenDifferences(ProgramUnderTest& program);

// Waits until the screen equals the model; otherwise a test failure that names the step and
// lists every difference. True when they agree.
bool ExpectScreenMatchesModel(ProgramUnderTest& program, const std::string& step);

}  // namespace e2e
