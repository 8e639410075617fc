// Saves what the screen shows as a BMP file, for people to look at.
#pragma once

#include <string>

namespace e2e {

// The folder PD_SHOTS names, or empty when screenshots are not wanted.
std::wstring ShotsDirectory();
// Writes the whole screen to the file; false when it could not.
bool SaveScreen(const std::wstring& path);

}  // namespace e2e
