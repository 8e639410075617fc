// The data window's frame and its controls, page by page, as rows of a layout table.
#include "manage/data_window_layout.h"

#include "manage/preset_page.h"
#include "toolkit/tab_control.h"

namespace manage {

using tk::ControlKind;
using tk::ControlSpec;
using tk::Rgb;

namespace {

const tk::Font kSong16{"宋体", 16};
const tk::Colour kBlack = Rgb(0, 0, 0);
const tk::Colour kWhite = Rgb(255, 255, 255);

constexpr char kTabs[] = "选择夹1";
const tk::Rect kTabsGeometry{-1, 0, 642, 317};
// One rectangle serves all six pages. Values at namespace scope are initialised in the order they
// are defined, so this line must stay below kTabsGeometry, whose width and height it reads.
const tk::Rect kPageGeometry = tk::TabControl::PageArea(kTabsGeometry.width, kTabsGeometry.height);
// The index is the page number used throughout this file: 0 for the company page, 1 to 4 for the
// preset pages, 5 for the participants.
constexpr const char* kPages[] = {"选择夹1_页0", "选择夹1_页1", "选择夹1_页2",
                                  "选择夹1_页3", "选择夹1_页4", "选择夹1_页5"};

// The index is not checked and must lie between 0 and 5. Each page names the tab control as its
// parent, while the controls on it name the page or a group box.
ControlSpec Page(int index, const char* tabText) {
  return {.kind = ControlKind::TabPage,
          .name = kPages[index],
          .parent = kTabs,
          .geometry = kPageGeometry,
          .text = tabText};
}

// Positions count from the parent's corner, not the window's: 标签1 at (8, 17) in 分组框2, which sits
// at (116, 205), lands at (124, 222) on the page.
ControlSpec Group(const char* name, const char* parent, tk::Rect geometry) {
  return {.kind = ControlKind::GroupBox, .name = name, .parent = parent, .geometry = geometry};
}

ControlSpec Text(const char* name, const char* parent, tk::Rect geometry, const char* text) {
  return {.kind = ControlKind::Label,
          .name = name,
          .parent = parent,
          .geometry = geometry,
          .text = text,
          .textColour = kBlack};
}

// The options are flags joined with |. The default 0 sets none of them, which gives the plain
// input boxes; the description boxes pass read-only, borderless and centred together.
ControlSpec Edit(const char* name, const char* parent, tk::Rect geometry, unsigned options = 0,
                 const char* text = "") {
  return {.kind = ControlKind::EditBox,
          .name = name,
          .parent = parent,
          .geometry = geometry,
          .text = text,
          .textColour = kBlack,
          .backColour = kWhite,
          .options = options};
}

// A read-only text of several lines, without a frame, centred.
ControlSpec Memo(const char* name, const char* parent, tk::Rect geometry, const char* text) {
  ControlSpec row =
      Edit(name, parent, geometry, tk::kReadOnly | tk::kNoBorder | tk::kCentred, text);
  row.kind = ControlKind::MemoBox;
  return row;
}

// A row only places the button. Its click handler is attached later by looking up this name, so a
// rename has to be made in both places.
ControlSpec Push(const char* name, const char* parent, tk::Rect geometry, const char* text) {
  return {.kind = ControlKind::Button,
          .name = name,
          .parent = parent,
          .geometry = geometry,
          .text = text};
}

void AddCompanyPage(std::vector<ControlSpec>& rows) {
  const char* page = kPages[0];
  // Group boxes come before the controls that name them as parent. 分组框1 ends at y 208 while the
  // two boxes below start at 205, so the order of the rows decides which frame lies on top in
  // those 3 pixels. Both rows of boxes end at x 633: 9 + 624 and 116 + 517.
  rows.insert(rows.end(),
              {
                  Group("分组框1", page, {9, 3, 624, 205}),
                  {.kind = ControlKind::ListView,
                   .name = "超级列表框_公司信息表显示",
                   .parent = "分组框1",
                   .geometry = {8, 13, 608, 184},
                   .columns = {{"记录顺序", 0}, {"当前公司名称", 200}, {"当前活动名称", 400}}},
                  Group("分组框22", page, {9, 205, 99, 80}),
                  {.kind = ControlKind::RadioButton,
                   .name = "单选框_标题显示",
                   .parent = "分组框22",
                   .geometry = {8, 17, 87, 24},
                   .text = "标题显示",
                   .options = tk::kChecked},
                  {.kind = ControlKind::RadioButton,
                   .name = "单选框_标题隐藏",
                   .parent = "分组框22",
                   .geometry = {8, 45, 87, 24},
                   .text = "标题隐藏"},
                  Group("分组框2", page, {116, 205, 517, 80}),
                  Text("标签1", "分组框2", {8, 17, 72, 20}, "公司名称："),
                  Edit("编辑框_公司名称", "分组框2", {87, 17, 351, 20}),
                  Text("标签2", "分组框2", {8, 45, 72, 20}, "活动名称："),
                  Edit("编辑框_活动名称", "分组框2", {87, 45, 351, 20}),
                  Push("按钮_修改", "分组框2", {444, 14, 64, 54}, "修改"),
              });
}

// One template for the four preset pages: names, texts, label width and the size of the input
// group come from the spec, all other positions are fixed. The list columns take 0 + 60 + 178 =
// 238 of the list's 242 pixels, so a wider column needs a wider list. The edit boxes and the last
// button share the right edge 349, which inputGroupWidth has to exceed.
void AddPresetPage(std::vector<ControlSpec>& rows, const char* page, const PresetPageSpec& p) {
  rows.insert(rows.end(),
              {
                  Group(p.listGroup, page, {9, 3, 257, 285}),
                  {.kind = ControlKind::ListView,
                   .name = p.list,
                   .parent = p.listGroup,
                   .geometry = {6, 12, 242, 265},
                   .columns = {{"记录顺序", 0}, {"编号", 60}, {p.textHeading, 178}}},
                  Group(p.descriptionGroup, page, {269, 3, 364, 165}),
                  Edit(p.descriptionEdit, p.descriptionGroup, {8, 14, 348, 143},
                       tk::kReadOnly | tk::kNoBorder | tk::kCentred, p.descriptionText),
                  Group(p.inputGroup, page, {269, 167, p.inputGroupWidth, p.inputGroupHeight}),
                  Text(p.numberLabel, p.inputGroup, {16, 20, p.labelWidth, 20}, "编    号："),
                  Edit(p.numberEdit, p.inputGroup, {97, 20, 252, 24}, tk::kIntegerInput),
                  Text(p.textLabel, p.inputGroup, {16, 48, p.labelWidth, 20}, p.textLabelText),
                  Edit(p.textEdit, p.inputGroup, {97, 48, 252, 24}),
                  Push(p.newButton, p.inputGroup, {97, 81, 78, 29}, "新增"),
                  Push(p.saveButton, p.inputGroup, {184, 81, 78, 29}, "保存"),
                  Push(p.deleteButton, p.inputGroup, {271, 81, 78, 29}, "删除"),
              });
}

void AddParticipantsPage(std::vector<ControlSpec>& rows) {
  const char* page = kPages[5];
  rows.insert(
      rows.end(),
      {
          Group("分组框17", page, {6, 3, 628, 49}),
          Text("标签11", "分组框17", {9, 16, 55, 24}, "幸运号："),
          Edit("编辑框_幸运号", "分组框17", {70, 16, 79, 24}, tk::kCentred, "51888"),
          Text("标签12", "分组框17", {158, 16, 41, 24}, "工号："),
          Edit("编辑框_工号", "分组框17", {201, 16, 100, 24}),
          Text("标签13", "分组框17", {310, 16, 44, 24}, "部门："),
          Edit("编辑框_部门", "分组框17", {354, 16, 131, 24}),
          Text("标签14", "分组框17", {493, 16, 41, 24}, "姓名："),
          Edit("编辑框_姓名", "分组框17", {537, 16, 84, 24}),
          Group("分组框16", page, {6, 46, 371, 199}),
          {.kind = ControlKind::DataGrid,
           .name = "高级表格_基础设置_所有人员信息表",
           .parent = "分组框16",
           .geometry = {6, 12, 358, 185}},
          Group("分组框18", page, {375, 46, 259, 64}),
          Push("按钮_抽奖人员数据_新增一条记录", "分组框18", {7, 11, 77, 49}, "新增一条记录"),
          Push("按钮_抽奖人员数据_保存当前记录", "分组框18", {90, 11, 77, 49}, "保存当前记录"),
          Push("按钮_抽奖人员数据删除当前记录", "分组框18", {176, 11, 77, 49}, "删除当前记录"),
          Group("分组框20", page, {376, 102, 258, 78}),
          Memo("编辑框_所有人员信息表_预设说明", "分组框20", {5, 26, 243, 32},
               "该页面为\r\n所有抽奖人员信息设置窗口"),
          // The import's and the report's buttons share this group box.
          Group("分组框19", page, {377, 173, 257, 116}),
          Push("按钮_打开Excel导入模板", "分组框19", {4, 10, 167, 49}, "打开Excel导入模板"),
          Push("按钮_注册报表控件", "分组框19", {173, 10, 79, 49}, "注册报表控件"),
          Push("按钮_抽奖人员数据_打印或导出抽奖结果", "分组框19", {4, 62, 89, 49},
               "打印或导出抽奖结果"),
          Push("按钮_抽奖人员数据_删除全部记录", "分组框19", {93, 62, 79, 49}, "删除全部记录"),
          Push("按钮_抽奖人员数据_导入外部数据", "分组框19", {173, 62, 79, 49}, "导入外部数据"),
          Group("分组框21", page, {6, 243, 371, 46}),
          {.kind = ControlKind::ProgressBar,
           .name = "进度条1",
           .parent = "分组框21",
           .geometry = {3, 16, 364, 24},
           .minimum = 0,
           .maximum = 100},
      });
}

std::vector<ControlSpec> Rows() {
  std::vector<ControlSpec> rows = {
      {.kind = ControlKind::TabControl, .name = kTabs, .geometry = kTabsGeometry},
      Page(0, "公司及活动信息"),
  };
  // Preset i belongs to page i + 1, since page 0 is the company page: i = 0 gives 选择夹1_页1 and i =
  // 3 gives 选择夹1_页4. The second loop below must use the same shift, or a tab would carry another
  // page's controls.
  for (int i = 0; i < 4; ++i) {
    rows.push_back(Page(i + 1, kPresetPages[static_cast<std::size_t>(i)].tabText));
  }
  rows.push_back(Page(5, "抽奖人员数据管理"));
  AddCompanyPage(rows);
  for (int i = 0; i < 4; ++i) {
    AddPresetPage(rows, kPages[i + 1], kPresetPages[static_cast<std::size_t>(i)]);
  }
  AddParticipantsPage(rows);
  return rows;
}

}  // namespace

tk::WindowStyle DataWindowStyle() {
  tk::WindowStyle style;
  style.caption = "各项基础数据预设及管理";
  // Only the size matters for placing the window, because centred is set below. The border is
  // fixed and there is no maximise box, which suits the fixed pixel positions of the controls.
  style.geometry = {0, 0, 647, 357};
  style.border = tk::BorderStyle::Fixed;
  style.minimiseBox = false;
  style.maximiseBox = false;
  style.closeBox = true;
  style.movable = true;
  style.centred = true;
  style.escCloses = true;
  style.inTaskbar = true;
  style.font = kSong16;
  return style;
}

// Rows are in stacking order within each parent, bottom first; every page's rows follow the
// six pages, so that the tabs are in place before anything lies on them.
const std::vector<ControlSpec>& DataWindowLayout() {
  // Built once, at the first call, and kept until the program ends, so the returned reference
  // stays valid while the window itself is made anew at every opening.
  static const std::vector<ControlSpec> rows = Rows();
  return rows;
}

}  // namespace manage
