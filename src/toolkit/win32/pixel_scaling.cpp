// A separable resampler: across each row first, then down each column.
#include "toolkit/win32/pixel_scaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tk::win32 {

namespace {

// The source pixels that make one target pixel, and how much each counts.
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Taps> TapsFor(int from, int to) {
  const double scale = static_cast<double>(to) / from;
  const double radius = scale < 1 ? 1 / scale : 1;
  std::vector<Taps> taps(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double centre = (i + 0.5) / scale - 0.5;
    const int first = static_cast<int>(std::ceil(centre - radius));
    const int last = static_cast<int>(std::floor(centre + radius));
    Taps& tap = taps[static_cast<std::size_t>(i)];
    tap.first = first;
    double total = 0;
    for (int j = first; j <= last; ++j) {
      const double weight = std::max(0.0, 1 - std::abs(j - centre) / radius);
      tap.weights.push_back(static_cast<float>(weight));
      total += weight;
    }
    if (total <= 0) {
      tap.first = std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1);
      tap.weights.assign(1, 1.0f);
      continue;
    }
    for (float& weight : tap.weights) weight = static_cast<float>(weight / total);
  }
  return taps;
}

std::uint32_t Blend(const std::uint32_t* line, int count, std::ptrdiff_t step, const Taps& tap) {
  float channels[4] = {0, 0, 0, 0};
  for (std::size_t k = 0; k < tap.weights.size(); ++k) {
    // Pixels beyond the edge repeat the edge pixel.
    const int index = std::clamp(tap.first + static_cast<int>(k), 0, count - 1);
    const std::uint32_t pixel = line[index * step];
    const float weight = tap.weights[k];
    for (int c = 0; c < 4; ++c) {
      channels[c] += weight * static_cast<float>((pixel >> (8 * c)) & 0xFF);
    }
  }
  std::uint32_t blended = 0;
  for (int c = 0; c < 4; ++c) {
    const auto value = static_cast<std::uint32_t>(std::clamp(channels[c] + 0.5f, 0.0f, 255.0f));
    blended |= value << (8 * c);
  }
  return blended;
}

}  // namespace

void ScalePixels(const PixelView& source, std::uint32_t* target, int width, int height) {
  if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0) return;
  const std::vector<Taps> across = TapsFor(source.width, width);
  const std::vector<Taps> down = TapsFor(source.height, height);
  std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * source.height);
  for (int y = 0; y < source.height; ++y) {
    const std::uint32_t* line = source.pixels + static_cast<std::ptrdiff_t>(y) * source.width;
    std::uint32_t* out = rows.data() + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) out[x] = Blend(line, source.width, 1, across[x]);
  }
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      target[static_cast<std::ptrdiff_t>(y) * width + x] =
          Blend(rows.data() + x, source.height, width, down[static_cast<std::size_t>(y)]);
    }
  }
}

}  // namespace tk::win32
