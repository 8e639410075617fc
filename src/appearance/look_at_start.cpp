/*
 * Takes the look stored in the settings file over to the draw screen's controls and converts
 * between fonts in points and toolkit fonts in pixels. The public functions for labels pick a
 * section or key and a set of labels and hand them to one of two helpers, one for fonts with their
 * colour and one for a colour alone; the panel and the background picture are set directly.
 * Nothing here writes to the settings file, and no state is kept between calls.
 */
#include "appearance/look_at_start.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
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

// An item that the file holds is applied as it is stored; an item that it lacks leaves that
// part of the labels' look as it is, so that one setting on its own does not blank the others.
void ApplyFontLook(draw::DrawScreen& screen, const SettingsFile& settings, std::string_view section,
                   std::span<const char* const> labels) {
  // ReadStoredSetting reads and searches the file again on each call, so this check spares four
  // attempts when there is no file.
  if (!settings.SettingsFileExists()) return;
  const std::optional<std::string> face = settings.ReadStoredSetting(section, kFontFaceKey);
  const std::optional<std::string> size = settings.ReadStoredSetting(section, kFontSizeKey);
  const std::optional<std::string> bold = settings.ReadStoredSetting(section, kBoldKey);
  if (face || size || bold) {
    for (const char* name : labels) {
      tk::Control& label = screen.Control(name);
      // The starting point is taken from each label separately: with only a face stored, two
      // labels of different sizes both change face and keep their own sizes.
      FontSpec fontSpec = LookOf(label.GetFont());
      if (face) fontSpec.face = *face;
      if (size) fontSpec.size = SettingNumber(*size);
      if (bold) fontSpec.bold = SettingBoolean(*bold);
      label.SetFont(ToToolkitFont(fontSpec));
    }
  }
  // The colour is independent of the three font items: a section holding nothing but a colour
  // still recolours the labels.
  const std::optional<std::string> colour = settings.ReadStoredSetting(section, kTextColourKey);
  if (!colour) return;
  for (const char* label : labels) screen.Control(label).SetTextColour(SettingColour(*colour));
}

// Keeps a missing item apart from an unusable one: no item gives nullopt and the caller changes
// nothing, while a stored "16777216" is out of range and gives 0, so black is applied.
std::optional<tk::Colour> ReadColour(const SettingsFile& settings, std::string_view key) {
  const std::optional<std::string> stored = settings.ReadStoredSetting(kColourSection, key);
  if (!stored) return std::nullopt;
  return SettingColour(*stored);
}

void ApplyTextColour(draw::DrawScreen& screen, const SettingsFile& settings, std::string_view key,
                     std::span<const char* const> labels) {
  if (!settings.SettingsFileExists()) return;
  const std::optional<tk::Colour> colour = ReadColour(settings, key);
  if (!colour) return;
  for (const char* label : labels) screen.Control(label).SetTextColour(*colour);
}

}  // namespace

// Multiplying before dividing keeps the fraction until the end: size 9 gives 864 / 72 = 12, and
// size 10 gives 960 / 72 = 13. Dividing 96 by 72 first would give 1 and leave points as pixels.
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

FontSpec LookOf(const tk::Font& font) {
  FontSpec fontSpec;
  fontSpec.face = font.face;
  // ToToolkitFont truncates 4/3 of the size toward zero, so 3/4 of the height rounded away
  // from zero is the smallest size that gives that height.
  const long long magnitude = (std::llabs(font.height) * 72 + 95) / 96;
  // The sign is put back only now because adding 95 rounds up for positive numbers alone. Height
  // -13 has magnitude (936 + 95) / 96 = 10 and gives -10; with the sign left in, (-936 + 95) / 96
  // would give -8.
  fontSpec.size = static_cast<int>(font.height < 0 ? -magnitude : magnitude);
  fontSpec.bold = font.bold;
  return fontSpec;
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

// Fill and outline get the same colour, so the panel shows as one plain area.
void ApplyCumulativePanelColourFromSettings(draw::DrawScreen& screen,
                                            const SettingsFile& settings) {
  if (!settings.SettingsFileExists()) return;
  const std::optional<tk::Colour> colour = ReadColour(settings, kCumulativePanelColourKey);
  if (!colour) return;
  auto& panel = screen.Get<tk::ShapeBox>(kCumulativePanel);
  panel.SetBackColour(*colour);
  panel.SetLineColour(*colour);
}

// Unlike the other functions, this one sets its control in every case: a missing settings file, an
// empty path, a path that is no regular file and a failed read all end at the built-in picture.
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
