/*
 * Collects a sheet's cells in a flat list and finds them by binary search over a key made of row
 * and column. Filling appends in whatever order the cells come and widens the used range; Seal
 * then sorts the list and drops duplicates, which Text and RowTexts depend on. An entry points by
 * offset and size into the sheet's own buffer or the shared one.
 */
#include "manage/excel/cell_store.h"

#include <algorithm>
#include <utility>

namespace excel {

namespace {

// Keys follow row order: row 2, column 3 gives 2 * 256 + 3 = 515. The largest, 65535 * 256 + 255,
// takes 24 bits.
std::uint32_t KeyOf(int row, int column) {
  return static_cast<std::uint32_t>(row) * kMaxColumns + static_cast<std::uint32_t>(column);
}

}  // namespace

CellStore::CellStore(std::shared_ptr<const std::string> sharedTexts)
    : sharedTexts_(std::move(sharedTexts)) {}

bool CellStore::Accept(int row, int column) {
  // Column 256 would otherwise share its key with column 0 of the next row.
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) return false;
  firstRow_ = std::min(firstRow_, row);
  lastRow_ = std::max(lastRow_, row);
  firstColumn_ = std::min(firstColumn_, column);
  lastColumn_ = std::max(lastColumn_, column);
  return true;
}

void CellStore::Set(int row, int column, std::string_view text) {
  if (!Accept(row, column)) return;
  // Offsets are 32 bits wide: a sheet cannot come near 4 GB from a file the reader accepts.
  const auto offset = static_cast<std::uint32_t>(texts_.size());
  texts_ += text;
  cells_.push_back({KeyOf(row, column), offset, static_cast<std::uint32_t>(text.size()), 0});
}

void CellStore::SetShared(int row, int column, std::size_t offset, std::size_t size) {
  if (!Accept(row, column)) return;
  cells_.push_back({KeyOf(row, column), static_cast<std::uint32_t>(offset),
                    static_cast<std::uint32_t>(size), 1});
}

void CellStore::Touch(int row, int column) { Accept(row, column); }

void CellStore::Seal() {
  // Writers store cells row by row, so they mostly come in order already. The sort is stable,
  // so that among cells with one key the last one set comes last and is kept.
  const auto byKey = [](const Cell& a, const Cell& b) { return a.key < b.key; };
  if (!std::is_sorted(cells_.begin(), cells_.end(), byKey)) {
    std::stable_sort(cells_.begin(), cells_.end(), byKey);
  }
  // Compacts in place: of the keys 5, 5, 7 the first 5 is passed over because its neighbour has
  // the same key. The text of a dropped cell stays in texts_, so the offsets of the others remain
  // valid.
  auto kept = cells_.begin();
  for (auto it = cells_.begin(); it != cells_.end(); ++it) {
    if (std::next(it) != cells_.end() && std::next(it)->key == it->key) continue;
    *kept++ = *it;
  }
  cells_.erase(kept, cells_.end());
  cells_.shrink_to_fit();
  texts_.shrink_to_fit();
}

UsedRange CellStore::Used() const {
  // lastRow_ stays -1 until a cell is accepted.
  if (lastRow_ < 0) return {};
  return {firstRow_, firstColumn_, lastRow_ - firstRow_ + 1, lastColumn_ - firstColumn_ + 1};
}

// The view points into the buffer, so callers copy it before handing it out.
std::string_view CellStore::TextOf(const Cell& cell) const {
  const std::string& source = cell.shared ? *sharedTexts_ : texts_;
  return std::string_view(source).substr(cell.offset, cell.size);
}

std::string CellStore::Text(int row, int column) const {
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) return {};
  const std::uint32_t key = KeyOf(row, column);
  const auto it = std::lower_bound(cells_.begin(), cells_.end(), key,
                                   [](const Cell& cell, std::uint32_t k) { return cell.key < k; });
  if (it == cells_.end() || it->key != key) return {};
  return std::string(TextOf(*it));
}

std::vector<std::string> CellStore::RowTexts(int row) const {
  const UsedRange used = Used();
  std::vector<std::string> texts(used.columnCount);
  // A row outside the used range still gets one empty text per column.
  if (row < used.firstRow || row >= used.EndRow()) return texts;
  const std::uint32_t first = KeyOf(row, used.firstColumn);
  const std::uint32_t end = KeyOf(row + 1, 0);
  auto it = std::lower_bound(cells_.begin(), cells_.end(), first,
                             [](const Cell& cell, std::uint32_t k) { return cell.key < k; });
  for (; it != cells_.end() && it->key < end; ++it) {
    // With firstColumn 1, key 515 goes to index 515 % 256 - 1 = 2. Accept has widened the range
    // for every stored cell, which keeps the index within `texts`.
    texts[it->key % kMaxColumns - used.firstColumn] = TextOf(*it);
  }
  return texts;
}

}  // namespace excel
