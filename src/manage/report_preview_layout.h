// The print preview window's frame and controls: a tool bar of paging, zoom, print, export
// and close over the page view.
#pragma once

#include <span>
#include <string>

#include "toolkit/layout_table.h"
#include "toolkit/window.h"

namespace manage {

inline constexpr char kPreviewToolbar[] = "外形框_工具栏";
inline constexpr char kPreviewFirst[] = "按钮_首页";
inline constexpr char kPreviewPrevious[] = "按钮_上一页";
inline constexpr char kPreviewNext[] = "按钮_下一页";
inline constexpr char kPreviewLast[] = "按钮_末页";
inline constexpr char kPreviewPageNumber[] = "标签_页码";
inline constexpr char kPreviewZoom[] = "组合框_缩放";
inline constexpr char kPreviewPrint[] = "按钮_打印";
inline constexpr char kPreviewExport[] = "按钮_导出PDF";
inline constexpr char kPreviewClose[] = "按钮_关闭";
inline constexpr char kPreviewPages[] = "页面框_报表";

// The zoom list's items, and the one chosen when the preview opens.
inline constexpr char kFitWidth[] = "适合宽度";
inline constexpr char kWholePage[] = "整页";
inline constexpr const char* kZoomItems[] = {"50%",  "75%",     "100%",    "150%",
                                             "200%", kFitWidth, kWholePage};
inline constexpr int kStartZoomItem = 5;

// The caption for a report of that title.
std::string PreviewCaption(const std::string& title);
tk::WindowStyle PreviewWindowStyle(const std::string& title);
std::span<const tk::ControlSpec> PreviewWindowLayout();

// Places the tool bar and the page view for the window's outer size.
void LayOutPreview(tk::Window& window);

}  // namespace manage
