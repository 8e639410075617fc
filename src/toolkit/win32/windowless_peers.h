// Peers of the controls that draw themselves inside their window's surface: transparent
// label, shape box, picture box and animation box, picture button and group box. A change
// repaints only the rectangle the control covered and covers now.
#pragma once

#include <array>

#include "toolkit/picture_controls.h"
#include "toolkit/win32/native_control.h"
#include "toolkit/win32/picture_cache.h"

namespace tk::win32 {

class WindowSurface;

class WindowlessPeer : public NativeControl {
 public:
  WindowlessPeer(WindowSurface& surface, Control& control);
  void Sync(Property changed) override;
  void AncestorChanged() override;
  // Paints the control into the window's buffer: `box` is where it is placed, `dirty` the
  // part of it being repainted (the buffer is clipped to its parents already).
  virtual void Paint(HDC dc, const RECT& box, const RECT& dirty) = 0;

 protected:
  // The kind-specific content changed (pictures, fit).
  virtual void ContentChanged() {}
  WindowSurface& surface_;

 private:
  RECT shown_;
};

class TransparentLabelPeer : public WindowlessPeer {
 public:
  TransparentLabelPeer(WindowSurface& surface, TransparentLabel& label);
  void Paint(HDC dc, const RECT& box, const RECT& dirty) override;

 private:
  TransparentLabel& label_;
};

class ShapeBoxPeer : public WindowlessPeer {
 public:
  ShapeBoxPeer(WindowSurface& surface, ShapeBox& shape);
  void Paint(HDC dc, const RECT& box, const RECT& dirty) override;

 private:
  ShapeBox& shape_;
};

// Also the peer of the animation box, a picture box that always stretches.
class PictureBoxPeer : public WindowlessPeer {
 public:
  PictureBoxPeer(WindowSurface& surface, PictureBox& picture);
  void Paint(HDC dc, const RECT& box, const RECT& dirty) override;

 protected:
  void ContentChanged() override { slot_.Forget(); }

 private:
  PictureBox& picture_;
  PictureSlot slot_;
};

class PictureButtonPeer : public WindowlessPeer {
 public:
  PictureButtonPeer(WindowSurface& surface, PictureButton& button);
  void Paint(HDC dc, const RECT& box, const RECT& dirty) override;
  // Where the pointer is: over the button, and pressing it.
  void SetPointer(bool over, bool pressing);
  PictureButton::State ShownState() const;

 protected:
  void ContentChanged() override;

 private:
  PictureButton& button_;
  std::array<PictureSlot, 3> slots_;
  bool over_ = false;
  bool pressing_ = false;
};

class GroupBoxPeer : public WindowlessPeer {
 public:
  GroupBoxPeer(WindowSurface& surface, GroupBox& group);
  void Paint(HDC dc, const RECT& box, const RECT& dirty) override;

 private:
  GroupBox& group_;
};

}  // namespace tk::win32
