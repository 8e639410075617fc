// The look the operator last set, taken back from the settings file at every start: fonts
// and colours of the large labels, colours of the statistics and the round counter, and the
// background picture.
#pragma once

#include <string>

#include "toolkit/types.h"

namespace draw {
class DrawScreen;
}

namespace appearance {

class SettingsFile;

// A font handed to a label as a whole; size in points.
struct FontSpec {
  int angle = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int size = 9;
  std::string face = "宋体";
};

// The toolkit font for a FontSpec: points at 96 dots per inch, as pixels.
tk::Font ToToolkitFont(const FontSpec& fontSpec);
// The FontSpec of the look a label shows: its face, its weight and the point size of its
// height, so that ToToolkitFont gives that height back.
FontSpec LookOf(const tk::Font& font);

void ApplyTitleLookFromSettings(draw::DrawScreen& screen, const SettingsFile& settings);
void ApplyNameLabelLookFromSettings(draw::DrawScreen& screen, const SettingsFile& settings);
void ApplyMarqueeLookFromSettings(draw::DrawScreen& screen, const SettingsFile& settings);
void ApplyStatisticsColourFromSettings(draw::DrawScreen& screen, const SettingsFile& settings);
void ApplyCumulativeColourFromSettings(draw::DrawScreen& screen, const SettingsFile& settings);
void ApplyCumulativePanelColourFromSettings(draw::DrawScreen& screen, const SettingsFile& settings);
void ApplyBackgroundPictureFromSettings(draw::DrawScreen& screen, const SettingsFile& settings);

// The built-in background picture.
std::string DefaultBackgroundPicture();

}  // namespace appearance
