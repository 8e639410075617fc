// Both title lines change together; the settings file keeps "真" or "假" under
// 标题是否显示/是否显示, which the start-up reads.
#include "appearance/title_switch.h"

#include "appearance/settings_file.h"
#include "appearance/settings_keys.h"
#include "draw/draw_screen.h"
#include "frame/program_state.h"

namespace appearance {

void OnShowTitlesClicked(draw::DrawScreen& screen) {
  screen.Title1().SetVisible(true);
  screen.Title2().SetVisible(true);
  screen.State().settings.WriteSetting(settings::kTitleVisibilitySection, settings::kTitlesShownKey,
                                       kTrueSettingText);
}

void OnHideTitlesClicked(draw::DrawScreen& screen) {
  screen.Title1().SetVisible(false);
  screen.Title2().SetVisible(false);
  screen.State().settings.WriteSetting(settings::kTitleVisibilitySection, settings::kTitlesShownKey,
                                       kFalseSettingText);
}

}  // namespace appearance
