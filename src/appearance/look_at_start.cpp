#include "appearance/look_at_start.h"

#include <algorithm>
#include <climits>
#include <span>

#include "appearance/look_targets.h"
#include "appearance/settings_file.h"
#include "appearance/settings_keys.h"
#include "draw/draw_screen.h"
#include "platform/files.h"
#include "platform/resources.h"

namespace appearance {

namespace {

using namespace settings;

void ApplyFontLook(draw::DrawScreen& screen, const SettingsFile& settings, std::string_view section,
                   std::span<const char* const> labels) {
  FontSpec fontSpec;
  if (!settings.SettingsFileExists()) return;
  fontSpec.face = settings.ReadSetting(section, kFontFaceKey);
  fontSpec.size = SettingNumber(settings.ReadSetting(section, kFontSizeKey));
  fontSpec.bold = SettingBoolean(settings.ReadSetting(section, kBoldKey));
  const tk::Font font = ToToolkitFont(fontSpec);
  for (const char* label : labels) screen.Control(label).SetFont(font);
  const tk::Colour colour = SettingColour(settings.ReadSetting(section, kTextColourKey));
  for (const char* label : labels) screen.Control(label).SetTextColour(colour);
}

tk::Colour ReadColour(const SettingsFile& settings, std::string_view key) {
  return SettingColour(settings.ReadSetting(kColourSection, key));
}

void ApplyTextColour(draw::DrawScreen& screen, const SettingsFile& settings, std::string_view key,
                     std::span<const char* const> labels) {
  if (!settings.SettingsFileExists()) return;
  const tk::Colour colour = ReadColour(settings, key);
  for (const char* label : labels) screen.Control(label).SetTextColour(colour);
}

}  // namespace

tk::Font ToToolkitFont(const FontSpec& fontSpec) {
  tk::Font font;
  font.face = fontSpec.face;
  // Any stored size fits: the product is taken wide and the height held to the range of int.
  font.height = static_cast<int>(
      std::clamp<long long>(static_cast<long long>(fontSpec.size) * 96 / 72, INT_MIN, INT_MAX));
  font.bold = fontSpec.bold;
  font.italic = fontSpec.italic;
  font.underline = fontSpec.underline;
  font.strikeout = fontSpec.strikeout;
  return font;
}

void ApplyTitleLookFromSettings(draw::DrawScreen& screen, const SettingsFile& settings) {
  ApplyFontLook(screen, settings, kTitleSection, kTitleLabels);
}

void ApplyNameLabelLookFromSettings(draw::DrawScreen& screen, const SettingsFile& settings) {
  static constexpr std::array<const char*, 1> labels = {"透明标签_部门姓名"};
  ApplyFontLook(screen, settings, kNameLabelSection, labels);
}

void ApplyMarqueeLookFromSettings(draw::DrawScreen& screen, const SettingsFile& settings) {
  static constexpr std::array<const char*, 1> labels = {"透明标签_跑马标签"};
  ApplyFontLook(screen, settings, kMarqueeSection, labels);
}

void ApplyStatisticsColourFromSettings(draw::DrawScreen& screen, const SettingsFile& settings) {
  ApplyTextColour(screen, settings, kStatisticsTextColourKey, kStatisticsLabels);
}

void ApplyCumulativeColourFromSettings(draw::DrawScreen& screen, const SettingsFile& settings) {
  ApplyTextColour(screen, settings, kCumulativeTextColourKey, kCumulativeLabels);
}

void ApplyCumulativePanelColourFromSettings(draw::DrawScreen& screen,
                                            const SettingsFile& settings) {
  if (!settings.SettingsFileExists()) return;
  const tk::Colour colour = ReadColour(settings, kCumulativePanelColourKey);
  auto& panel = screen.Get<tk::ShapeBox>(kCumulativePanel);
  panel.SetBackColour(colour);
  panel.SetLineColour(colour);
}

void ApplyBackgroundPictureFromSettings(draw::DrawScreen& screen, const SettingsFile& settings) {
  const std::string path = settings.ReadSetting(kBackgroundSection, kBackgroundPathKey);
  std::optional<std::string> bytes;
  if (!path.empty() && platform::IsRegularFile(path)) bytes = platform::ReadWholeFile(path);
  screen.Get<tk::AnimationBox>(kBackground)
      .SetPicture(bytes ? std::move(*bytes) : DefaultBackgroundPicture());
}

std::string DefaultBackgroundPicture() {
  return platform::LoadResourceBytes("pictures/background.jpg");
}

}  // namespace appearance
