// What the driver can see of the skin engine from outside the program: the skin that a window
// shows (the engine marks every frame it draws) and the pixels on the screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "e2e/driver.h"

namespace e2e {

// The id of the skin that the engine draws the window in; 0 for the platform's look.
std::uintptr_t SkinOf(HWND window);
// Waits until the screen shows the colour at a point of the window's outer rectangle; returns
// the last colour seen there.
COLORREF WaitForPixel(HWND window, int x, int y, COLORREF expected, int timeoutMs = 5000);
// A file in the folder of the running suite, where the build puts its test programs.
std::wstring BesideSuite(const std::wstring& name);
// Puts another build of the program in the place of the one in the test's folder.
bool ReplaceProgram(const ProgramUnderTest& program, const std::wstring& executable);

}  // namespace e2e
