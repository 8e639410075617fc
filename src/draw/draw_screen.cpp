#include "draw/draw_screen.h"

#include "draw/draw_screen_layout.h"
#include "frame/program_state.h"

namespace draw {

DrawScreen::DrawScreen(frame::ProgramState& state)
    : state_(state), window_(state.ui, DrawScreenStyle()) {
  tk::BuildControls(window_, DrawScreenLayout());
  window_.onResized = [this] { OnDrawScreenResized(*this); };
  Control("动画框_底图").onMouseUp = [this](const tk::MouseEvent&) {
    OnBackgroundPictureMouseUp(*this);
  };
}

}  // namespace draw
