// The draw interval: the slider and the box that show it, the pause between automatic draws
// (half the interval) and the interval kept in the settings file.
#pragma once

namespace draw {

class DrawScreen;

void ApplyDrawIntervalFromSettings(DrawScreen& screen);
void OnIntervalEdited(DrawScreen& screen);
void OnIntervalSliderMoved(DrawScreen& screen);

}  // namespace draw
