// The draw screen: the program's start window and main window, with the controls that every
// part of the draw refers to by name, and the state of the screen that outlives a handler.
#pragma once

#include <string_view>

#include "draw/draw_state.h"
#include "draw/screen_layout.h"
#include "draw/shortcut_keys.h"
#include "toolkit/data_grid.h"
#include "toolkit/picture_controls.h"
#include "toolkit/window.h"

namespace frame {
struct ProgramState;
}

namespace draw {

class DrawScreen {
 public:
  explicit DrawScreen(frame::ProgramState& state);

  frame::ProgramState& State() { return state_; }
  DrawState& Draw() { return draw_; }

  tk::Window& GetWindow() { return window_; }
  tk::Control& Control(std::string_view name) { return *window_.Find(name); }
  template <class C>
  C& Get(std::string_view name) {
    return window_.Get<C>(name);
  }
  tk::TransparentLabel& Title1() { return Get<tk::TransparentLabel>("透明标签_标题1"); }
  tk::TransparentLabel& Title2() { return Get<tk::TransparentLabel>("透明标签_标题2"); }
  tk::DataGrid& RoundGrid() { return Get<tk::DataGrid>("高级表格_中奖人员临时表"); }
  tk::DataGrid& WinnersGrid() { return Get<tk::DataGrid>("高级表格_所有中奖人员信息表格"); }

  SavedSizes& Saved() { return saved_; }
  ShortcutState& Keys() { return keys_; }
  tk::Colour RoundGridSchemeColour() const { return roundGridSchemeColour_; }
  void SetRoundGridSchemeColour(tk::Colour colour) { roundGridSchemeColour_ = colour; }

 private:
  frame::ProgramState& state_;
  tk::Window window_;
  DrawState draw_;
  SavedSizes saved_;
  ShortcutState keys_;
  tk::Colour roundGridSchemeColour_ = 0;
};

}  // namespace draw
