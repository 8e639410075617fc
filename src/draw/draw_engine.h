// The draw engine: the start/stop press with its input checks, the marquee of lucky numbers
// of everybody not yet won, the stop lock, runs of several winners with a pause between
// automatic draws, and the recording of each winner.
#pragma once

namespace draw {

class DrawScreen;

void OnStartStopClicked(DrawScreen& screen);
void ToggleDraw(DrawScreen& screen);
void BuildEligibleList(DrawScreen& screen);
void OnRandomPickTick(DrawScreen& screen);
void OnStopLockTick(DrawScreen& screen);
void OnBatchTick(DrawScreen& screen);
void OnDrawCountEdited(DrawScreen& screen);

// Gives the start/stop button the start pair or the stop pair of pictures.
void ShowStartPictures(DrawScreen& screen);
void ShowStopPictures(DrawScreen& screen);

}  // namespace draw
