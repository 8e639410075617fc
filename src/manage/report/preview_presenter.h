// What shows a laid-out report to the operator: the print preview window, built on the
// window toolkit, with its paging, zoom, printing and PDF export.
#pragma once

#include "manage/report/report_document.h"
#include "manage/report/report_error.h"

namespace report {

class PreviewPresenter {
 public:
  virtual ~PreviewPresenter() = default;

  // Shows the pages modally; returns when the operator closes the preview.
  virtual void Present(const ReportDocument& document) = 0;

  // Says in one message why there is no report to show; returns when the operator has read it.
  virtual void ShowFailure(const ReportError& error) = 0;
};

}  // namespace report
