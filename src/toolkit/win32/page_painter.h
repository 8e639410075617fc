// Drawing a page's operations on any device context, the screen's or a printer's, so that
// the page view and the printout agree to the device pixel.
#pragma once

#include <windows.h>

#include "toolkit/page_drawing.h"

namespace tk::win32 {

// Where the page lands on the device: its top left corner and the device pixels per page
// unit across and down.
struct PageMapping {
  double originX = 0;
  double originY = 0;
  double scaleX = 1;
  double scaleY = 1;
};

// Draws the operations in order; the caller sets the clipping.
void DrawPage(HDC dc, const PageDrawing& page, const PageMapping& mapping);

}  // namespace tk::win32
