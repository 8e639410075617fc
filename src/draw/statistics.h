// The statistics panel: four counts from the database and the share of winners, and the
// upper limit of the number of winners.
#pragma once

#include <string>

namespace draw {

class DrawScreen;

void RefreshStatistics(DrawScreen& screen);

// won / total × 100 rounded to one decimal, a half up, as its shortest text ("33.3", "50").
std::string PercentText(int won, int total);

}  // namespace draw
