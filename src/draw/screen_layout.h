// The proportional layout of the draw screen: titles, the name line and the marquee, the
// seven panels, the sizes saved for the enlargement key, the round list's colour scheme and
// the stacking of the large labels over the background picture.
#pragma once

#include "toolkit/types.h"

namespace draw {

class DrawScreen;

// The sizes after the last layout, read by the key that enlarges the round list.
struct SavedSizes {
  int winnersPanelWidth = 0;
  int winnersGridWidth = 0;
  int roundPanelHeight = 0;
  int roundGridHeight = 0;
};

struct RoundGridScheme {
  tk::Colour gridLines, cellBack, cellText, headerText, headerBack, selectionBack, selectionText,
      headerCells;
};

void OnDrawScreenResized(DrawScreen& screen);
void LayoutCentreLabels(DrawScreen& screen);
void LayoutTitles(DrawScreen& screen);
void LayoutPanels(DrawScreen& screen);
void ApplyRoundGridColours(DrawScreen& screen, const RoundGridScheme& scheme);
void RaiseOverlayLabels(DrawScreen& screen);
void OnBackgroundPictureMouseUp(DrawScreen& screen);

}  // namespace draw
