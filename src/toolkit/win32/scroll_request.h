// Where a scroll bar's thumb goes for one of its requests (a line, a page, a drag, an end).
#pragma once

#include <windows.h>

#include <optional>

namespace tk::win32 {

// The position the request asks for, or nothing for a request that moves nothing (the end of
// a drag). `line` is one step of the arrows; a page is the bar's own page size.
std::optional<int> RequestedScrollPosition(HWND handle, int bar, WORD request, int line);

}  // namespace tk::win32
