// Every change in a font group applies the whole group to its labels and writes all four of
// its items; opening the window only shows in the controls what the file and the screen hold.
#include "appearance/font_settings_window.h"

#include <optional>
#include <string>
#include <utility>

#include "appearance/look_at_start.h"
#include "appearance/settings_file.h"
#include "appearance/settings_keys.h"
#include "draw/draw_screen.h"
#include "frame/program_state.h"
#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/setting_controls.h"

namespace appearance {

namespace {

using namespace settings;

// Keeps three places in step: the window's controls, the labels on the draw screen and the
// settings file. A user's change goes from the controls to the labels and the file through
// ApplyLook or ApplyColour; a load goes from the file to the controls, and for a font group it
// then runs the same ApplyLook. The descriptors carry what differs between groups, so one set of
// handlers serves the three.
constexpr char kRegular[] = "常规";
constexpr char kBold[] = "加粗";

}  // namespace

FontSettingsWindow::FontSettingsWindow(draw::DrawScreen& screen)
    : screen_(screen), window_(screen.State().ui, FontSettingsWindowStyle()) {
  tk::BuildControls(window_, FontSettingsWindowLayout());
  window_.onCreated = [this] { OnFontSettingsWindowCreated(); };
  for (const FontGroup* group : {&kTitleGroup, &kNameLabelGroup, &kMarqueeGroup}) {
    BindFontGroup(*group);
  }
  BindColourSetting(kStatisticsColour);
  BindColourSetting(kCumulativeColour);
}

// The handlers keep g by reference, so it must be an object that outlives the window, as the
// constants in the layout are.
void FontSettingsWindow::BindFontGroup(const FontGroup& g) {
  auto& style = window_.Get<tk::ComboBox>(g.styleCombo);
  style.AddItem(kRegular);
  style.AddItem(kBold);
  // Chosen before the handlers are attached, so that filling the list cannot run ApplyLook and
  // write the layout's values over the stored ones.
  style.SetSelectedIndex(0);
  window_.Get<tk::FontBox>(g.faceBox).onSelectionChanged = [this, &g] { ApplyLook(g); };
  style.onSelectionChanged = [this, &g] { ApplyLook(g); };
  window_.Get<tk::ColourPicker>(g.picker).onColourChanged = [this, &g] { ApplyLook(g); };
  window_.Get<tk::EditBox>(g.sizeBox).onContentChanged = [this, &g] { OnSizeEdited(g); };
  window_.Get<tk::Slider>(g.slider).onPositionChanged = [this, &g] { OnSliderMoved(g); };
  window_.Find(g.restoreButton)->onClick = [this, &g] { OnDefaultsClicked(g); };
}

void FontSettingsWindow::BindColourSetting(const ColourSetting& c) {
  window_.Get<tk::ColourPicker>(c.picker).onColourChanged = [this, &c] { ApplyColour(c); };
  window_.Find(c.restoreButton)->onClick = [this, &c] { OnColourDefaultsClicked(c); };
}

void FontSettingsWindow::ShowModal() { window_.ShowModal(&screen_.GetWindow()); }

const SettingsFile& FontSettingsWindow::Settings() const { return screen_.State().settings; }

void FontSettingsWindow::OnFontSettingsWindowCreated() {
  // Over the maximised draw screen the window stands at the left edge, low on the screen.
  tk::Rect at = window_.Geometry();
  // A screen 768 high and a window 474 high give 768 - 474 - 30 = 264.
  at.top = screen_.GetWindow().Geometry().height - at.height - 30;
  at.left = 0;
  window_.SetGeometry(at);
  LoadLookControls(kTitleGroup);
  LoadLookControls(kNameLabelGroup);
  LoadLookControls(kMarqueeGroup);
  LoadColourControl(kStatisticsColour);
  LoadColourControl(kCumulativeColour);
}

FontSpec FontSettingsWindow::ChosenFont(const FontGroup& g) {
  FontSpec fontSpec;
  fontSpec.face = window_.Get<tk::FontBox>(g.faceBox).Face();
  fontSpec.size = SettingNumber(window_.Find(g.sizeBox)->Text());
  // Only "常规" is regular: "加粗", any typed text and the empty text are bold.
  fontSpec.bold = window_.Find(g.styleCombo)->Text() != kRegular;
  return fontSpec;
}

void FontSettingsWindow::ShowLook(const FontGroup& g, const FontSpec& fontSpec) {
  const tk::Colour colour = window_.Get<tk::ColourPicker>(g.picker).Value();
  const tk::Font font = ToToolkitFont(fontSpec);
  for (const char* label : g.targets) screen_.Control(label).SetFont(font);
  for (const char* label : g.targets) screen_.Control(label).SetTextColour(colour);
}

void FontSettingsWindow::ApplyLook(const FontGroup& g) {
  const FontSpec fontSpec = ChosenFont(g);
  ShowLook(g, fontSpec);
  const tk::Colour colour = window_.Get<tk::ColourPicker>(g.picker).Value();
  const SettingsFile& file = Settings();
  file.WriteSetting(g.section, kFontFaceKey, fontSpec.face);
  file.WriteSetting(g.section, kFontSizeKey, NumberSettingText(fontSpec.size));
  file.WriteSetting(g.section, kBoldKey, BooleanSettingText(fontSpec.bold));
  file.WriteSetting(g.section, kTextColourKey, ColourSettingText(colour));
}

void FontSettingsWindow::OnSizeEdited(const FontGroup& g) {
  window_.Get<tk::Slider>(g.slider).SetPosition(SettingNumber(window_.Find(g.sizeBox)->Text()));
  ApplyLook(g);
}

void FontSettingsWindow::OnSliderMoved(const FontGroup& g) {
  SetSizeBoxQuietly(g, std::to_string(window_.Get<tk::Slider>(g.slider).Position()));
  ApplyLook(g);
}

// The size box's handler stays out of the program's own writes: it would apply and write the
// group at a moment the operator changed nothing.
void FontSettingsWindow::SetSizeBoxQuietly(const FontGroup& g, const std::string& text) {
  tk::EditBox& sizeBox = window_.Get<tk::EditBox>(g.sizeBox);
  const auto sizeHandler = std::exchange(sizeBox.onContentChanged, nullptr);
  sizeBox.SetText(text);
  sizeBox.onContentChanged = sizeHandler;
}

// Each control shows the stored item, or the look of the group's first label where the file
// lacks the item or there is no file; so a first change alters only what the operator changed.
// The load applies nothing and writes nothing.
void FontSettingsWindow::LoadLookControls(const FontGroup& g) {
  const SettingsFile& file = Settings();
  const tk::Control& shown = screen_.Control(g.targets.front());
  const FontSpec look = LookOf(shown.GetFont());
  const std::optional<std::string> face = file.ReadStoredSetting(g.section, kFontFaceKey);
  const std::optional<std::string> size = file.ReadStoredSetting(g.section, kFontSizeKey);
  const std::optional<std::string> colour = file.ReadStoredSetting(g.section, kTextColourKey);
  const std::optional<std::string> bold = file.ReadStoredSetting(g.section, kBoldKey);
  window_.Get<tk::ColourPicker>(g.picker).SetValue(colour ? SettingColour(*colour)
                                                          : shown.TextColour());
  window_.Get<tk::ComboBox>(g.styleCombo)
      .SetSelectedIndex((bold ? SettingBoolean(*bold) : look.bold) ? 1 : 0);
  window_.Get<tk::FontBox>(g.faceBox).SetFace(face ? *face : look.face);
  const int points = size ? SettingNumber(*size) : look.size;
  SetSizeBoxQuietly(g, std::to_string(points));
  window_.Get<tk::Slider>(g.slider).SetPosition(points);
}

// The restored items reach the controls through the load and the labels from the controls.
void FontSettingsWindow::OnDefaultsClicked(const FontGroup& g) {
  const SettingsFile& file = Settings();
  file.WriteSetting(g.section, kFontFaceKey, g.restoreFace);
  file.WriteSetting(g.section, kFontSizeKey, g.restoreSize);
  if (g.restoreBold) file.WriteSetting(g.section, kBoldKey, g.restoreBold);
  file.WriteSetting(g.section, kTextColourKey, g.restoreColour);
  LoadLookControls(g);
  ShowLook(g, ChosenFont(g));
}

void FontSettingsWindow::ApplyColour(const ColourSetting& c) {
  const tk::Colour colour = window_.Get<tk::ColourPicker>(c.picker).Value();
  Settings().WriteSetting(kColourSection, c.key, ColourSettingText(colour));
  for (const char* label : c.targets) screen_.Control(label).SetTextColour(colour);
}

// The picker shows the stored colour, or the colour of the setting's first label where the
// file lacks the item or there is no file.
void FontSettingsWindow::LoadColourControl(const ColourSetting& c) {
  const std::optional<std::string> stored = Settings().ReadStoredSetting(kColourSection, c.key);
  window_.Get<tk::ColourPicker>(c.picker).SetValue(
      stored ? SettingColour(*stored) : screen_.Control(c.targets.front()).TextColour());
}

void FontSettingsWindow::OnColourDefaultsClicked(const ColourSetting& c) {
  // The picker must be set first, as ApplyColour reads the colour from it.
  window_.Get<tk::ColourPicker>(c.picker).SetValue(c.restoreColour);
  ApplyColour(c);
}

void OpenFontSettingsWindow(draw::DrawScreen& screen) {
  FontSettingsWindow window(screen);
  window.ShowModal();
}

}  // namespace appearance
