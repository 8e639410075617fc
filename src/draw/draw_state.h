// The state of the draw that outlives one handler: the run's flags and counters and the pause
// between automatic draws.
#pragma once

namespace draw {

struct DrawState {
  int drawInProgress = 0;         // 1 from the start of a run until it ends
  int marqueeRunning = 0;         // 1 between a start and its stop
  int batchContinues = 0;         // 1 once the first winner of a run is recorded
  int stopLockTicks = 0;          // stop-lock ticks still to come before a stop is accepted
  int batchWinnerCount = 0;       // winners recorded in the current run
  int drawPause = 500;            // milliseconds before each automatic draw of a run
  bool pickedSinceStart = false;  // a number of the current start has been shown
};

}  // namespace draw
