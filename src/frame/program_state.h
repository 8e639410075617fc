// The program-wide state: one object that the start-up owns from the start of the process to
// its end and hands to every window that needs it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "appearance/settings_file.h"
#include "appearance/shortcut_help_window.h"
#include "data/shared_data_access.h"
#include "frame/memory_dll.h"
#include "manage/import_column.h"
#include "manage/page_states.h"
#include "manage/report/report_engine.h"
#include "platform/system.h"

namespace tk {
class Ui;
}

namespace frame {

struct ProgramState {
  ProgramState(tk::Ui& ui, platform::System& system)
      : ui(ui), system(system), settings(system.ProgramDirectory()) {}

  tk::Ui& ui;
  platform::System& system;
  // The one connection and recordset that all windows share.
  data::SharedDataAccess database;
  // The settings file ztsz.qvd in the program directory.
  appearance::SettingsFile settings;

  std::string versionText;
  std::string databasePath;
  int isXpOr2003 = 0;
  int gridSizeValue = 0;
  // What the logged-in user's password is checked against later: the stored hash, never the
  // password itself.
  std::string adminPassword;
  std::vector<std::string> eligibleLuckyNumbers;
  std::string shownLuckyNumber;
  // The one in-memory DLL loader, holding the skin engine once it is mapped.
  std::unique_ptr<MemoryDll> skinEngineModule;
  // The shortcut help window that the start-up opened, kept while the program runs.
  std::unique_ptr<appearance::ShortcutHelpWindow> shortcutHelpAtStart;
  // The holder of the one report object: empty until the winners report first needs it.
  std::unique_ptr<report::ReportEngine> reportObject;
  // The data window's page states, which outlive every opening of the window.
  manage::DataPageStates dataPages;
  // The latest import of participants: whether a workbook was chosen, its path, and the
  // columns of its first worksheet with their header texts.
  int importFileChosen = 0;
  std::string importFilePath;
  int importColumnCount = 0;
  std::vector<manage::ImportColumn> importHeaderCells;
};

}  // namespace frame
