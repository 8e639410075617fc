// Files that are built into the program (pictures, skins), read by name.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The bytes of a built-in resource, e.g. "pictures/background.jpg"; empty when there is none.
std::string LoadResourceBytes(std::string_view name);

}  // namespace platform
