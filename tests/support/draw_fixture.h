// A started and logged-in program with participants and preset lists, for tests of the draw
// screen: helpers to fill the round's inputs, press start/stop, advance the clock and read rows.
#pragma once

#include <string>
#include <vector>

#include "draw/draw_screen.h"
#include "support/program_fixture.h"
#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/data_grid.h"
#include "toolkit/picture_controls.h"

namespace testing_support {

struct ParticipantRow {
  std::string lucky;
  std::string staff;
  std::string department;
  std::string name;
};

class DrawFixture : public ProgramFixture {
 protected:
  // Makes the database with the participants and one entry in each preset list, logs in with
  // an empty password (no hash to compute) and starts the program.
  void StartWith(const std::vector<ParticipantRow>& participants);
  // Participants "0001" to the count, each in a department of its own.
  static std::vector<ParticipantRow> Numbered(int count);

  draw::DrawScreen& Screen() { return program_->Screen(); }
  tk::Control& At(const char* name) { return Screen().Control(name); }
  tk::ComboBox& Combo(const char* name) { return Screen().Get<tk::ComboBox>(name); }
  tk::EditBox& CountBox() { return Screen().Get<tk::EditBox>("编辑框_抽奖人数"); }
  tk::Timer& Timer(const char* name) { return Screen().Get<tk::Timer>(name); }

  void FillInputs(const std::string& level = "一等奖", const std::string& award = "笔记本电脑",
                  const std::string& guest = "张董事长");
  void Press();
  void Advance(int ms) { backend_.Advance(ms); }
  // One value of a participant's row, read outside the program.
  std::string Field(const std::string& lucky, const std::string& column);
  int CountWhere(const std::string& condition);
  bool ShowsStopPictures();
};

}  // namespace testing_support
