// Report pages as page drawings: the report's lengths are page units already, and the
// advances of the text come from the report's own width table.
#include "manage/report_drawing.h"

#include <variant>

#include "manage/report/text_metrics.h"
#include "platform/utf8.h"

namespace manage {

namespace {

struct Convert {
  tk::PageOperation operator()(const report::TextOp& text) const {
    tk::PageText out{text.x, text.baseline, text.size, text.bold, text.text, {}};
    for (std::size_t i = 0; i < text.text.size();) {
      out.advances.push_back(report::AdvanceOf(platform::DecodeUtf8(text.text, i)));
    }
    return out;
  }
  tk::PageOperation operator()(const report::LineOp& line) const {
    return tk::PageLine{line.x1, line.y1, line.x2, line.y2, line.strokeWidth};
  }
  tk::PageOperation operator()(const report::FillOp& fill) const {
    return tk::PageFill{fill.x, fill.y, fill.width, fill.height, fill.grey};
  }
};

}  // namespace

tk::PageDrawing DrawingOfPage(const report::ReportDocument& document, std::size_t index) {
  tk::PageDrawing drawing{document.pageWidth, document.pageHeight, {}};
  if (index >= document.pages.size()) return drawing;
  const report::Page& page = document.pages[index];
  drawing.operations.reserve(page.ops.size());
  for (const report::DrawOp& op : page.ops) drawing.operations.push_back(std::visit(Convert{}, op));
  return drawing;
}

}  // namespace manage
