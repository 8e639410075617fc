// The list view with column headings: items of one text per column, and the item the operator
// selected. Reading an item or a column that does not exist gives the empty text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/basic_controls.h"
#include "toolkit/control.h"

namespace tk {

struct ListColumn {
  std::string heading;
  int width = 0;  // 0 hides the column
  Alignment alignment = Alignment::Left;
  bool operator==(const ListColumn&) const = default;
};

class ListView : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::ListView; }

  const std::vector<ListColumn>& Columns() const { return columns_; }
  void SetColumns(std::vector<ListColumn> columns);

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::vector<std::vector<std::string>>& Items() const { return items_; }
  // Removes every item; nothing is selected afterwards. A program change raises no event.
  void ClearItems();
  // Appends an item with the texts of its first columns; returns its index.
  int AddItem(std::vector<std::string> texts);
  std::string ItemText(int item, int column) const;
  void SetItemText(int item, int column, std::string text);

  // The selected item, -1 for none. Only the operator selects.
  int SelectedIndex() const { return selected_; }
  // The operator selected an item (-1: none); onSelectionChanged runs when that changed it.
  void UserSelect(int index);
  std::function<void()> onSelectionChanged;

 private:
  std::vector<ListColumn> columns_;
  std::vector<std::vector<std::string>> items_;
  int selected_ = -1;
};

}  // namespace tk
