/*
 * Keeps the draw interval the same in the edit box, the slider, the settings file and the pause
 * between automatic draws. Box and file hold the interval in milliseconds, the slider holds 8000
 * minus it, and the pause is half of it. An edit in the box is carried to the slider and a slider
 * move to the box; both handlers then save the value and renew the pause.
 */
#include "draw/draw_interval.h"

#include <algorithm>

#include "appearance/settings_file.h"
#include "appearance/settings_keys.h"
#include "draw/draw_screen.h"
#include "frame/program_state.h"
#include "platform/text.h"
#include "toolkit/choice_controls.h"

namespace draw {

namespace {

using appearance::settings::kDrawIntervalKey;
using appearance::settings::kDrawIntervalSection;

tk::Slider& IntervalSlider(DrawScreen& s) {
  return s.Get<tk::Slider>("滑块条_连续抽奖时间间隔设置");
}
tk::EditBox& IntervalBox(DrawScreen& s) {
  return s.Get<tk::EditBox>("编辑框_连续抽奖时间间隔设置");
}

// Rounds toward minus infinity, where plain division rounds toward zero: 2501 gives 1250 and -3
// gives -2.
int HalfRoundedDown(long long value) {
  return static_cast<int>(value >= 0 ? value / 2 : (value - 1) / 2);
}

// A program write of the position raises no change event, so nothing echoes into the box.
void PlaceSlider(DrawScreen& s, long long position) {
  tk::Slider& slider = IntervalSlider(s);
  slider.SetPosition(
      static_cast<int>(std::clamp<long long>(position, slider.Minimum(), slider.Maximum())));
}

}  // namespace

void ApplyDrawIntervalFromSettings(DrawScreen& s) {
  const appearance::SettingsFile& settings = s.State().settings;
  // Without a settings file the pause keeps its current value and neither control is touched.
  if (!settings.SettingsFileExists()) return;
  const long long t =
      platform::ToInteger(settings.ReadSetting(kDrawIntervalSection, kDrawIntervalKey));
  if (t >= 1000 && t <= 8000) {
    s.Draw().drawPause = HalfRoundedDown(t);
    IntervalBox(s).SetText(std::to_string(t));
    // The slider runs against the interval: 3000 puts it at 5000, with a pause of 1500.
    PlaceSlider(s, 8000 - t);
  } else {
    s.Draw().drawPause = 500;
    settings.WriteSetting(kDrawIntervalSection, kDrawIntervalKey, "1000");
    IntervalBox(s).SetText("1000");
    PlaceSlider(s, 7000);
  }
}

void OnIntervalEdited(DrawScreen& s) {
  const std::string text = IntervalBox(s).Text();
  const long long v = platform::ToInteger(text);
  PlaceSlider(s, 8000 - v);
  s.State().settings.WriteSetting(kDrawIntervalSection, kDrawIntervalKey, text);
  s.Draw().drawPause = HalfRoundedDown(v);
}

void OnIntervalSliderMoved(DrawScreen& s) {
  IntervalBox(s).SetText(std::to_string(8000 - IntervalSlider(s).Position()));
  s.State().settings.WriteSetting(kDrawIntervalSection, kDrawIntervalKey, IntervalBox(s).Text());
  s.Draw().drawPause = HalfRoundedDown(platform::ToInteger(IntervalBox(s).Text()));
}

}  // namespace draw
