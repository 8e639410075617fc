#include "draw/draw_interval.h"

#include <algorithm>
#include <string>
#include <utility>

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

// The longest pause a Windows timer waits, in milliseconds.
constexpr long long kLongestPause = 2147483647;

// The pause for an interval: half of it, rounded down. An interval whose pause would not fit
// the timer gives the longest pause; on the negative side, where any pause acts as none, the
// interval is held so that its half still fits an int.
int PauseFor(long long interval) {
  const long long held =
      std::clamp<long long>(interval, -2 * kLongestPause - 2, 2 * kLongestPause + 1);
  return static_cast<int>(held >= 0 ? held / 2 : (held - 1) / 2);
}

// The start-up sets the pause and the slider itself, so its write of the box runs no handler:
// the box's handler would store the box's text again.
void ShowInterval(DrawScreen& s, long long interval) {
  tk::EditBox& box = IntervalBox(s);
  const auto handler = std::exchange(box.onContentChanged, nullptr);
  box.SetText(std::to_string(interval));
  box.onContentChanged = handler;
}

// The slider's position for an interval, 8000 − interval held within the slider's range. A
// program write of the position raises no change event, so nothing echoes into the box.
void PlaceSlider(DrawScreen& s, long long interval) {
  tk::Slider& slider = IntervalSlider(s);
  const long long held =
      std::clamp<long long>(interval, 8000 - slider.Maximum(), 8000 - slider.Minimum());
  slider.SetPosition(static_cast<int>(8000 - held));
}

}  // namespace

void ApplyDrawIntervalFromSettings(DrawScreen& s) {
  const appearance::SettingsFile& settings = s.State().settings;
  if (!settings.SettingsFileExists()) return;
  const long long t =
      platform::ToInteger(settings.ReadSetting(kDrawIntervalSection, kDrawIntervalKey));
  if (t >= 1000 && t <= 8000) {
    s.Draw().drawPause = PauseFor(t);
    ShowInterval(s, t);
    PlaceSlider(s, t);
  } else {
    s.Draw().drawPause = 500;
    settings.WriteSetting(kDrawIntervalSection, kDrawIntervalKey, "1000");
    ShowInterval(s, 1000);
    PlaceSlider(s, 1000);
  }
}

void OnIntervalEdited(DrawScreen& s) {
  const std::string text = IntervalBox(s).Text();
  const long long v = platform::ToInteger(text);
  PlaceSlider(s, v);
  s.State().settings.WriteSetting(kDrawIntervalSection, kDrawIntervalKey, text);
  s.Draw().drawPause = PauseFor(v);
}

void OnIntervalSliderMoved(DrawScreen& s) {
  IntervalBox(s).SetText(std::to_string(8000 - IntervalSlider(s).Position()));
  s.State().settings.WriteSetting(kDrawIntervalSection, kDrawIntervalKey, IntervalBox(s).Text());
  s.Draw().drawPause = PauseFor(platform::ToInteger(IntervalBox(s).Text()));
}

}  // namespace draw
