#include "toolkit/layout_table.h"

#include "platform/resources.h"
#include "toolkit/basic_controls.h"
#include "toolkit/choice_controls.h"
#include "toolkit/data_grid.h"
#include "toolkit/list_view.h"
#include "toolkit/page_view.h"
#include "toolkit/picture_controls.h"
#include "toolkit/progress_bar.h"
#include "toolkit/setting_controls.h"
#include "toolkit/tab_control.h"
#include "toolkit/window.h"

namespace tk {

namespace {

// Maps the row's kind to a concrete type and hands it back as a plain Control, which is why the
// kind settings later have to recover the type by cast. A new ControlKind needs a case here.
Control& AddOfKind(Window& window, const ControlSpec& row, Control* parent) {
  switch (row.kind) {
    case ControlKind::Label:
      return window.Add<Label>(row.name, row.geometry, parent);
    case ControlKind::EditBox:
      return window.Add<EditBox>(row.name, row.geometry, parent);
    case ControlKind::Button:
      return window.Add<Button>(row.name, row.geometry, parent);
    case ControlKind::Timer:
      return window.Add<Timer>(row.name, row.geometry, parent);
    case ControlKind::TransparentLabel:
      return window.Add<TransparentLabel>(row.name, row.geometry, parent);
    case ControlKind::PictureButton:
      return window.Add<PictureButton>(row.name, row.geometry, parent);
    case ControlKind::ShapeBox:
      return window.Add<ShapeBox>(row.name, row.geometry, parent);
    case ControlKind::PictureBox:
      return window.Add<PictureBox>(row.name, row.geometry, parent);
    case ControlKind::AnimationBox:
      return window.Add<AnimationBox>(row.name, row.geometry, parent);
    case ControlKind::Slider:
      return window.Add<Slider>(row.name, row.geometry, parent);
    case ControlKind::GroupBox:
      return window.Add<GroupBox>(row.name, row.geometry, parent);
    case ControlKind::RadioButton:
      return window.Add<RadioButton>(row.name, row.geometry, parent);
    case ControlKind::ComboBox:
      return window.Add<ComboBox>(row.name, row.geometry, parent);
    case ControlKind::DataGrid:
      return window.Add<DataGrid>(row.name, row.geometry, parent);
    case ControlKind::TabControl:
      return window.Add<TabControl>(row.name, row.geometry, parent);
    case ControlKind::TabPage:
      return window.Add<TabPage>(row.name, row.geometry, parent);
    case ControlKind::ListView:
      return window.Add<ListView>(row.name, row.geometry, parent);
    case ControlKind::ProgressBar:
      return window.Add<ProgressBar>(row.name, row.geometry, parent);
    case ControlKind::PageView:
      return window.Add<PageView>(row.name, row.geometry, parent);
    case ControlKind::CheckBox:
      return window.Add<CheckBox>(row.name, row.geometry, parent);
    case ControlKind::FontBox:
      return window.Add<FontBox>(row.name, row.geometry, parent);
    case ControlKind::ColourPicker:
      return window.Add<ColourPicker>(row.name, row.geometry, parent);
    case ControlKind::BrowseEdit:
      return window.Add<BrowseEdit>(row.name, row.geometry, parent);
    case ControlKind::MemoBox:
      return window.Add<MemoBox>(row.name, row.geometry, parent);
  }
  // Reached only by a kind that no case handles; such a row becomes a Label.
  return window.Add<Label>(row.name, row.geometry, parent);
}

// A row may list fewer pictures than its control can take: with one name, index 0 loads it and
// indexes 1 and 2 give empty bytes without a resource lookup.
std::string Picture(const ControlSpec& row, std::size_t index) {
  return index < row.pictures.size() ? platform::LoadResourceBytes(row.pictures[index])
                                     : std::string();
}

Alignment HorizontalAlignment(unsigned options) {
  return (options & kCentred) ? Alignment::Centre : Alignment::Left;
}

void ApplyKindSettings(Control& control, const ControlSpec& row) {
  const unsigned o = row.options;
  if (auto* edit = dynamic_cast<EditBox*>(&control)) {
    edit->SetReadOnly(o & kReadOnly);
    edit->SetPassword(o & kPassword);
    edit->SetBorder(!(o & kNoBorder));
    if (o & kIntegerInput) edit->SetIntegerInput(true, row.minimum, row.maximum, o & kSpinner);
    edit->SetTextAlignment(HorizontalAlignment(o));
  } else if (auto* label = dynamic_cast<Label*>(&control)) {
    label->SetTextAlignment(HorizontalAlignment(o));
  } else if (auto* transparent = dynamic_cast<TransparentLabel*>(&control)) {
    transparent->SetTextAlignment(HorizontalAlignment(o));
    transparent->SetVerticallyCentred(o & kVCentred);
  } else if (auto* shape = dynamic_cast<ShapeBox*>(&control)) {
    shape->SetLineColour(row.lineColour);
  } else if (auto* picture = dynamic_cast<PictureBox*>(&control)) {
    picture->SetPicture(Picture(row, 0));
    if (control.Kind() == ControlKind::PictureBox) {
      picture->SetFit((o & kStretched) ? PictureFit::Stretched : PictureFit::OwnSize);
    }
  } else if (auto* button = dynamic_cast<PictureButton*>(&control)) {
    button->SetPictures(Picture(row, 0), Picture(row, 1), Picture(row, 2));
  } else if (auto* slider = dynamic_cast<Slider*>(&control)) {
    slider->SetVertical(o & kVertical);
    slider->SetRange(row.minimum, row.maximum);
    slider->SetPosition(row.position);
  } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    combo->SetTyping(!(o & kListOnly));
  } else if (auto* radio = dynamic_cast<RadioButton*>(&control)) {
    radio->SetChecked(o & kChecked);
  } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
    check->SetChecked(o & kChecked);
  } else if (auto* list = dynamic_cast<ListView*>(&control)) {
    list->SetColumns(row.columns);
  } else if (auto* bar = dynamic_cast<ProgressBar*>(&control)) {
    bar->SetRange(row.minimum, row.maximum);
    bar->SetPosition(row.position);
  }
}

}  // namespace

void BuildControls(Window& window, std::span<const ControlSpec> rows) {
  for (const ControlSpec& row : rows) {
    // A null parent means the window itself. A named parent must stand in an earlier row, since a
    // later one has not been added when Find runs.
    Control* parent = row.parent.empty() ? nullptr : window.Find(row.parent);
    Control& control = AddOfKind(window, row, parent);
    control.SetText(row.text);
    // Only the face decides: a row that gives a size but no face takes the window's whole font,
    // size included.
    control.SetFont(row.font.face.empty() ? window.Style().font : row.font);
    control.SetTextColour(row.textColour);
    control.SetBackColour(row.backColour);
    // These two options only switch off; without them the control's initial state is left alone.
    if (row.options & kHidden) control.SetVisible(false);
    if (row.options & kDisabled) control.SetEnabled(false);
    ApplyKindSettings(control, row);
  }
}

}  // namespace tk
