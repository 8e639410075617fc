// Decoding pictures from memory with GDI+ and scaling them once per size.
#include "toolkit/win32/picture_cache.h"

#include <objbase.h>
#include <objidl.h>
// GDI+ needs the COM declarations above.
#include <gdiplus.h>

#include <climits>
#include <cstring>
#include <memory>

#include "toolkit/win32/control_geometry.h"
#include "toolkit/win32/pixel_scaling.h"

namespace tk::win32 {

namespace {

namespace gp = Gdiplus::DllExports;

// Decodes image bytes once into a premultiplied bitmap and draws it from there at the size asked
// for. The bytes go through a memory stream into a GDI+ bitmap, whose pixels are copied into a
// surface of our own, so stream and GDI+ image are gone when the constructor ends. Draw takes its
// source from ScaledTo, which keeps the last scaled copy, and PictureSlot keeps the decoded
// picture between draws. A GdiplusSession must be alive while a picture is decoded.
struct ReleaseStream {
  void operator()(IStream* stream) const { stream->Release(); }
};
struct DisposeImage {
  void operator()(Gdiplus::GpImage* image) const { gp::GdipDisposeImage(image); }
};
using UniqueImage = std::unique_ptr<Gdiplus::GpImage, DisposeImage>;

// A stream over a copy of the bytes, in memory that the stream owns and frees. (The shell's
// memory stream is exported by name only since Windows Vista.)
IStream* MemoryStream(std::string_view bytes) {
  // CreateStreamOnHGlobal requires movable memory, which has to be locked to get an address for
  // the copy.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory) return nullptr;
  void* at = GlobalLock(memory);
  if (!at) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(at, bytes.data(), bytes.size());
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  // TRUE hands the memory to the stream, which frees it on its last release. On failure no stream
  // took it, so it is freed here.
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    GlobalFree(memory);
    return nullptr;
  }
  return stream;
}

// Looks for an alpha below 255 in the top byte: 0x80102030 gives 0x80 and ends the search.
bool AnyTranslucent(const DibSurface& surface) {
  const std::uint32_t* pixel = surface.Pixels();
  const std::uint32_t* end = pixel + static_cast<std::size_t>(surface.Width()) * surface.Height();
  for (; pixel != end; ++pixel) {
    if ((*pixel >> 24) != 0xFF) return true;
  }
  return false;
}

}  // namespace

GdiplusSession::GdiplusSession() {
  Gdiplus::GdiplusStartupInput input;
  // A zero token marks a failed start, and the destructor then skips the shutdown.
  if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
  if (token_) Gdiplus::GdiplusShutdown(token_);
}

DecodedPicture::DecodedPicture(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > UINT_MAX) return;
  // Declared before the image so that it is released after it; GDI+ may read from the stream as
  // long as the image lives.
  std::unique_ptr<IStream, ReleaseStream> stream(MemoryStream(bytes));
  if (!stream) return;
  Gdiplus::GpBitmap* decoded = nullptr;
  if (gp::GdipCreateBitmapFromStream(stream.get(), &decoded) != Gdiplus::Ok || !decoded) return;
  UniqueImage image(decoded);
  UINT width = 0;
  UINT height = 0;
  gp::GdipGetImageWidth(image.get(), &width);
  gp::GdipGetImageHeight(image.get(), &height);
  if (width > INT_MAX || height > INT_MAX) return;
  DibSurface pixels(static_cast<int>(width), static_cast<int>(height));
  if (!pixels.Valid()) return;
  Gdiplus::BitmapData data{};
  Gdiplus::GpRect all(0, 0, pixels.Width(), pixels.Height());
  // GDI+ converts whatever format the file had to premultiplied 32-bit pixels, the form AlphaBlend
  // expects.
  if (gp::GdipBitmapLockBits(decoded, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB,
                             &data) != Gdiplus::Ok) {
    return;
  }
  const auto* row = static_cast<const BYTE*>(data.Scan0);
  // GDI+ chooses its own stride, so the rows are copied one by one.
  for (int y = 0; y < pixels.Height(); ++y, row += data.Stride) {
    std::memcpy(pixels.Pixels() + static_cast<std::size_t>(y) * pixels.Width(), row,
                static_cast<std::size_t>(pixels.Stride()));
  }
  gp::GdipBitmapUnlockBits(decoded, &data);
  translucent_ = AnyTranslucent(pixels);
  // Assigned last, so each earlier return leaves the picture empty.
  pixels_ = std::move(pixels);
}

// Returns the original at its own size, else the cached copy. The reference holds until a call
// with another size replaces that copy; if the surface could not be made it is invalid, which Draw
// checks.
const DibSurface& DecodedPicture::ScaledTo(int width, int height) {
  if (width == pixels_.Width() && height == pixels_.Height()) return pixels_;
  if (scaled_.Valid() && scaled_.Width() == width && scaled_.Height() == height) return scaled_;
  scaled_ = DibSurface(width, height);
  if (scaled_.Valid()) {
    ScalePixels({pixels_.Pixels(), pixels_.Width(), pixels_.Height()}, scaled_.Pixels(), width,
                height);
  }
  return scaled_;
}

void DecodedPicture::Draw(HDC dc, const RECT& box, const RECT& clip, BYTE opacity) {
  if (Empty()) return;
  const DibSurface& source = ScaledTo(box.right - box.left, box.bottom - box.top);
  const RECT part = Intersection(box, clip);
  if (!source.Valid() || IsEmpty(part)) return;
  const int width = part.right - part.left;
  const int height = part.bottom - part.top;
  // Where the visible part starts in the scaled picture: a box from x = 10 clipped from x = 40
  // reads from column 30.
  const int fromX = part.left - box.left;
  const int fromY = part.top - box.top;
  GdiFlush();
  // Blending is needed for translucent pixels or a faded picture; otherwise a plain copy gives the
  // same result.
  if (translucent_ || opacity != 255) {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity,
                              static_cast<BYTE>(translucent_ ? AC_SRC_ALPHA : 0)};
    AlphaBlend(dc, part.left, part.top, width, height, source.Dc(), fromX, fromY, width, height,
               blend);
  } else {
    BitBlt(dc, part.left, part.top, width, height, source.Dc(), fromX, fromY, SRCCOPY);
  }
}

DecodedPicture& PictureSlot::Of(std::string_view bytes) {
  // While a picture is held the bytes are not looked at, so the owner must call Forget when they
  // change. A failed decode is held too, as an empty picture, and not tried again.
  if (!decoded_) decoded_.emplace(bytes);
  return *decoded_;
}

}  // namespace tk::win32
