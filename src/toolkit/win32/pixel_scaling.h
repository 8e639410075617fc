// Resampling of premultiplied 32-bit pixels to another size with a tent filter that widens
// when the picture shrinks, so a stretched picture looks smooth both ways.
#pragma once

#include <cstdint>

namespace tk::win32 {

struct PixelView {
  const std::uint32_t* pixels;
  int width;
  int height;
};

// Writes `source` scaled to width × height into `target` (rows of `width` pixels).
void ScalePixels(const PixelView& source, std::uint32_t* target, int width, int height);

}  // namespace tk::win32
