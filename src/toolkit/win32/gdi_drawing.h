// Small drawing steps that several painters share: a solid fill and the text flags of an
// alignment.
#pragma once

#include <windows.h>

#include "toolkit/basic_controls.h"

namespace tk::win32 {

// Fills the area with one colour through the device context's own brush, so no brush is made.
inline void Fill(HDC dc, const RECT& area, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// The DrawText flag that places a line as the alignment says.
inline UINT HorizontalFlags(Alignment alignment) {
  switch (alignment) {
    case Alignment::Centre:
      return DT_CENTER;
    case Alignment::Right:
      return DT_RIGHT;
    case Alignment::Left:
      break;
  }
  return DT_LEFT;
}

}  // namespace tk::win32
