// The data grid: a header row 0 and data rows below it, columns with widths (0 hides one),
// cell texts, a cursor, and block settings of alignment, font size and colour that address a
// range of cells. Block settings are kept as ranges, so setting every cell stays cheap.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/basic_controls.h"
#include "toolkit/control.h"

namespace tk {

struct CellBlock {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = 0;
  int lastColumn = 0;
  bool Contains(int row, int column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
};

struct GridColours {
  Colour gridLines = Rgb(192, 192, 192);
  Colour cellBack = Rgb(255, 255, 255);
  Colour cellText = Rgb(0, 0, 0);
  Colour headerText = Rgb(0, 0, 0);
  Colour headerBack = Rgb(236, 233, 216);
  Colour selectionBack = Rgb(192, 192, 192);
  Colour selectionText = Rgb(0, 0, 0);
};

class DataGrid : public Control {
 public:
  DataGrid(Window& window, std::string name, Control* parent);
  ControlKind Kind() const override { return ControlKind::DataGrid; }

  // The row count includes the header row: 1 is an empty list. Fewer rows drop rows at the
  // bottom, more add empty ones.
  int RowCount() const { return static_cast<int>(body_.size()) + 1; }
  void SetRowCount(int rows);
  int ColumnCount() const { return columns_; }
  void SetColumnCount(int columns);

  std::string Cell(int row, int column) const;
  void SetCell(int row, int column, std::string text);
  int ColumnWidth(int column) const;
  void SetColumnWidth(int column, int width);

  // Inserts an empty data row before `row` (1 puts it on top); appends at the bottom.
  void InsertRow(int row);
  void AppendRow();
  void DeleteRow(int row);

  // The current row and column; -1 when no row is current.
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  void SetCursor(int row, int column);
  void UserSetCursor(int row, int column);
  std::function<void()> onCursorChanged;

  // The first data row the list shows (1 when it shows its top). The program sets it to bring
  // a row to the top of the view; the backend reports where scrolling, by the operator or to
  // keep the cursor in view, has taken the list.
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);
  void UserScrolled(int row);

  // Block settings; a later one wins over an earlier one where they overlap.
  void SetBlockAlignment(const CellBlock& block, Alignment alignment);
  void SetBlockFontSize(const CellBlock& block, int size);
  void SetBlockColour(const CellBlock& block, Colour colour);
  Alignment AlignmentAt(int row, int column) const;
  int FontSizeAt(int row, int column) const;   // 0: the grid's own font
  Colour ColourAt(int row, int column) const;  // kDefaultColour: none set

  const GridColours& Colours() const { return colours_; }
  void SetColours(const GridColours& colours);

  // How many block settings the grid keeps; covered ones are dropped.
  std::size_t BlockSettingCount() const;

 private:
  template <class T>
  struct Setting {
    CellBlock block;
    T value;
  };
  template <class T>
  static void AddSetting(std::vector<Setting<T>>& settings, const CellBlock& block, T value);
  template <class T>
  static const T* Find(const std::vector<Setting<T>>& settings, int row, int column);
  void ShiftBlocks(int fromRow, int delta);
  int ValidTopRow(int row) const;
  std::vector<std::string>* RowAt(int row);
  const std::vector<std::string>* RowAt(int row) const;

  int columns_ = 0;
  std::vector<std::string> header_;
  std::deque<std::vector<std::string>> body_;
  std::vector<int> widths_;
  int cursorRow_ = -1;
  int cursorColumn_ = -1;
  int topRow_ = 1;
  std::vector<Setting<Alignment>> alignments_;
  std::vector<Setting<int>> sizes_;
  std::vector<Setting<Colour>> cellColours_;
  GridColours colours_;
};

}  // namespace tk
