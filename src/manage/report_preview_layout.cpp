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

const tk::Colour kToolbarColour = Rgb(240, 240, 240);
const tk::Colour kDeskColour = Rgb(128, 128, 128);
constexpr int kToolbarHeight = 36;
// What a sizeable frame with a caption takes from the outer size at most; any rest of the
// client area shows the desk's grey, like the page view's own.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 39;

ControlSpec Push(const char* name, tk::Rect geometry, const char* text) {
  return {.kind = ControlKind::Button,
          .name = name,
          .parent = kPreviewToolbar,
          .geometry = geometry,
          .text = text};
}

}  // namespace

std::string PreviewCaption(const std::string& title) {
  return title.empty() ? "打印预览" : "打印预览 - " + title;
}

tk::WindowStyle PreviewWindowStyle(const std::string& title) {
  tk::WindowStyle style;
  style.caption = PreviewCaption(title);
  style.geometry = {0, 0, 1000, 720};
  style.border = tk::BorderStyle::Sizeable;
  style.maximiseBox = true;
  style.centred = true;
  style.maximisedAtStart = true;
  style.escCloses = true;
  style.inTaskbar = false;
  style.background = kDeskColour;
  style.font = {"宋体", 14};
  return style;
}

std::span<const ControlSpec> PreviewWindowLayout() {
  static const std::vector<ControlSpec> rows = {
      {.kind = ControlKind::ShapeBox,
       .name = kPreviewToolbar,
       .geometry = {0, 0, 1000, kToolbarHeight},
       .backColour = kToolbarColour},
      Push(kPreviewFirst, {8, 4, 56, 28}, "首页"),
      Push(kPreviewPrevious, {68, 4, 64, 28}, "上一页"),
      Push(kPreviewNext, {136, 4, 64, 28}, "下一页"),
      Push(kPreviewLast, {204, 4, 56, 28}, "末页"),
      {.kind = ControlKind::Label,
       .name = kPreviewPageNumber,
       .parent = kPreviewToolbar,
       .geometry = {266, 11, 200, 16},
       .backColour = kToolbarColour,
       .options = tk::kCentred},
      {.kind = ControlKind::Label,
       .name = "标签_缩放",
       .parent = kPreviewToolbar,
       .geometry = {474, 11, 44, 16},
       .text = "缩放：",
       .backColour = kToolbarColour},
      {.kind = ControlKind::ComboBox,
       .name = kPreviewZoom,
       .parent = kPreviewToolbar,
       .geometry = {518, 7, 100, 22}},
      Push(kPreviewPrint, {634, 4, 80, 28}, "打印…"),
      Push(kPreviewExport, {720, 4, 100, 28}, "导出 PDF…"),
      Push(kPreviewClose, {826, 4, 64, 28}, "关闭"),
      {.kind = ControlKind::PageView,
       .name = kPreviewPages,
       .geometry = {0, kToolbarHeight, 1000 - kFrameWidth, 720 - kToolbarHeight - kFrameHeight}},
  };
  return rows;
}

void LayOutPreview(tk::Window& window) {
  const tk::Rect& outer = window.Geometry();
  window.Find(kPreviewToolbar)->SetWidth(outer.width);
  window.Find(kPreviewPages)
      ->SetGeometry({0, kToolbarHeight, std::max(0, outer.width - kFrameWidth),
                     std::max(0, outer.height - kToolbarHeight - kFrameHeight)});
}

}  // namespace manage
