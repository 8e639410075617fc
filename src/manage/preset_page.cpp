// The preset pages' table of names and their operations, the same on every page.
#include "manage/preset_page.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/schema.h"
#include "draw/round_inputs.h"
#include "frame/program_state.h"
#include "manage/data_window.h"
#include "platform/text.h"
#include "toolkit/basic_controls.h"
#include "toolkit/list_view.h"
#include "toolkit/ui.h"

namespace manage {

namespace {

// Runs the add, edit and delete cycle of a page that shows one database table in a list and one of
// its records in two edit boxes. A spec entry supplies control names, table, text column, state
// slot and refresh function, so the same methods serve each entry. Reload fills the list from the
// table and then ShowItem copies one row into the boxes and remembers its record order. Save and
// delete use that remembered record order as their key, and newMode decides whether a save inserts
// or updates. Both finish by calling the spec's refresh function for the draw screen.
constexpr char kErrorTitle[] = "错误提示：";
constexpr char kNumberMissing[] = "编号不能为空，请输入对应编号！";
constexpr char kConfirmDelete[] = "你确定的要删除该记录吗？";
constexpr char kNoticeTitle[] = "温馨提示：";

// The award list shows prizes or cash amounts; it is reloaded for the kind it shows now,
// whichever of the two tables changed.
void RefreshAwardCombo(draw::DrawScreen& screen) {
  // The kind is read at the moment of the call, so a change to the table that is not on display
  // simply reloads the same choices.
  draw::FillAwardCombo(screen, draw::SelectedAwardKind(screen));
}

}  // namespace

// The designated initialisers must follow the order in which PresetPageSpec declares its fields,
// or the code does not compile. The table and textField strings are joined into SQL text as they
// stand, so they must remain valid table and column names.
const std::array<PresetPageSpec, 4> kPresetPages = {{
    {.tabText = "奖项等级预设",
     .table = data::kLevelTable,
     .textField = "奖项等级",
     .list = "超级列表框_奖项等级",
     .textHeading = "奖项等级",
     .numberEdit = "编辑框_奖项等级_编号",
     .textEdit = "编辑框_奖项等级_奖项等级",
     .numberLabel = "标签3",
     .textLabel = "标签4",
     .textLabelText = "奖项等级：",
     .newButton = "按钮_奖项等级设置_新增",
     .saveButton = "按钮_奖项等级设置_保存",
     .deleteButton = "按钮_奖项等级设置_删除",
     .descriptionEdit = "编辑框_奖项等级预设说明",
     .descriptionText = "该页面为奖项等级预设位置",
     .listGroup = "分组框4",
     .descriptionGroup = "分组框6",
     .inputGroup = "分组框5",
     .inputGroupWidth = 365,
     .inputGroupHeight = 119,
     .labelWidth = 75,
     .emptyTextMessage = "奖项等级不能为空，请输入你要新增的奖项等级！",
     .state = &DataPageStates::level,
     .refreshDrawScreen = draw::FillLevelCombo},
    {.tabText = "奖品预设",
     .table = data::kPrizeTable,
     .textField = "奖品预设",
     .list = "超级列表框_奖品项目预设",
     .textHeading = "奖品项目",
     .numberEdit = "编辑框_奖品预设_编号",
     .textEdit = "编辑框_奖品预设_奖品项目",
     .numberLabel = "标签6",
     .textLabel = "标签5",
     .textLabelText = "奖品项目：",
     .newButton = "按钮_奖品项目预设_新增",
     .saveButton = "按钮_奖品项目预设_保存",
     .deleteButton = "按钮_奖品项目预设_删除",
     .descriptionEdit = "编辑框_奖品预设说明",
     .descriptionText = "该页面为奖品项目预设位置",
     .listGroup = "分组框7",
     .descriptionGroup = "分组框8",
     .inputGroup = "分组框9",
     .inputGroupWidth = 364,
     .inputGroupHeight = 122,
     .labelWidth = 77,
     .emptyTextMessage = "奖品项目不能为空，请输入你要新增的奖品项目！",
     .state = &DataPageStates::prize,
     .refreshDrawScreen = RefreshAwardCombo},
    {.tabText = "奖金预设",
     .table = data::kCashTable,
     .textField = "奖金预设",
     .list = "超级列表框_奖金项目预设",
     .textHeading = "奖金项目",
     .numberEdit = "编辑框_奖金预设_编号",
     .textEdit = "编辑框_奖金预设_奖金项目",
     .numberLabel = "标签8",
     .textLabel = "标签7",
     .textLabelText = "奖金项目：",
     .newButton = "按钮_奖金项目预设_新增",
     .saveButton = "按钮_奖金项目预设_保存",
     .deleteButton = "按钮_奖金项目预设_删除",
     .descriptionEdit = "编辑框_奖金预设说明",
     .descriptionText = "该页面为奖金项目预设位置",
     .listGroup = "分组框10",
     .descriptionGroup = "分组框11",
     .inputGroup = "分组框12",
     .inputGroupWidth = 364,
     .inputGroupHeight = 122,
     .labelWidth = 77,
     .emptyTextMessage = "奖金项目不能为空，请输入你要新增的奖金项目！",
     .state = &DataPageStates::cash,
     .refreshDrawScreen = RefreshAwardCombo},
    {.tabText = "抽奖嘉宾预设",
     .table = data::kGuestTable,
     .textField = "抽奖嘉宾预设",
     .list = "超级列表框_抽奖嘉宾预设",
     .textHeading = "抽奖嘉宾",
     .numberEdit = "编辑框_抽奖嘉宾预设_编号",
     .textEdit = "编辑框_抽奖嘉宾预设_抽奖嘉宾",
     .numberLabel = "标签10",
     .textLabel = "标签9",
     .textLabelText = "抽奖嘉宾：",
     .newButton = "按钮_抽奖嘉宾预设_新增",
     .saveButton = "按钮_抽奖嘉宾预设_保存",
     .deleteButton = "按钮_抽奖嘉宾预设_删除",
     .descriptionEdit = "编辑框_抽奖嘉宾预设说明",
     .descriptionText = "该页面为抽奖嘉宾预设位置",
     .listGroup = "分组框13",
     .descriptionGroup = "分组框14",
     .inputGroup = "分组框15",
     .inputGroupWidth = 364,
     .inputGroupHeight = 122,
     .labelWidth = 77,
     .emptyTextMessage = "抽奖嘉宾不能为空，请输入你要新增的抽奖嘉宾！",
     .state = &DataPageStates::guest,
     .refreshDrawScreen = draw::FillGuestCombo},
}};

int PresetNumber(const std::string& text) {
  const long long number = platform::ToInteger(platform::Trim(text));
  return static_cast<int>(std::clamp<long long>(number, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()));
}

// The handlers capture this, so the page must stay at the same address for as long as the controls
// can call them. The spec is held by reference and must outlive the page too, as the entries of
// kPresetPages do.
PresetPage::PresetPage(DataWindow& window, const PresetPageSpec& page)
    : window_(window), spec_(page) {
  window_.Control(spec_.newButton).onClick = [this] { OnNewClicked(); };
  List().onSelectionChanged = [this] { OnSelectionChanged(); };
  window_.Control(spec_.saveButton).onClick = [this] { OnSaveClicked(); };
  window_.Control(spec_.deleteButton).onClick = [this] { OnDeleteClicked(); };
}

// The spec holds a pointer to a member of DataPageStates, which selects this page's own slot in
// the window's shared page states.
PresetPageState& PresetPage::State() { return window_.Pages().*spec_.state; }
tk::ListView& PresetPage::List() { return window_.Get<tk::ListView>(spec_.list); }
tk::EditBox& PresetPage::NumberEdit() { return window_.Get<tk::EditBox>(spec_.numberEdit); }
tk::EditBox& PresetPage::TextEdit() { return window_.Get<tk::EditBox>(spec_.textEdit); }

void PresetPage::ShowItem(int index) {
  tk::ListView& list = List();
  // Column 0 holds the record order. It is kept as text and later becomes the key in the update
  // and delete statements, so it must change together with the two boxes.
  State().selectedRecordOrder = list.ItemText(index, 0);
  NumberEdit().SetText(list.ItemText(index, 1));
  TextEdit().SetText(list.ItemText(index, 2));
}

void PresetPage::Reload(int index) {
  data::SharedDataAccess& db = window_.State().database;
  tk::ListView& list = List();
  // Rows are appended below, so without this step a reload would show the old rows as well.
  list.ClearItems();
  db.OpenQuery(std::string("select * from ") + spec_.table);
  const int count = db.RecordCount();
  for (int i = 0; i < count; ++i) {
    // The order of the columns is a contract with ShowItem, which reads record order, number and
    // text from columns 0, 1 and 2.
    list.AddItem({std::to_string(db.ReadInteger("记录顺序")),
                  std::to_string(db.ReadInteger("编号")), db.ReadText(spec_.textField)});
    db.MoveNext();
  }
  ShowItem(index);
  // Any reload ends the entry of a new record, so the next save updates the current record unless
  // New is clicked again.
  State().newMode = 0;
}

void PresetPage::OnNewClicked() {
  // This flag alone makes the next save insert a record. Nothing is written to the table until
  // then.
  State().newMode = 1;
  NumberEdit().SetText("");
  TextEdit().SetText("");
}

void PresetPage::OnSelectionChanged() {
  const int index = List().SelectedIndex();
  // The index is remembered so that a save can rebuild the list and return to the same row.
  State().selectedIndex = index;
  ShowItem(index);
}

void PresetPage::OnSaveClicked() {
  tk::Ui& ui = window_.State().ui;
  // Both checks come before any database call, so a refused save leaves the table and the typed
  // text as they were and puts the focus on the box to fill in.
  if (NumberEdit().Text().empty()) {
    ui.Message(kNumberMissing, kErrorTitle, tk::kMbIconStop);
    NumberEdit().SetFocus();
    return;
  }
  if (TextEdit().Text().empty()) {
    ui.Message(spec_.emptyTextMessage, kErrorTitle, tk::kMbIconStop);
    TextEdit().SetFocus();
    return;
  }
  data::SharedDataAccess& db = window_.State().database;
  PresetPageState& state = State();
  const std::int64_t number = PresetNumber(NumberEdit().Text());
  const std::string text = platform::Trim(TextEdit().Text());
  if (state.newMode == 1) {
    db.OpenTable(spec_.table);
    db.AddNew();
    db.WriteInteger("编号", number);
    db.WriteText(spec_.textField, text);
    db.Update();
    db.CloseRecordset();
    // The table is opened again so that the count includes the record just added.
    db.OpenTable(spec_.table);
    // The last row is taken as the new record: with 4 records before the save the count is now 5
    // and the index 4.
    state.selectedIndex = db.RecordCount() - 1;
    Reload(state.selectedIndex);
    // Reload leaves its query open on the shared recordset, so it is closed here before other code
    // uses it.
    db.CloseRecordset();
  } else {
    // The record order is compared as a number; the empty text of no current record matches
    // no row.
    db.Execute(std::string("update ") + spec_.table + " set 编号=?, " + spec_.textField +
                   "=? where 记录顺序=?",
               {number, text, state.selectedRecordOrder});
    db.OpenTable(spec_.table);
    Reload(state.selectedIndex);
    db.CloseRecordset();
  }
  // This runs after an insert and an update alike, once the table holds the new values.
  spec_.refreshDrawScreen(window_.Screen());
}

void PresetPage::OnDeleteClicked() {
  tk::Ui& ui = window_.State().ui;
  // Every answer other than OK leaves the record in place.
  if (ui.Message(kConfirmDelete, kNoticeTitle, tk::kMbIconQuestion | tk::kMbOkCancel) !=
      tk::kIdOk) {
    return;
  }
  data::SharedDataAccess& db = window_.State().database;
  PresetPageState& state = State();
  db.Execute(std::string("delete from ") + spec_.table + " where 记录顺序=?",
             {state.selectedRecordOrder});
  db.OpenQuery(std::string("select * from ") + spec_.table);
  // The last remaining row becomes current. When the table is now empty the count is 0 and the
  // index -1, which matches no item and so leaves no current record.
  Reload(db.RecordCount() - 1);
  spec_.refreshDrawScreen(window_.Screen());
  state.selectedIndex -= 1;
}

}  // namespace manage
