// The title switch: the two radio buttons of the data window that show or hide both title
// lines of the draw screen at once and store the choice for the next start.
#pragma once

namespace draw {
class DrawScreen;
}

namespace appearance {

void OnShowTitlesClicked(draw::DrawScreen& screen);
void OnHideTitlesClicked(draw::DrawScreen& screen);

}  // namespace appearance
