// Reading and storing the company and event names; the draw screen's caption and title lines
// follow a change at once.
#include "manage/company_page.h"

#include "frame/program.h"
#include "frame/program_state.h"
#include "manage/data_window.h"
#include "platform/text.h"
#include "toolkit/list_view.h"

namespace manage {

namespace {
constexpr char kCompanyQuery[] = "select * from 公司信息表";
}  // namespace

// Copies both texts out while the recordset is open, then fills the list and the edit boxes.
// Clearing the list first keeps it at one row after a reload.
void LoadCompanyInfo(DataWindow& window) {
  data::SharedDataAccess& db = window.State().database;
  db.OpenQuery(kCompanyQuery);
  const std::string company = db.ReadText("公司名称");
  const std::string event = db.ReadText("活动名称");
  auto& list = window.Get<tk::ListView>("超级列表框_公司信息表显示");
  list.ClearItems();
  // The first cell stays empty because its column has width 0 in the layout.
  list.AddItem({"", company, event});
  window.Control("编辑框_公司名称").SetText(company);
  window.Control("编辑框_活动名称").SetText(event);
  db.CloseRecordset();
}

// Closes the shared recordset before LoadCompanyInfo queries again, so list, boxes and caption all
// show the stored, trimmed texts.
void OnCompanyModifyClicked(DataWindow& window) {
  data::SharedDataAccess& db = window.State().database;
  db.OpenQuery(kCompanyQuery);
  db.WriteText("公司名称", platform::Trim(window.Control("编辑框_公司名称").Text()));
  db.WriteText("活动名称", platform::Trim(window.Control("编辑框_活动名称").Text()));
  db.Update();
  db.CloseRecordset();
  LoadCompanyInfo(window);
  frame::ShowCompanyTitles(window.State(), window.Screen());
}

}  // namespace manage
