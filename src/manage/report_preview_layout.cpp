// The print preview window's layout table and its placement at every size of the window.
#include "manage/report_preview_layout.h"

#include <algorithm>
#include <vector>

#include "toolkit/types.h"

namespace manage {

namespace {

using tk::ControlKind;
using tk::ControlSpec;
using tk::Rgb;

// Describes the preview window as data and fits it to its size: a style for the frame, a fixed
// table of controls drawn up for an outer size of 1000 by 720, and LayOutPreview, which recomputes
// the parts that stretch. The table and LayOutPreview share the control names and the toolbar and
// frame sizes, so a change to one of these reaches both.
const tk::Colour kToolbarColour = Rgb(240, 240, 240);
const tk::Colour kDeskColour = Rgb(128, 128, 128);
constexpr int kToolbarHeight = 40;
// What a sizeable frame with a caption takes from the outer size at most; any rest of the
// client area shows the desk's grey, like the page view's own.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 39;

// A toolbar button; fields not named here keep their defaults.
ControlSpec Push(const char* name, tk::Rect geometry, const char* text) {
  return {.kind = ControlKind::Button,
          .name = name,
          .parent = kPreviewToolbar,
          .geometry = geometry,
          .text = text};
}

}  // namespace

// Without a title the dash is left out too.
std::string PreviewCaption(const std::string& title) {
  return title.empty() ? "打印预览" : "打印预览 - " + title;
}

tk::WindowStyle PreviewWindowStyle(const std::string& title) {
  tk::WindowStyle style;
  style.caption = PreviewCaption(title);
  // The same 1000 by 720 the table is drawn up for; change both together.
  style.geometry = {0, 0, 1000, 720};
  style.border = tk::BorderStyle::Sizeable;
  style.maximiseBox = true;
  style.centred = true;
  style.maximisedAtStart = true;
  style.escCloses = true;
  style.inTaskbar = false;
  style.background = kDeskColour;
  style.font = {"宋体", 18};
  return style;
}

// The table is built on the first call and lives until the program ends, so the returned span
// stays valid and the caller owns nothing.
std::span<const ControlSpec> PreviewWindowLayout() {
  static const std::vector<ControlSpec> rows = {
      {.kind = ControlKind::ShapeBox,
       .name = kPreviewToolbar,
       .geometry = {0, 0, 1000, kToolbarHeight},
       .backColour = kToolbarColour},
      Push(kPreviewFirst, {8, 5, 60, 30}, "首页"),
      Push(kPreviewPrevious, {72, 5, 72, 30}, "上一页"),
      Push(kPreviewNext, {148, 5, 72, 30}, "下一页"),
      Push(kPreviewLast, {224, 5, 60, 30}, "末页"),
      {.kind = ControlKind::Label,
       .name = kPreviewPageNumber,
       .parent = kPreviewToolbar,
       .geometry = {292, 12, 220, 18},
       .backColour = kToolbarColour,
       .options = tk::kCentred},
      {.kind = ControlKind::Label,
       .name = "标签_缩放",
       .parent = kPreviewToolbar,
       .geometry = {516, 12, 50, 18},
       .text = "缩放：",
       .backColour = kToolbarColour},
      {.kind = ControlKind::ComboBox,
       .name = kPreviewZoom,
       .parent = kPreviewToolbar,
       .geometry = {566, 8, 110, 24}},
      Push(kPreviewPrint, {690, 5, 84, 30}, "打印…"),
      Push(kPreviewExport, {780, 5, 108, 30}, "导出 PDF…"),
      Push(kPreviewClose, {894, 5, 64, 30}, "关闭"),
      {.kind = ControlKind::PageView,
       .name = kPreviewPages,
       .geometry = {0, kToolbarHeight, 1000 - kFrameWidth, 720 - kToolbarHeight - kFrameHeight}},
  };
  return rows;
}

// Both controls are looked up by name and used without a check, so the window must already hold
// the table's controls. The buttons keep their places.
void LayOutPreview(tk::Window& window) {
  const tk::Rect& outer = window.Geometry();
  // The full outer width, frame included, is enough to span the client area however little the
  // frame takes.
  window.Find(kPreviewToolbar)->SetWidth(outer.width);
  // An outer size of 1200 by 800 gives a page view of 1184 by 721. In a window too small for
  // toolbar and frame the difference turns negative, and max makes it 0.
  window.Find(kPreviewPages)
      ->SetGeometry({0, kToolbarHeight, std::max(0, outer.width - kFrameWidth),
                     std::max(0, outer.height - kToolbarHeight - kFrameHeight)});
}

}  // namespace manage
