// The print preview window's handlers: paging, zoom, printing and export.
#include "manage/report_preview_window.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "manage/report/pdf_writer.h"
#include "manage/report_drawing.h"
#include "manage/report_preview_layout.h"
#include "platform/text.h"
#include "toolkit/backend.h"
#include "toolkit/choice_controls.h"
#include "toolkit/ui.h"

namespace manage {

namespace {

constexpr char kErrorTitle[] = "错误提示：";
constexpr char kHintTitle[] = "提示：";
constexpr char kNoReport[] = "无法显示抽奖结果报表。\n";
constexpr char kNotPrinted[] = "抽奖结果没有打印出来：";
constexpr char kExported[] = "抽奖结果已导出为 PDF 文件：\n";
constexpr char kExportTitle[] = "导出为 PDF 文件";
constexpr char kPdfFilter[] = "PDF 文件 (*.pdf)";
constexpr char kPdfName[] = "抽奖结果.pdf";

constexpr int kKeyPageUp = 0x21;
constexpr int kKeyPageDown = 0x22;
constexpr int kKeyEnd = 0x23;
constexpr int kKeyHome = 0x24;

// What a zoom text asks for: an item of the zoom list, or a percentage ("120" or "120%")
// within the page view's range; nothing for anything else.
std::optional<tk::PageZoom> ZoomOfText(const std::string& text) {
  // The percent sign is optional and may stand apart: "120 %" loses its last character, is trimmed
  // again and gives "120". A lone "%" leaves nothing and is refused below.
  const std::string trimmed = platform::Trim(text);
  if (trimmed == kFitWidth) return tk::PageZoom{tk::ZoomFit::Width, 100};
  if (trimmed == kWholePage) return tk::PageZoom{tk::ZoomFit::WholePage, 100};
  std::string digits = trimmed;
  if (!digits.empty() && digits.back() == '%')
    digits = platform::Trim(digits.substr(0, digits.size() - 1));
  // At most three digits reach std::stoi, so it can neither throw nor overflow; "1000", "-50" and
  // "12.5" all end here. The lambda takes unsigned char because std::isdigit is undefined for the
  // negative char values that UTF-8 bytes can have.
  if (digits.empty() || digits.size() > 3 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return std::nullopt;
  }
  const int percent = std::stoi(digits);
  if (percent < tk::PageView::kMinimumPercent || percent > tk::PageView::kMaximumPercent) {
    return std::nullopt;
  }
  return tk::PageZoom{tk::ZoomFit::None, percent};
}

// The "第 n 页 / 共 m 页" text for the page at the index (from 0) of so many.
std::string PageNumberText(int index, int count) {
  return "第 " + std::to_string(index + 1) + " 页 / 共 " + std::to_string(count) + " 页";
}

}  // namespace

// Keeps a reference to the document, not a copy, so the document must outlive this window. The
// handlers capture this and read page_ and document_ when they run.
ReportPreviewWindow::ReportPreviewWindow(tk::Ui& ui, const report::ReportDocument& document)
    : ui_(ui), document_(document), window_(ui, PreviewWindowStyle(document.title)) {
  // The controls have to exist before the Find and Get calls below, whose results are used without
  // a null check.
  tk::BuildControls(window_, PreviewWindowLayout());
  window_.onCreated = [this] { OnPreviewCreated(); };
  window_.onResized = [this] { LayOutPreview(window_); };
  window_.onKeyPreview = [this](const tk::KeyEvent& key) { OnPreviewKey(key); };
  window_.Find(kPreviewFirst)->onClick = [this] { ShowPage(0); };
  // The paging handlers may pass an index just outside the document, such as -1 on the first page;
  // ShowPage brings it back into range.
  window_.Find(kPreviewPrevious)->onClick = [this] { ShowPage(page_ - 1); };
  window_.Find(kPreviewNext)->onClick = [this] { ShowPage(page_ + 1); };
  window_.Find(kPreviewLast)->onClick = [this] { ShowPage(PageCount() - 1); };
  window_.Find(kPreviewPrint)->onClick = [this] { OnPrintClicked(); };
  window_.Find(kPreviewExport)->onClick = [this] { OnExportClicked(); };
  window_.Find(kPreviewClose)->onClick = [this] { window_.Close(); };
  auto& zoom = window_.Get<tk::ComboBox>(kPreviewZoom);
  // The list is filled before onContentChanged is set, so adding items cannot reach OnZoomChanged.
  // kStartZoomItem counts in this order: item 5 is kFitWidth.
  for (const char* item : kZoomItems) zoom.AddItem(item);
  zoom.onContentChanged = [this] { OnZoomChanged(); };
}

tk::PageView& ReportPreviewWindow::Pages() { return window_.Get<tk::PageView>(kPreviewPages); }

void ReportPreviewWindow::ShowModal(tk::Window* owner) { window_.ShowModal(owner); }

void ReportPreviewWindow::OnPreviewCreated() {
  window_.Get<tk::ComboBox>(kPreviewZoom).SetSelectedIndex(kStartZoomItem);
  // Called directly because page_ already is 0 and ShowPage(0) would return without drawing
  // anything.
  ShowCurrentPage();
  LayOutPreview(window_);
  Pages().SetFocus();
}

// Handles paging keys for the whole window. Page Up and Page Down work with or without Ctrl, while
// Home and End page only together with Ctrl; a key pressed with Alt is ignored.
void ReportPreviewWindow::OnPreviewKey(const tk::KeyEvent& key) {
  if (key.alt) return;
  if (key.keyCode == kKeyPageUp) ShowPage(page_ - 1);
  if (key.keyCode == kKeyPageDown) ShowPage(page_ + 1);
  if (key.ctrl && key.keyCode == kKeyHome) ShowPage(0);
  if (key.ctrl && key.keyCode == kKeyEnd) ShowPage(PageCount() - 1);
}

void ReportPreviewWindow::ShowPage(int index) {
  // With three pages, -1 becomes 0 and 3 becomes 2. The inner max keeps the upper bound at 0 for a
  // document without pages, since std::clamp requires that the bounds are not reversed.
  index = std::clamp(index, 0, std::max(PageCount() - 1, 0));
  // Page Down on the last page is clamped to the page already shown and stops here, so the page
  // view is not set again.
  if (index == page_) return;
  page_ = index;
  ShowCurrentPage();
}

// Brings the page view, page number and paging buttons in line with page_. Code that changes page_
// must call this afterwards, as ShowPage does.
void ReportPreviewWindow::ShowCurrentPage() {
  const int count = PageCount();
  Pages().SetPage(DrawingOfPage(document_, static_cast<std::size_t>(page_)));
  window_.Find(kPreviewPageNumber)->SetText(PageNumberText(page_, count));
  window_.Find(kPreviewFirst)->SetEnabled(page_ > 0);
  window_.Find(kPreviewPrevious)->SetEnabled(page_ > 0);
  // The count is a signed int, so count - 1 is -1 for an empty document and the button is disabled
  // instead of the comparison wrapping round. With a single page all four paging buttons are
  // disabled.
  window_.Find(kPreviewNext)->SetEnabled(page_ < count - 1);
  window_.Find(kPreviewLast)->SetEnabled(page_ < count - 1);
}

// Text that ZoomOfText refuses, such as "abc", leaves the current zoom as it is, without a message
// that would interrupt typing.
void ReportPreviewWindow::OnZoomChanged() {
  if (auto zoom = ZoomOfText(window_.Find(kPreviewZoom)->Text())) Pages().SetZoom(*zoom);
}

// Hands the backend a page count and a callback that draws a page by its index, using the same
// DrawingOfPage as the screen. Only a Failed outcome brings up a message; other outcomes end
// silently.
void ReportPreviewWindow::OnPrintClicked() {
  const tk::PrintRequest request{document_.title, PageCount(), [this](int index) {
                                   return DrawingOfPage(document_, static_cast<std::size_t>(index));
                                 }};
  const tk::PrintOutcome outcome = ui_.GetBackend().PrintPages(&window_, request);
  if (outcome.result == tk::PrintResult::Failed) {
    ui_.Message(kNotPrinted + outcome.failure, kErrorTitle, tk::kMbIconStop, &window_);
  }
}

void ReportPreviewWindow::OnExportClicked() {
  const std::optional<std::string> path = ui_.FileDialog({.title = kExportTitle,
                                                          .filter = {{kPdfFilter, "*.pdf"}},
                                                          .initialName = kPdfName,
                                                          .save = true,
                                                          .defaultExtension = "pdf"},
                                                         &window_);
  // No path means that no file was chosen, so the export ends without a message.
  if (!path) return;
  // WritePdf returns a value on failure and nothing on success, so entering this branch means the
  // export failed.
  if (const auto failure = report::WritePdf(document_, *path)) {
    ui_.Message(failure->message, kErrorTitle, tk::kMbIconStop, &window_);
    return;
  }
  ui_.Message(kExported + *path, kHintTitle, tk::kMbIconInformation, &window_);
}

// The window is a local object and ShowModal returns only after it is closed, so the reference to
// the document is needed no longer than this call.
void ReportPreview::Present(const report::ReportDocument& document) {
  ReportPreviewWindow preview(ui_, document);
  const auto& open = ui_.OpenWindows();
  // The last entry of the open windows becomes the owner; the empty check is needed because back()
  // on an empty list is undefined.
  preview.ShowModal(open.empty() ? nullptr : open.back());
}

void ReportPreview::ShowFailure(const report::ReportError& error) {
  ui_.Message(kNoReport + error.message, kErrorTitle, tk::kMbIconStop);
}

}  // namespace manage
