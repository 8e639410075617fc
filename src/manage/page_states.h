// The states of the data window's pages that outlive the window: each preset page's mode and
// current record, and the participant selected on the participants page.
#pragma once

#include <cstdint>
#include <string>

namespace manage {

struct PresetPageState {
  int newMode = 0;                  // 1: the next save adds a row; 0: it changes the current one
  int selectedIndex = 0;            // the list index that a save of a changed row shows afterwards
  std::string selectedRecordOrder;  // 记录顺序 of the current record as decimal text; empty: none
};

struct ParticipantPageState {
  int newMode = 0;               // 1: the next save inserts a participant; 0: it changes one
  int row = 0;                   // grid row of the selected participant; 0: none
  std::int64_t recordOrder = 0;  // 记录顺序 of the selected participant; 0: none
};

struct DataPageStates {
  PresetPageState level;
  PresetPageState prize;
  PresetPageState cash;
  PresetPageState guest;
  ParticipantPageState participants;
};

}  // namespace manage
