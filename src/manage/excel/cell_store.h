// The cells of one worksheet as texts, kept compactly by position: the cell texts in one
// buffer, texts of the shared string table shared with the workbook instead of copied.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace excel {

// Excel 97-2003 sheets hold at most 65,536 rows and 256 columns (A to IV).
inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxColumns = 256;

// The rectangle from the first to the last cell a sheet holds, empty cells with a format
// included, as a spreadsheet reports its used range. Rows and columns count from 0 (A1 is
// row 0, column 0); a sheet without cells has no rows and no columns.
struct UsedRange {
  int firstRow = 0;
  int firstColumn = 0;
  int rowCount = 0;
  int columnCount = 0;

  int EndRow() const { return firstRow + rowCount; }
  bool operator==(const UsedRange&) const = default;
};

class CellStore {
 public:
  // `sharedTexts` holds the texts that SetShared refers to by offset and size.
  explicit CellStore(std::shared_ptr<const std::string> sharedTexts = {});

  // Filling, while the sheet is read; a later value for the same cell replaces the earlier.
  // Cells outside the format's limits are ignored. An empty text only widens the used range.
  void Set(int row, int column, std::string_view text);
  void SetShared(int row, int column, std::size_t offset, std::size_t size);
  void Touch(int row, int column);
  // Orders the cells once they are all set; the lookups below need it.
  void Seal();

  UsedRange Used() const;
  // The text of one cell; the empty text where the sheet holds none.
  std::string Text(int row, int column) const;
  // One text for each column of the used range, in order, for the given row.
  std::vector<std::string> RowTexts(int row) const;

 private:
  struct Cell {
    std::uint32_t key;     // row * kMaxColumns + column
    std::uint32_t offset;  // into texts_, or into the shared texts when shared is set
    std::uint32_t size : 31;
    std::uint32_t shared : 1;
  };

  bool Accept(int row, int column);
  std::string_view TextOf(const Cell& cell) const;

  std::shared_ptr<const std::string> sharedTexts_;
  std::string texts_;
  std::vector<Cell> cells_;
  int firstRow_ = kMaxRows;
  int lastRow_ = -1;
  int firstColumn_ = kMaxColumns;
  int lastColumn_ = -1;
};

}  // namespace excel
