// Whether a typed number lies above a limit, for boxes whose texts may hold more digits than
// an integer can: such a number is above every limit, where reading it would give 0.
#pragma once

#include <string_view>

namespace draw {

// The number the text begins with, read as platform::ToInteger reads it (leading blanks, a
// sign, digits), compared with the limit whatever its length.
bool NumberAbove(std::string_view text, long long limit);

}  // namespace draw
