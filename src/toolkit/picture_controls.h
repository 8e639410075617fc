// Controls that draw themselves inside their parent's surface: transparent labels, shapes,
// pictures, picture buttons and group boxes. Pictures are held as the bytes of an image file
// (JPEG, GIF, PNG or BMP) and decoded by the backend.
#pragma once

#include <array>
#include <string>

#include "toolkit/basic_controls.h"
#include "toolkit/control.h"

namespace tk {

// Draws only its text; what lies below shows through.
class TransparentLabel : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::TransparentLabel; }
  bool Focusable() const override { return false; }
  bool Windowless() const override { return true; }
  Alignment TextAlignment() const { return alignment_; }
  void SetTextAlignment(Alignment alignment);
  bool VerticallyCentred() const { return vcentre_; }
  void SetVerticallyCentred(bool centred);

 private:
  Alignment alignment_ = Alignment::Left;
  bool vcentre_ = false;
};

// A plain rectangle with a fill and a line colour that holds other controls.
class ShapeBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ShapeBox; }
  bool Focusable() const override { return false; }
  bool Windowless() const override { return true; }
  bool Container() const override { return true; }
  Colour LineColour() const { return lineColour_; }
  void SetLineColour(Colour colour);

 private:
  Colour lineColour_ = kNoColour;
};

enum class PictureFit { OwnSize, Stretched };

// A picture at its own size or stretched to the box, over a background colour.
class PictureBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::PictureBox; }
  bool Focusable() const override { return false; }
  bool Windowless() const override { return true; }
  bool Container() const override { return true; }
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string bytes);
  PictureFit Fit() const { return fit_; }
  void SetFit(PictureFit fit);

 private:
  std::string picture_;
  PictureFit fit_ = PictureFit::OwnSize;
};

// Shows a picture given as bytes, scaled to fill the box.
class AnimationBox : public PictureBox {
 public:
  AnimationBox(Window& window, std::string name, Control* parent);
  ControlKind Kind() const override { return ControlKind::AnimationBox; }
  bool Container() const override { return false; }
};

// A button drawn by its pictures: a normal one, one under the pointer and one while pressed.
class PictureButton : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::PictureButton; }
  bool Focusable() const override { return false; }
  bool Windowless() const override { return true; }

  enum State { kNormal = 0, kHighlight = 1, kPressed = 2 };
  // An empty picture falls back to the normal one.
  void SetPictures(std::string normal, std::string highlight, std::string pressed = {});
  const std::string& PictureFor(State state) const;

 private:
  std::array<std::string, 3> pictures_;
};

// A frame around other controls, with an optional caption.
class GroupBox : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::GroupBox; }
  bool Focusable() const override { return false; }
  bool Windowless() const override { return true; }
  bool Container() const override { return true; }
};

}  // namespace tk
