// Pictures decoded with GDI+ from the bytes of an image file (JPEG, GIF, PNG or BMP) and kept
// as premultiplied bitmaps, with one scaled copy for the size they were last drawn at, so
// that repainting part of a picture costs a copy of that part and nothing more.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/win32/gdi_handles.h"

namespace tk::win32 {

// GDI+ is usable while the session lives.
class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

 private:
  ULONG_PTR token_ = 0;
};

class DecodedPicture {
 public:
  DecodedPicture() = default;
  // Empty when the bytes are no picture that GDI+ can read.
  explicit DecodedPicture(std::string_view bytes);

  bool Empty() const { return !pixels_.Valid(); }
  int Width() const { return pixels_.Width(); }
  int Height() const { return pixels_.Height(); }
  // Draws the picture scaled to `box`, touching only the pixels inside `clip`; an opacity
  // below 255 lets what lies below show through.
  void Draw(HDC dc, const RECT& box, const RECT& clip, BYTE opacity = 255);

 private:
  const DibSurface& ScaledTo(int width, int height);

  DibSurface pixels_;
  DibSurface scaled_;
  bool translucent_ = false;
};

// One picture of a control: decoded on first use, decoded anew after the bytes changed.
class PictureSlot {
 public:
  DecodedPicture& Of(std::string_view bytes);
  void Forget() { decoded_.reset(); }

 private:
  std::optional<DecodedPicture> decoded_;
};

}  // namespace tk::win32
