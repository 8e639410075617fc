// Pages shown one at a time by their tab control.
#include "toolkit/tab_control.h"

#include "toolkit/window.h"

namespace tk {

Rect TabControl::PageArea(int width, int height) {
  return {0, kTabStripHeight, width, height - kTabStripHeight};
}

std::vector<TabPage*> TabControl::Pages() const {
  std::vector<TabPage*> pages;
  for (const auto& control : OwnerWindow().Controls()) {
    if (control->Parent() != this) continue;
    if (auto* page = dynamic_cast<TabPage*>(control.get())) pages.push_back(page);
  }
  return pages;
}

void TabControl::SetSelectedIndex(int index) {
  const std::vector<TabPage*> pages = Pages();
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  selected_ = index;
  // The old page goes before the new one shows, so the two never show together.
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    if (i != index) pages[static_cast<std::size_t>(i)]->SetVisible(false);
  }
  pages[static_cast<std::size_t>(index)]->SetVisible(true);
  Notify(Property::Content);
}

void TabControl::UserSelect(int index) {
  if (!Enabled() || !Shown() || index == selected_) return;
  if (index < 0 || index >= static_cast<int>(Pages().size())) return;
  SetSelectedIndex(index);
  if (onSelectionChanged) onSelectionChanged();
}

TabPage::TabPage(Window& window, std::string name, Control* parent)
    : Control(window, std::move(name), parent) {
  // The window does not hold the page yet: the pages it holds are the ones before this one.
  if (TabControl* tabs = Tabs()) {
    SetVisible(static_cast<int>(tabs->Pages().size()) == tabs->SelectedIndex());
  }
}

TabControl* TabPage::Tabs() const { return dynamic_cast<TabControl*>(Parent()); }

void TabPage::TextChanged() {
  if (TabControl* tabs = Tabs()) tabs->PagesChanged();
}

}  // namespace tk
