// The font settings window "字体设置": faces, weights, colours and sizes of the draw screen's
// large labels and the text colours of its statistics, each change applied and stored at once.
#pragma once

#include <string>
#include <string_view>

#include "appearance/font_settings_layout.h"
#include "appearance/look_at_start.h"
#include "toolkit/window.h"

namespace draw {
class DrawScreen;
}

namespace appearance {

class SettingsFile;

class FontSettingsWindow {
 public:
  explicit FontSettingsWindow(draw::DrawScreen& screen);

  // Shows the window modally over the draw screen and returns once it has closed.
  void ShowModal();

  tk::Window& GetWindow() { return window_; }

 private:
  void OnFontSettingsWindowCreated();
  void BindFontGroup(const FontGroup& group);
  void BindColourSetting(const ColourSetting& setting);

  FontSpec ChosenFont(const FontGroup& group);
  void ShowLook(const FontGroup& group, const FontSpec& fontSpec);
  void ApplyLook(const FontGroup& group);
  void SetSizeBoxQuietly(const FontGroup& group, const std::string& text);
  void LoadLookControls(const FontGroup& group);
  void OnSizeEdited(const FontGroup& group);
  void OnSliderMoved(const FontGroup& group);
  void OnDefaultsClicked(const FontGroup& group);

  void ApplyColour(const ColourSetting& setting);
  void LoadColourControl(const ColourSetting& setting);
  void OnColourDefaultsClicked(const ColourSetting& setting);

  const SettingsFile& Settings() const;

  draw::DrawScreen& screen_;
  tk::Window window_;
};

// F3 on the draw screen: the window opens, and the call returns when the operator closed it.
void OpenFontSettingsWindow(draw::DrawScreen& screen);

}  // namespace appearance
