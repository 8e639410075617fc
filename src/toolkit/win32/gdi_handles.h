// Owning wrappers of GDI handles and selections, so that every bitmap, device context,
// region and selected object is released on every path.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <type_traits>

namespace tk::win32 {

struct DeleteGdiObject {
  void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
struct DeleteMemoryDc {
  void operator()(HDC dc) const { DeleteDC(dc); }
};

using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteGdiObject>;
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, DeleteGdiObject>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, DeleteGdiObject>;
using UniqueRegion = std::unique_ptr<std::remove_pointer_t<HRGN>, DeleteGdiObject>;
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteMemoryDc>;

// An object selected into a device context until the end of the scope.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selection() { SelectObject(dc_, previous_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The state of a device context (clipping, colours, modes) restored at the end of the scope.
class SavedDcState {
 public:
  explicit SavedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDcState() { RestoreDC(dc_, saved_); }
  SavedDcState(const SavedDcState&) = delete;
  SavedDcState& operator=(const SavedDcState&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// A 32-bit top-down device-independent bitmap with its pixels in memory (premultiplied
// BGRA), selected into a memory device context of its own. The context goes first, then the
// bitmap: a memory context may be deleted with its bitmap still selected.
class DibSurface {
 public:
  DibSurface() = default;
  // An invalid surface when the size is empty or the memory cannot be had.
  DibSurface(int width, int height);
  bool Valid() const { return dc_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  HDC Dc() const { return dc_.get(); }
  std::uint32_t* Pixels() const { return pixels_; }
  int Stride() const { return width_ * 4; }

 private:
  UniqueBitmap bitmap_;
  UniqueMemoryDc dc_;
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tk::win32
