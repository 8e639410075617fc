// Runs of neighbouring pixel columns: how the tests that look at drawn text tell glyphs apart.
#pragma once

#include <utility>
#include <vector>

namespace e2e {

// The runs of columns from `first` to `last`, each as [first, last], for which `inked(x)` holds.
template <class Inked>
std::vector<std::pair<int, int>> ColumnRuns(int first, int last, Inked inked) {
  std::vector<std::pair<int, int>> runs;
  for (int x = first; x <= last; ++x) {
    if (!inked(x)) continue;
    if (!runs.empty() && runs.back().second == x - 1) {
      runs.back().second = x;
    } else {
      runs.emplace_back(x, x);
    }
  }
  return runs;
}

}  // namespace e2e
