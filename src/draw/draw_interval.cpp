#include "draw/draw_interval.h"

#include <algorithm>
#include <string>
#include <utility>

#include "appearance/settings_file.h"
#include "appearance/settings_keys.h"
#include "draw/draw_screen.h"
#include "draw/number_above.h"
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

// The longest interval the slider offers, at its top end.
constexpr long long kLongestInterval = 8000;

// The pause for an interval: half of it, rounded down, with the interval held to the longest
// one the slider offers, so that no typed number can give a pause beyond that one's.
int PauseFor(long long interval) {
  const long long held = std::min(interval, kLongestInterval);
  return static_cast<int>(held >= 0 ? held / 2 : (held - 1) / 2);
}

// The number in the box, however many digits were typed: one too long to be read is longer
// than the longest interval.
long long TypedInterval(const std::string& text) {
  return NumberAbove(text, kLongestInterval) ? kLongestInterval : platform::ToInteger(text);
}

// The start-up sets the pause and the slider itself, so its write of the box runs no handler:
// the box's handler would store the box's text again.
void ShowInterval(DrawScreen& s, long long interval) {
  tk::EditBox& box = IntervalBox(s);
  const auto handler = std::exchange(box.onContentChanged, nullptr);
  box.SetText(std::to_string(interval));
  box.onContentChanged = handler;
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
  if (!settings.SettingsFileExists()) return;
  const long long t =
      platform::ToInteger(settings.ReadSetting(kDrawIntervalSection, kDrawIntervalKey));
  if (t >= 1000 && t <= 8000) {
    s.Draw().drawPause = PauseFor(t);
    ShowInterval(s, t);
    PlaceSlider(s, 8000 - t);
  } else {
    s.Draw().drawPause = 500;
    settings.WriteSetting(kDrawIntervalSection, kDrawIntervalKey, "1000");
    ShowInterval(s, 1000);
    PlaceSlider(s, 7000);
  }
}

void OnIntervalEdited(DrawScreen& s) {
  const std::string text = IntervalBox(s).Text();
  const long long v = TypedInterval(text);
  PlaceSlider(s, 8000 - v);
  s.State().settings.WriteSetting(kDrawIntervalSection, kDrawIntervalKey, text);
  s.Draw().drawPause = PauseFor(v);
}

void OnIntervalSliderMoved(DrawScreen& s) {
  IntervalBox(s).SetText(std::to_string(8000 - IntervalSlider(s).Position()));
  s.State().settings.WriteSetting(kDrawIntervalSection, kDrawIntervalKey, IntervalBox(s).Text());
  s.Draw().drawPause = PauseFor(platform::ToInteger(IntervalBox(s).Text()));
}

}  // namespace draw
