#include "draw/draw_screen.h"

#include "draw/draw_screen_layout.h"

namespace draw {

DrawScreen::DrawScreen(tk::Ui& ui) : window_(ui, DrawScreenStyle()) {
  tk::BuildControls(window_, DrawScreenLayout());
}

}  // namespace draw
