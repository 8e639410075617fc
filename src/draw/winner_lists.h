// The two winner lists of the draw screen: the round list and the list of all winners, their
// columns, the load at start-up, and the next drawing guest.
#pragma once

#include <initializer_list>
#include <string>

namespace tk {
class DataGrid;
}

namespace draw {

class DrawScreen;

void InitRoundGrid(DrawScreen& screen);
void InitWinnersGrid(DrawScreen& screen);
void LoadWinnersGrid(DrawScreen& screen);
void OnNextLeaderClicked(DrawScreen& screen);

// Puts a new winner on top of a list as its row 1, cells from column 1 on, and brings the list
// back to its top so that the newest winner is in sight, whichever row is selected.
void InsertWinnerRow(tk::DataGrid& grid, std::initializer_list<std::string> cells);

// The size value of the grids: 16 on the two old systems, else the program's grid size.
int GridSizeValue(DrawScreen& screen);
// Gives the size value to every cell of a grid, the header row included.
void ApplyGridSizeToAllCells(DrawScreen& screen, tk::DataGrid& grid);
// "是" for true, "否" for false.
const char* YesNo(bool value);

}  // namespace draw
