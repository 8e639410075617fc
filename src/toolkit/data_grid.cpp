/*
 * Holds the cells, column widths, cursor, top row and block settings of a grid and keeps them in
 * step as rows come and go. The header is stored apart from the data rows, so grid row n is
 * body_[n - 1]; RowAt does that mapping for the cell accessors. Inserting and deleting rows also
 * adjusts block settings and the cursor, since both hold row numbers. Of these methods only
 * SetCursor calls onCursorChanged.
 */
#include "toolkit/data_grid.h"

#include <algorithm>

namespace tk {

namespace {

bool Covers(const CellBlock& outer, const CellBlock& inner) {
  return outer.firstRow <= inner.firstRow && outer.lastRow >= inner.lastRow &&
         outer.firstColumn <= inner.firstColumn && outer.lastColumn >= inner.lastColumn;
}

}  // namespace

DataGrid::DataGrid(Window& window, std::string name, Control* parent)
    : Control(window, std::move(name), parent) {}

void DataGrid::SetRowCount(int rows) {
  rows = std::max(rows, 1);
  // Settings of rows that go are dropped with them, so reloads leave nothing behind.
  const auto clip = [rows](auto& settings) {
    // With rows = 5 the last valid row is 4: a block on rows 2 to 9 becomes 2 to 4, while one on 6
    // to 9 becomes 6 to 4 and is erased below. Growing the grid later does not stretch a clipped
    // block again.
    for (auto& s : settings) s.block.lastRow = std::min(s.block.lastRow, rows - 1);
    std::erase_if(settings, [](const auto& s) { return s.block.firstRow > s.block.lastRow; });
  };
  clip(alignments_);
  clip(sizes_);
  clip(cellColours_);
  body_.resize(static_cast<std::size_t>(rows - 1),
               std::vector<std::string>(static_cast<std::size_t>(columns_)));
  if (cursorRow_ >= rows) cursorRow_ = -1, cursorColumn_ = -1;
  // Must follow the resize, because ValidTopRow reads RowCount(), which comes from body_.
  topRow_ = ValidTopRow(topRow_);
  Notify(Property::Content);
}

void DataGrid::SetColumnCount(int columns) {
  columns_ = std::max(columns, 0);
  header_.resize(static_cast<std::size_t>(columns_));
  for (auto& row : body_) row.resize(static_cast<std::size_t>(columns_));
  widths_.resize(static_cast<std::size_t>(columns_), 64);
  Notify(Property::Content);
}

std::vector<std::string>* DataGrid::RowAt(int row) {
  if (row == 0) return &header_;
  if (row < 0 || row >= RowCount()) return nullptr;
  return &body_[static_cast<std::size_t>(row - 1)];
}

const std::vector<std::string>* DataGrid::RowAt(int row) const {
  return const_cast<DataGrid*>(this)->RowAt(row);
}

std::string DataGrid::Cell(int row, int column) const {
  const auto* cells = RowAt(row);
  if (!cells || column < 0 || column >= columns_) return {};
  return (*cells)[static_cast<std::size_t>(column)];
}

void DataGrid::SetCell(int row, int column, std::string text) {
  auto* cells = RowAt(row);
  if (!cells || column < 0 || column >= columns_) return;
  (*cells)[static_cast<std::size_t>(column)] = std::move(text);
  Notify(Property::Content);
}

int DataGrid::ColumnWidth(int column) const {
  if (column < 0 || column >= columns_) return 0;
  return widths_[static_cast<std::size_t>(column)];
}

void DataGrid::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= columns_) return;
  widths_[static_cast<std::size_t>(column)] = std::max(width, 0);
  Notify(Property::Content);
}

void DataGrid::InsertRow(int row) {
  // The upper bound is one past the last row, so row 3 of a three-row grid inserts at body_.end();
  // the lower bound keeps the header in place.
  row = std::clamp(row, 1, RowCount());
  body_.insert(body_.begin() + (row - 1),
               std::vector<std::string>(static_cast<std::size_t>(columns_)));
  ShiftBlocks(row, 1);
  if (cursorRow_ >= row) ++cursorRow_;
  Notify(Property::Content);
}

void DataGrid::AppendRow() { InsertRow(RowCount()); }

void DataGrid::DeleteRow(int row) {
  if (row < 1 || row >= RowCount()) return;
  body_.erase(body_.begin() + (row - 1));
  ShiftBlocks(row, -1);
  if (cursorRow_ == row) {
    // RowCount() is already one lower here. The cursor keeps its index and so lands on the row
    // that followed, or on the new last row; with only the header left it becomes -1.
    cursorRow_ = std::min(row, RowCount() - 1);
    if (cursorRow_ < 1) cursorRow_ = -1, cursorColumn_ = -1;
  } else if (cursorRow_ > row) {
    --cursorRow_;
  }
  topRow_ = ValidTopRow(topRow_);
  Notify(Property::Content);
}

void DataGrid::SetCursor(int row, int column) {
  if (row < 0 || row >= RowCount()) row = -1, column = -1;
  // Compared after an out-of-range row became -1, so clearing a cleared cursor stays silent and a
  // handler that sets the same cell again does not recurse.
  if (row == cursorRow_ && column == cursorColumn_) return;
  cursorRow_ = row;
  cursorColumn_ = column;
  Notify(Property::Content);
  if (onCursorChanged) onCursorChanged();
}

void DataGrid::UserSetCursor(int row, int column) {
  if (!Enabled() || row < 1) return;
  SetCursor(row, column);
}

// std::clamp needs an upper bound no lower than the lower one; with the header alone RowCount() -
// 1 is 0, hence the inner max.
int DataGrid::ValidTopRow(int row) const { return std::clamp(row, 1, std::max(1, RowCount() - 1)); }

void DataGrid::SetTopRow(int row) {
  topRow_ = ValidTopRow(row);
  Notify(Property::Scroll);
}

void DataGrid::UserScrolled(int row) { topRow_ = ValidTopRow(row); }

template <class T>
void DataGrid::AddSetting(std::vector<Setting<T>>& settings, const CellBlock& block, T value) {
  // A setting that covers older ones replaces them, so the list stays short however often
  // a whole grid is given the same setting.
  std::erase_if(settings, [&](const Setting<T>& old) { return Covers(block, old.block); });
  settings.push_back({block, value});
}

template <class T>
const T* DataGrid::Find(const std::vector<Setting<T>>& settings, int row, int column) {
  // Searching from the newest end makes later settings win. The returned pointer leads into the
  // vector and holds only until the list changes.
  for (auto it = settings.rbegin(); it != settings.rend(); ++it) {
    if (it->block.Contains(row, column)) return &it->value;
  }
  return nullptr;
}

void DataGrid::SetBlockAlignment(const CellBlock& block, Alignment alignment) {
  AddSetting(alignments_, block, alignment);
  Notify(Property::Content);
}

void DataGrid::SetBlockFontSize(const CellBlock& block, int size) {
  AddSetting(sizes_, block, size);
  Notify(Property::Content);
}

void DataGrid::SetBlockColour(const CellBlock& block, Colour colour) {
  AddSetting(cellColours_, block, colour);
  Notify(Property::Content);
}

Alignment DataGrid::AlignmentAt(int row, int column) const {
  const Alignment* found = Find(alignments_, row, column);
  return found ? *found : Alignment::Left;
}

int DataGrid::FontSizeAt(int row, int column) const {
  const int* found = Find(sizes_, row, column);
  return found ? *found : 0;
}

Colour DataGrid::ColourAt(int row, int column) const {
  const Colour* found = Find(cellColours_, row, column);
  return found ? *found : kDefaultColour;
}

void DataGrid::SetColours(const GridColours& colours) {
  colours_ = colours;
  Notify(Property::Colours);
}

std::size_t DataGrid::BlockSettingCount() const {
  return alignments_.size() + sizes_.size() + cellColours_.size();
}

void DataGrid::ShiftBlocks(int fromRow, int delta) {
  // Settings travel with their cells: rows at or below the change move; a block that spans
  // the changed row grows or shrinks.
  const auto shift = [&](CellBlock& b) {
    // Inserting at row 4 turns a block on rows 2 to 6 into 2 to 7, and one on 4 to 6 into 5 to 7.
    if (delta > 0) {
      if (b.firstRow >= fromRow) b.firstRow += delta;
      if (b.lastRow >= fromRow) b.lastRow += delta;
    } else {
      // Here firstRow needs > because a block that starts on the deleted row then starts on the
      // row that moved up: deleting row 4 turns 4 to 6 into 4 to 5. A block on row 4 alone becomes
      // 4 to 3, which Contains never matches.
      if (b.firstRow > fromRow) b.firstRow += delta;
      if (b.lastRow >= fromRow) b.lastRow += delta;
    }
  };
  for (auto& s : alignments_) shift(s.block);
  for (auto& s : sizes_) shift(s.block);
  for (auto& s : cellColours_) shift(s.block);
}

}  // namespace tk
