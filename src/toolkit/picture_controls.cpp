/*
 * Setters store what the backend draws and notify the property that changed; most return early on
 * an equal value, so repeated calls cause no notification.
 */
#include "toolkit/picture_controls.h"

namespace tk {

void TransparentLabel::SetTextAlignment(Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  Notify(Property::Text);
}

void TransparentLabel::SetVerticallyCentred(bool centred) {
  if (vcentre_ == centred) return;
  vcentre_ = centred;
  Notify(Property::Text);
}

void ShapeBox::SetLineColour(Colour colour) {
  if (lineColour_ == colour) return;
  lineColour_ = colour;
  Notify(Property::Colours);
}

void PictureBox::SetPicture(std::string bytes) {
  if (picture_ == bytes) return;
  picture_ = std::move(bytes);
  Notify(Property::Content);
}

void PictureBox::SetFit(PictureFit fit) {
  if (fit_ == fit) return;
  fit_ = fit;
  Notify(Property::Content);
}

AnimationBox::AnimationBox(Window& window, std::string name, Control* parent)
    : PictureBox(window, std::move(name), parent) {
  // Replaces the OwnSize default inherited from PictureBox.
  SetFit(PictureFit::Stretched);
}

void PictureButton::SetPictures(std::string normal, std::string highlight, std::string pressed) {
  pictures_ = {std::move(normal), std::move(highlight), std::move(pressed)};
  Notify(Property::Content);
}

// Falls back in steps: a missing pressed picture uses the highlight, then the normal one. With
// only a normal picture, all three states return it; with none, the result is empty.
const std::string& PictureButton::PictureFor(State state) const {
  const std::string& picture = pictures_[state];
  if (!picture.empty()) return picture;
  if (state == kPressed && !pictures_[kHighlight].empty()) return pictures_[kHighlight];
  return pictures_[kNormal];
}

}  // namespace tk
