// The data grid's window, a window class of our own ("PrizeDrawGrid"): a fixed header row,
// data rows painted only while they are in view (so a list of any length costs nothing until
// shown), column widths where 0 hides a column, the block settings of alignment, font size
// and colour, the cursor row in the selection colours, scroll bars, mouse and keys.
#pragma once

#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

#include "toolkit/data_grid.h"
#include "toolkit/win32/gdi_handles.h"
#include "toolkit/win32/native_control.h"

namespace tk::win32 {

class GridPeer : public ChildWindowPeer {
 public:
  GridPeer(Win32Backend& backend, DataGrid& grid, HWND top);
  ~GridPeer() override;
  static void RegisterWindowClass(HINSTANCE instance);
  // The data rows in view, as they are once the changes made so far are shown: the first
  // one, and how many fit below the header.
  std::pair<int, int> RowsInView();

 protected:
  void SyncKind(Property changed) override;

 private:
  struct Cell {
    int row = -1;
    int column = -1;
  };
  struct Column {
    int index;
    int left;
    int width;
  };

  static LRESULT CALLBACK WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Content changed: row heights, scroll ranges and a repaint, once the program has finished
  // its run of changes.
  void ScheduleRefresh();
  void Refresh();
  void MeasureRows();
  void UpdateScrollBars();
  void Paint();
  void PaintCell(HDC dc, int row, const Column& column, const RECT& box);
  std::vector<Column> ColumnsInView(int clientWidth) const;
  int RowHeightOf(int row) const;
  int PageRows() const;
  int TotalWidth() const;
  Cell CellAt(POINT at) const;
  void KeyDown(WPARAM key);
  void ScrollRows(int firstRow);
  void ScrollAcross(int offset);
  void Scrolled(int bar, WORD request);
  void KeepCursorInView();

  DataGrid& grid_;
  int firstRow_ = 1;  // the data row at the top of the view
  int offsetX_ = 0;   // pixels scrolled across
  int headerHeight_ = 18;
  int rowHeight_ = 18;
  int shownCursorRow_ = -1;
  std::optional<int> requestedTopRow_;  // asked by the program, shown at the next refresh
  bool refreshPending_ = false;
  bool refreshing_ = false;
  DibSurface buffer_;
};

}  // namespace tk::win32
