// Corrections of results from the draw screen: forfeit and its undo, putting a winner back
// into the draw (through the winners list's popup menu) and clearing every result behind the
// administrator's password.
#pragma once

namespace draw {

class DrawScreen;

void OnWinnersGridDoubleClicked(DrawScreen& screen);
void OnForfeitMenuItemSelected(DrawScreen& screen);
void OnUndoForfeitMenuItemSelected(DrawScreen& screen);
void OnDrawAgainMenuItemSelected(DrawScreen& screen);
void OnResetResultsClicked(DrawScreen& screen);
void ResetAllResults(DrawScreen& screen);

}  // namespace draw
