// The program-wide state: one object that the start-up owns from the start of the process to
// its end and hands to every window that needs it.
#pragma once

#include <string>
#include <vector>

#include "data/shared_data_access.h"
#include "platform/system.h"

namespace tk {
class Ui;
}

namespace frame {

struct ProgramState {
  ProgramState(tk::Ui& ui, platform::System& system) : ui(ui), system(system) {}

  tk::Ui& ui;
  platform::System& system;
  // The one connection and recordset that all windows share.
  data::SharedDataAccess database;

  std::string versionText;
  std::string databasePath;
  int isXpOr2003 = 0;
  int gridSizeValue = 0;
  // What the logged-in user's password is checked against later: the stored hash, never the
  // password itself.
  std::string adminPassword;
  std::vector<std::string> eligibleLuckyNumbers;
  std::string shownLuckyNumber;
};

}  // namespace frame
