// The draw screen's keyboard: one dispatcher for the key-down events of the screen's
// controls (Ctrl+Enter, Ctrl+Tab, F1 to F5, the arrow keys), the focus flags that keep the arrow
// keys for the input controls and grids, and the enlargement of the round list.
#pragma once

#include "toolkit/types.h"

namespace draw {

class DrawScreen;

// Program-wide flags, 0 or 1: which input control or grid has the focus, and whether the
// round list is enlarged.
struct ShortcutState {
  int roundGridHasFocus = 0;
  int drawCountHasFocus = 0;
  int winnersGridHasFocus = 0;
  int levelComboHasFocus = 0;
  int awardComboHasFocus = 0;
  int guestComboHasFocus = 0;
  int roundGridEnlarged = 0;
};

// The modifier state of a key event as a bit set: 1 Ctrl, 2 Shift, 4 Alt.
inline constexpr int kNoModifier = 0;
inline constexpr int kCtrlModifier = 1;
inline constexpr int kShiftModifier = 2;
inline constexpr int kAltModifier = 4;
int ModifierState(const tk::KeyEvent& key);

// The forwarder of a key pressed while the screen itself has the keyboard.
void OnDrawScreenKeyDown(DrawScreen& screen, const tk::KeyEvent& key);
// Binds the key-down forwarders and the got-focus and lost-focus handlers of the screen.
void BindShortcutKeys(DrawScreen& screen);
void DispatchShortcutKey(DrawScreen& screen, int keyCode, int modifiers);
// F5: enlarges the round list over the end of the winners panel, or restores both.
void ToggleRoundListEnlarged(DrawScreen& screen);

}  // namespace draw
