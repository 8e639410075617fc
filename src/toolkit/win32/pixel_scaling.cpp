// A separable resampler in fixed point: across each row first, then down the rows, a whole
// row at a time so that the memory is read in order.
#include "toolkit/win32/pixel_scaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tk::win32 {

namespace {

constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

// For each target pixel, the source pixels it is made of (edge pixels repeat beyond the
// edges) and their weights, which add up to kWeightOne.
struct Taps {
  std::vector<int> first;  // index into `sources` and `weights` of each target pixel's taps
  std::vector<int> sources;
  std::vector<int> weights;
};

Taps TapsFor(int from, int to) {
  const double scale = static_cast<double>(to) / from;
  const double radius = scale < 1 ? 1 / scale : 1;
  Taps taps;
  taps.first.reserve(static_cast<std::size_t>(to) + 1);
  std::vector<double> raw;
  for (int i = 0; i < to; ++i) {
    taps.first.push_back(static_cast<int>(taps.sources.size()));
    const double centre = (i + 0.5) / scale - 0.5;
    const int low = static_cast<int>(std::ceil(centre - radius));
    const int high = static_cast<int>(std::floor(centre + radius));
    raw.clear();
    double total = 0;
    for (int j = low; j <= high; ++j) {
      raw.push_back(std::max(0.0, 1 - std::abs(j - centre) / radius));
      total += raw.back();
    }
    if (total <= 0) {
      taps.sources.push_back(std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1));
      taps.weights.push_back(kWeightOne);
      continue;
    }
    int given = 0;
    for (int j = low; j <= high; ++j) {
      const int weight =
          static_cast<int>(raw[static_cast<std::size_t>(j - low)] / total * kWeightOne);
      taps.sources.push_back(std::clamp(j, 0, from - 1));
      taps.weights.push_back(weight);
      given += weight;
    }
    // What rounding left over goes to the middle tap, so that flat colours stay exact.
    taps.weights[taps.first.back() + (high - low) / 2] += kWeightOne - given;
  }
  taps.first.push_back(static_cast<int>(taps.sources.size()));
  return taps;
}

std::uint32_t Pack(const int* channels) {
  std::uint32_t pixel = 0;
  for (int c = 0; c < 4; ++c) {
    const int value = std::clamp((channels[c] + kWeightOne / 2) >> kWeightBits, 0, 255);
    pixel |= static_cast<std::uint32_t>(value) << (8 * c);
  }
  return pixel;
}

void Accumulate(int* channels, std::uint32_t pixel, int weight) {
  for (int c = 0; c < 4; ++c) channels[c] += weight * static_cast<int>((pixel >> (8 * c)) & 0xFF);
}

}  // namespace

void ScalePixels(const PixelView& source, std::uint32_t* target, int width, int height) {
  if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return;
  const Taps across = TapsFor(source.width, width);
  const Taps down = TapsFor(source.height, height);

  std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * source.height);
  for (int y = 0; y < source.height; ++y) {
    const std::uint32_t* line = source.pixels + static_cast<std::ptrdiff_t>(y) * source.width;
    std::uint32_t* out = rows.data() + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      int channels[4] = {0, 0, 0, 0};
      for (int k = across.first[x]; k < across.first[x + 1]; ++k) {
        Accumulate(channels, line[across.sources[k]], across.weights[k]);
      }
      out[x] = Pack(channels);
    }
  }

  std::vector<int> sums(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int k = down.first[y]; k < down.first[y + 1]; ++k) {
      const std::uint32_t* line =
          rows.data() + static_cast<std::ptrdiff_t>(down.sources[k]) * width;
      const int weight = down.weights[k];
      for (int x = 0; x < width; ++x)
        Accumulate(&sums[static_cast<std::size_t>(x) * 4], line[x], weight);
    }
    std::uint32_t* out = target + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) out[x] = Pack(&sums[static_cast<std::size_t>(x) * 4]);
  }
}

}  // namespace tk::win32
