// The data window's frame, the binding of its pages' handlers and what it does when it is
// created and destroyed.
#include "manage/data_window.h"

#include "appearance/title_switch.h"
#include "draw/draw_screen.h"
#include "frame/program_state.h"
#include "manage/company_page.h"
#include "manage/data_window_layout.h"
#include "manage/excel_import.h"
#include "manage/participants_page.h"
#include "manage/winners_report.h"
#include "toolkit/data_grid.h"

namespace manage {

// The controls are built first, because Control() dereferences what Find returns: each name used
// below must match a layout row exactly. The handlers capture this, so the object must stay in
// place while the window lives.
DataWindow::DataWindow(draw::DrawScreen& screen)
    : screen_(screen), window_(screen.State().ui, DataWindowStyle()) {
  tk::BuildControls(window_, DataWindowLayout());
  window_.onCreated = [this] { OnDataWindowCreated(); };
  window_.onDestroying = [this] { OnDataWindowDestroying(); };

  Control("按钮_修改").onClick = [this] { OnCompanyModifyClicked(*this); };
  Control("单选框_标题显示").onClick = [this] { appearance::OnShowTitlesClicked(screen_); };
  Control("单选框_标题隐藏").onClick = [this] { appearance::OnHideTitlesClicked(screen_); };

  // Follows the order of kPresetPages, as the layout does, so Preset(0) belongs to 选择夹1_页1.
  for (const PresetPageSpec& page : kPresetPages) {
    presets_.push_back(std::make_unique<PresetPage>(*this, page));
  }

  ParticipantsGrid(*this).onCursorChanged = [this] { OnParticipantRowChanged(*this); };
  Control("按钮_抽奖人员数据_新增一条记录").onClick = [this] { OnParticipantNewClicked(*this); };
  Control("按钮_抽奖人员数据_保存当前记录").onClick = [this] { OnParticipantSaveClicked(*this); };
  Control("按钮_抽奖人员数据删除当前记录").onClick = [this] { OnParticipantDeleteClicked(*this); };
  Control("按钮_抽奖人员数据_删除全部记录").onClick = [this] {
    OnParticipantDeleteAllClicked(*this);
  };
  Control("按钮_抽奖人员数据_导入外部数据").onClick = [this] { OnImportClicked(*this); };
  Control("按钮_打开Excel导入模板").onClick = [this] { OnOpenImportTemplateClicked(*this); };
  Control("按钮_抽奖人员数据_打印或导出抽奖结果").onClick = [this] {
    OnPrintResultsClicked(*this);
  };
  Control("按钮_注册报表控件").onClick = [this] { OnRegisterReportControlClicked(*this); };
}

frame::ProgramState& DataWindow::State() { return screen_.State(); }

DataPageStates& DataWindow::Pages() { return screen_.State().dataPages; }

void DataWindow::ShowModal() { window_.ShowModal(&screen_.GetWindow()); }

void DataWindow::OnDataWindowCreated() {
  LoadCompanyInfo(*this);
  data::SharedDataAccess& db = State().database;
  // The pages take turns on the one shared recordset: each table stays open through its Reload and
  // is closed before the next opens. Five records pass 4 to Reload, an empty table passes -1.
  for (auto& page : presets_) {
    db.OpenTable(page->Spec().table);
    const int count = db.RecordCount();
    page->Reload(count - 1);
    db.CloseRecordset();
  }
  InitParticipantsGrid(*this);
  LoadParticipantsGrid(*this);
  // The keyboard starts on the tabs, so that Esc and the arrow keys work at once.
  Control("选择夹1").SetFocus();
}

// The page states outlive the window, so without this reset the next opening would start with
// newMode as it was left.
void DataWindow::OnDataWindowDestroying() { Pages().participants.newMode = 0; }

// The window can be a local object because ShowModal returns only once it has closed.
void OpenDataWindow(draw::DrawScreen& screen) {
  DataWindow window(screen);
  window.ShowModal();
}

}  // namespace manage
