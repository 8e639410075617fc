// The data window "各项基础数据预设及管理": six pages behind one tab control, made afresh at
// every opening and gone when it closes; the states of its pages outlive it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "manage/page_states.h"
#include "manage/preset_page.h"
#include "toolkit/window.h"

namespace draw {
class DrawScreen;
}
namespace frame {
struct ProgramState;
}

namespace manage {

class DataWindow {
 public:
  explicit DataWindow(draw::DrawScreen& screen);

  // Shows the window modally over the draw screen and returns once it has closed.
  void ShowModal();

  tk::Window& GetWindow() { return window_; }
  draw::DrawScreen& Screen() { return screen_; }
  frame::ProgramState& State();
  DataPageStates& Pages();
  tk::Control& Control(std::string_view name) { return *window_.Find(name); }
  template <class C>
  C& Get(std::string_view name) {
    return window_.Get<C>(name);
  }
  // The preset pages 1 to 4, in the order of their tabs.
  PresetPage& Preset(int index) { return *presets_[static_cast<std::size_t>(index)]; }

 private:
  void OnDataWindowCreated();
  void OnDataWindowDestroying();

  draw::DrawScreen& screen_;
  tk::Window window_;
  std::vector<std::unique_ptr<PresetPage>> presets_;
};

// F2 on the draw screen: the window opens, and the call returns when the operator closed it.
void OpenDataWindow(draw::DrawScreen& screen);

}  // namespace manage
