// The check that what the system shows is what the program's model holds: for every control
// with a window of its own in every open window of the program, the real window's rectangle in
// its top-level window's client area, whether it is visible and enabled, an edit's text, and
// an edit's spinner right beside it.
#pragma once

#include <string>
#include <vector>

#include "e2e/driver.h"

namespace e2e {

// Every difference between the real windows and the model, one readable line each; empty when
// the screen equals the model.
std::vector<std::string> ScreenDifferences(ProgramUnderTest& program);

// Waits until the screen equals the model; otherwise a test failure that names the step and
// lists every difference. True when they agree.
bool ExpectScreenMatchesModel(ProgramUnderTest& program, const std::string& step);

}  // namespace e2e
