// The machine's random picks are uniform over the whole range, its ends included.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/system.h"

namespace {

TEST(MachineRandom, PicksAreUniformOverListsOfSeveralSizes) {
  platform::MachineSystem system;
  system.SeedRandom(20261231);
  for (int size : {1, 2, 3, 7, 50, 997}) {
    const int draws = size * 2000;
    std::vector<int> counts(static_cast<std::size_t>(size) + 1, 0);
    for (int i = 0; i < draws; ++i) {
      const int pick = system.RandomInRange(1, size);
      ASSERT_GE(pick, 1);
      ASSERT_LE(pick, size);
      ++counts[static_cast<std::size_t>(pick)];
    }
    if (size == 1) continue;
    const double expected = static_cast<double>(draws) / size;
    double chiSquare = 0;
    for (int k = 1; k <= size; ++k) {
      const double d = counts[static_cast<std::size_t>(k)] - expected;
      chiSquare += d * d / expected;
    }
    // Degrees of freedom size - 1: a bound far in the tail (mean + 6 standard deviations).
    const double dof = size - 1;
    EXPECT_LT(chiSquare, dof + 6 * std::sqrt(2 * dof) + 10) << "size " << size;
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[static_cast<std::size_t>(size)], 0);
  }
}

}  // namespace
