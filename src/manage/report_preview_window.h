// The print preview of the winners report: the pages one at a time with paging and zoom,
// printing through the system's print dialog and export to a PDF file, all from the one
// laid-out document, so that screen, paper and file agree.
#pragma once

#include "manage/report/preview_presenter.h"
#include "manage/report/report_document.h"
#include "toolkit/page_view.h"
#include "toolkit/window.h"

namespace tk {
class Ui;
}

namespace manage {

class ReportPreviewWindow {
 public:
  ReportPreviewWindow(tk::Ui& ui, const report::ReportDocument& document);

  // Shows the first page and returns once the operator has closed the window.
  void ShowModal(tk::Window* owner);

  tk::Window& GetWindow() { return window_; }
  int PageIndex() const { return page_; }
  int PageCount() const { return static_cast<int>(document_.pages.size()); }

 private:
  void OnPreviewCreated();
  void OnPreviewKey(const tk::KeyEvent& key);
  void OnZoomChanged();
  void OnPrintClicked();
  void OnExportClicked();
  // Moves to the page at the index, kept within the document.
  void ShowPage(int index);
  void ShowCurrentPage();
  tk::PageView& Pages();

  tk::Ui& ui_;
  const report::ReportDocument& document_;
  tk::Window window_;
  int page_ = 0;
};

// The report engine's presenter: the preview window, or one message saying why there is no
// report to show.
class ReportPreview : public report::PreviewPresenter {
 public:
  explicit ReportPreview(tk::Ui& ui) : ui_(ui) {}
  void Present(const report::ReportDocument& document) override;
  void ShowFailure(const report::ReportError& error) override;

 private:
  tk::Ui& ui_;
};

}  // namespace manage
