// The tab control: a strip of tabs over a stack of pages, one page a tab. Only the selected
// page is visible, and with it the controls it holds; a page's text is its tab's text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace tk {

class TabPage;

class TabControl : public Control {
 public:
  using Control::Control;
  ControlKind Kind() const override { return ControlKind::TabControl; }
  bool Container() const override { return true; }

  // The height of the strip of tabs; the pages lie below it.
  static constexpr int kTabStripHeight = 26;
  // Where every page lies in a tab control of that size.
  static Rect PageArea(int width, int height);

  // The pages in the order of their tabs.
  std::vector<TabPage*> Pages() const;
  int SelectedIndex() const { return selected_; }
  // Shows the page at the index and hides the others; an index without a page is ignored.
  void SetSelectedIndex(int index);
  // The operator chose a tab: the page shows, then onSelectionChanged runs.
  void UserSelect(int index);
  std::function<void()> onSelectionChanged;

  // A page was added or its text changed.
  void PagesChanged() { Notify(Property::Content); }

 private:
  int selected_ = 0;
};

// One page of a tab control: a container without a look of its own inside the tab control.
class TabPage : public Control {
 public:
  // Only the page at the tab control's selected index starts visible.
  TabPage(Window& window, std::string name, Control* parent);
  ControlKind Kind() const override { return ControlKind::TabPage; }
  bool Focusable() const override { return false; }
  bool Windowless() const override { return true; }
  bool Container() const override { return true; }
  TabControl* Tabs() const;

 protected:
  void TextChanged() override;
};

}  // namespace tk
