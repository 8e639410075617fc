// The four preset pages of the data window (prize levels, prizes, cash amounts, drawing
// guests): one pattern, told by a table of each page's names and differences. A page lists
// its table, starts a new entry, saves a new or changed entry and deletes one; after every
// save and deletion the draw screen reloads its matching selection list.
#pragma once

#include <array>
#include <string>

#include "manage/page_states.h"

namespace draw {
class DrawScreen;
}
namespace tk {
class EditBox;
class ListView;
}  // namespace tk

namespace manage {

class DataWindow;

struct PresetPageSpec {
  const char* tabText;
  const char* table;
  const char* textField;
  const char* list;
  const char* textHeading;  // the heading of the list's third column
  const char* numberEdit;
  const char* textEdit;
  const char* numberLabel;
  const char* textLabel;
  const char* textLabelText;
  const char* newButton;
  const char* saveButton;
  const char* deleteButton;
  const char* descriptionEdit;
  const char* descriptionText;
  const char* listGroup;
  const char* descriptionGroup;
  const char* inputGroup;
  int inputGroupWidth;
  int inputGroupHeight;
  int labelWidth;
  const char* emptyTextMessage;
  PresetPageState DataPageStates::*state;
  // Reloads the draw screen's selection list that shows this table.
  void (*refreshDrawScreen)(draw::DrawScreen& screen);
};

// In the order of the pages 1 to 4.
extern const std::array<PresetPageSpec, 4> kPresetPages;

class PresetPage {
 public:
  PresetPage(DataWindow& window, const PresetPageSpec& page);

  void OnNewClicked();
  void OnSelectionChanged();
  // Rebuilds the list from the table and makes item `index` the current record (none when
  // there is no such item); leaves the shared recordset open on the table's query.
  void Reload(int index);
  void OnSaveClicked();
  void OnDeleteClicked();

  const PresetPageSpec& Spec() const { return spec_; }

 private:
  PresetPageState& State();
  tk::ListView& List();
  tk::EditBox& NumberEdit();
  tk::EditBox& TextEdit();
  // Makes the list's item the current record; an index without an item leaves none.
  void ShowItem(int index);

  DataWindow& window_;
  const PresetPageSpec& spec_;
};

// A number typed into a number edit as the page stores it: trimmed, read leniently (no number
// reads as 0), truncated toward zero and held within the 32-bit range.
int PresetNumber(const std::string& text);

}  // namespace manage
