// One page of a laid-out report as the window model's page drawing, for the page view and
// the printer: the same operations, each character with the advance the layout measured.
#pragma once

#include <cstddef>

#include "manage/report/report_document.h"
#include "toolkit/page_drawing.h"

namespace manage {

tk::PageDrawing DrawingOfPage(const report::ReportDocument& document, std::size_t index);

}  // namespace manage
