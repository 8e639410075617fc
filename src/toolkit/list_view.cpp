// Items and their column texts, and the operator's selection.
#include "toolkit/list_view.h"

namespace tk {

void ListView::SetColumns(std::vector<ListColumn> columns) {
  columns_ = std::move(columns);
  Notify(Property::Content);
}

// The selection is reset directly and not through UserSelect, so onSelectionChanged stays silent.
void ListView::ClearItems() {
  items_.clear();
  selected_ = -1;
  Notify(Property::Content);
}

int ListView::AddItem(std::vector<std::string> texts) {
  items_.push_back(std::move(texts));
  Notify(Property::Content);
  return ItemCount() - 1;
}

// An item may hold fewer texts than there are columns, so a short item reads as empty.
std::string ListView::ItemText(int item, int column) const {
  if (item < 0 || item >= ItemCount() || column < 0) return {};
  const auto& texts = items_[static_cast<std::size_t>(item)];
  return column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)]
                                                 : std::string();
}

void ListView::SetItemText(int item, int column, std::string text) {
  if (item < 0 || item >= ItemCount() || column < 0) return;
  auto& texts = items_[static_cast<std::size_t>(item)];
  // Grows a short item up to the column: writing column 3 of an item with one text leaves columns
  // 1 and 2 empty.
  if (column >= static_cast<int>(texts.size())) texts.resize(static_cast<std::size_t>(column) + 1);
  texts[static_cast<std::size_t>(column)] = std::move(text);
  Notify(Property::Content);
}

void ListView::UserSelect(int index) {
  if (!Enabled() || !Shown()) return;
  // An index outside the items counts as deselecting.
  if (index < -1 || index >= ItemCount()) index = -1;
  if (index == selected_) return;
  selected_ = index;
  // Runs after selected_ is updated, so the handler reads the new index.
  if (onSelectionChanged) onSelectionChanged();
}

}  // namespace tk
