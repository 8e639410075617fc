#include "frame/program.h"

#include <algorithm>

#include "appearance/look_at_start.h"
#include "appearance/settings_file.h"
#include "appearance/settings_keys.h"
#include "appearance/shortcut_help_window.h"
#include "data/schema.h"
#include "draw/draw_engine.h"
#include "draw/draw_interval.h"
#include "draw/draw_screen.h"
#include "draw/round_inputs.h"
#include "draw/screen_layout.h"
#include "draw/statistics.h"
#include "draw/winner_lists.h"
#include "frame/login_window.h"
#include "frame/skin_service.h"
#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/ui.h"

namespace frame {

namespace {
constexpr char kVersionText[] = " V 5.77";
constexpr char kProgramName[] = " —— Tamrel抽奖程序";
constexpr char kDatabaseFile[] = "抽奖数据.mdb";
constexpr char kOpenFailed[] =
    "连接数据库失败，请检查程序运行目录是否含有数据库文件且文件名正确，谢谢";
}  // namespace

SkinEngineSource StoredSkinEngine() { return {&MachineLoaderSystem(), StoredEngineImage()}; }

Program::Program(tk::Backend& backend, platform::System& system, SkinEngineSource skinEngine)
    : ui_(std::make_unique<tk::Ui>(backend)), system_(system), skinEngine_(skinEngine) {}

// Defined here, where tk::Ui and draw::DrawScreen are complete types; the header only declares
// them, and unique_ptr cannot delete an incomplete type. Members go in reverse order, so the
// screen goes before the state it refers to.
Program::~Program() = default;

void Program::Start() {
  InitProgramState();
  ui_->SetCleanUp([this] { ReleaseProgramState(); });
  LoadSkinEngine(*state_->skinEngineModule, skinEngine_.image);
  screen_ = std::make_unique<draw::DrawScreen>(*state_);
  tk::Window& window = screen_->GetWindow();
  window.onCreated = [this] { OnDrawScreenCreated(); };
  window.onDestroying = [this] { OnDrawScreenDestroying(); };
  window.Show();
}

int Program::Run() {
  ui_->RunMessageLoop(screen_->GetWindow());
  ui_->RunCleanUp();
  return 0;
}

void Program::InitProgramState() {
  state_ = std::make_unique<ProgramState>(*ui_, system_);
  state_->skinEngineModule = std::make_unique<MemoryDll>(*skinEngine_.system);
}

// Empties parts of the state but keeps the object itself, so State() and the screen's reference
// stay valid. skinEngineModule is null from here on, so no skin may be applied afterwards.
void Program::ReleaseProgramState() {
  state_->eligibleLuckyNumbers.clear();
  state_->shownLuckyNumber.clear();
  state_->reportObject.reset();
  // Calls the engine for process detach and releases its memory.
  state_->skinEngineModule.reset();
  state_->versionText.clear();
  state_->importFilePath.clear();
  state_->importHeaderCells.clear();
  state_->databasePath.clear();
  state_->adminPassword.clear();
  released_ = true;
}

void Program::OnDrawScreenCreated() {
  ProgramState& state = *state_;
  state.versionText = kVersionText;
  // The three integers keep their default 0, as in this skin's table row; the QQ2008 row holds 100
  // first, which a caller would have to pass.
  ApplySkin(*state.skinEngineModule, EmbeddedSkinBytes("中国大红"), "");

  state.databasePath = platform::JoinPath(system_.ProgramDirectory(), kDatabaseFile);
  // A failure ends the set-up after one message: no login, no lists, no random seed.
  if (!state.database.OpenDatabase(state.databasePath, "")) {
    ui_->Message(kOpenFailed, "", tk::kMbIconStop);
    return;
  }

  ShowCompanyTitles(state, *screen_);

  LoginWindow login(state);
  if (!login.Run()) return;

  draw::DrawScreen& screen = *screen_;
  const appearance::SettingsFile& settings = state.settings;
  draw::LayoutTitles(screen);
  appearance::ApplyTitleLookFromSettings(screen, settings);
  draw::LayoutPanels(screen);
  draw::LayoutCentreLabels(screen);
  appearance::ApplyNameLabelLookFromSettings(screen, settings);
  appearance::ApplyMarqueeLookFromSettings(screen, settings);
  appearance::ApplyBackgroundPictureFromSettings(screen, settings);
  draw::LayoutPanels(screen);
  draw::ApplyDrawIntervalFromSettings(screen);
  draw::BuildEligibleList(screen);

  // Set before the grids are initialised below, because the old systems use a smaller grid size.
  state.isXpOr2003 = IsXpOr2003(system_.OperatingSystemName()) ? 1 : 0;
  state.gridSizeValue = 20;

  draw::InitWinnersGrid(screen);
  draw::LoadWinnersGrid(screen);
  draw::RefreshStatistics(screen);
  draw::InitRoundGrid(screen);

  system_.SeedRandom(system_.ClockSeed());

  draw::FillLevelCombo(screen);
  draw::FillGuestCombo(screen);
  draw::FillAwardCombo(screen, draw::kPrizeKind);

  appearance::ApplyStatisticsColourFromSettings(screen, settings);
  appearance::ApplyCumulativeColourFromSettings(screen, settings);
  appearance::ApplyCumulativePanelColourFromSettings(screen, settings);

  if (appearance::SettingBoolean(
          settings.ReadSetting(appearance::settings::kStartSection,
                               appearance::settings::kShortcutHelpAtStartKey))) {
    appearance::OpenShortcutHelpAtStart(screen);
  }

  const bool titlesShown = appearance::SettingBoolean(settings.ReadSetting(
      appearance::settings::kTitleVisibilitySection, appearance::settings::kTitlesShownKey));
  screen.Title1().SetVisible(titlesShown);
  screen.Title2().SetVisible(titlesShown);

  screen.Control("组合框_奖项等级").SetFocus();
}

void Program::OnDrawScreenDestroying() { state_->database.CloseRecordset(); }

// Needs an open database and versionText already set. Nothing is put between the two names: "A"
// and "B" give a caption that starts with "AB ——".
void ShowCompanyTitles(ProgramState& state, draw::DrawScreen& screen) {
  data::SharedDataAccess& db = state.database;
  db.OpenTable(data::kCompanyTable);
  const std::string company = db.ReadText("公司名称");
  const std::string event = db.ReadText("活动名称");
  db.CloseRecordset();
  screen.GetWindow().SetCaption(company + event + kProgramName + state.versionText);
  screen.Title1().SetText(company);
  screen.Title2().SetText(event);
}

bool IsXpOr2003(const std::string& operatingSystemName) {
  const std::string lower = platform::LowerAscii(operatingSystemName);
  return lower.find("xp") != std::string::npos || lower.find("2003") != std::string::npos;
}

int StartProgram(tk::Backend& backend, platform::System& system) {
  Program program(backend, system, StoredSkinEngine());
  program.Start();
  return program.Run();
}

}  // namespace frame
