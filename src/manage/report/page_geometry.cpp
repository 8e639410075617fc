// Where the parts of a report page lie for a template.
#include "manage/report/page_geometry.h"

#include <algorithm>

#include "manage/report/text_metrics.h"

namespace report {

namespace {

// The space between a band's line and the body.
constexpr Length kBandGap = 2 * kUnitsPerMillimetre;

// An absent band takes no room at all, not even the gap, so the body then reaches the margin.
Length BandHeight(const Band& band) { return band.present ? LineHeight(band.size) + kBandGap : 0; }

Length TableWidth(const ReportTemplate& layout) {
  Length width = 0;
  for (const Column& column : layout.columns) width += column.width;
  return width;
}

}  // namespace

PageGeometry GeometryOf(const ReportTemplate& layout) {
  PageGeometry g;
  g.contentLeft = layout.marginLeft;
  g.contentRight = layout.pageWidth - layout.marginRight;
  g.bodyTop = layout.marginTop + BandHeight(layout.header);
  g.bodyBottom = layout.pageHeight - layout.marginBottom - BandHeight(layout.footer);
  g.headerBaseline = layout.marginTop + BaselineOffset(layout.header.size);
  // The rule lies in the middle of the gap between the band's text and the body. Baselines and
  // rule positions are filled in even for an absent band.
  g.headerRuleY = layout.marginTop + LineHeight(layout.header.size) + kBandGap / 2;
  const Length footerTop = layout.pageHeight - layout.marginBottom - LineHeight(layout.footer.size);
  g.footerBaseline = footerTop + BaselineOffset(layout.footer.size);
  g.footerRuleY = footerTop - kBandGap / 2;
  const Length spare = g.contentRight - g.contentLeft - TableWidth(layout);
  // Half the spare width goes on the left: 3000 units to spare move the grid 1500 to the right. A
  // grid that is too wide starts at the left margin instead of before it.
  g.tableLeft = g.contentLeft + std::max<Length>(spare, 0) / 2;
  g.tableRight = g.tableLeft + TableWidth(layout);
  return g;
}

Length RowHeight(int lines, Length size, Length padding) {
  // Padding counts above and below, and a cell without lines is still as tall as one line.
  return 2 * padding + std::max(lines, 1) * LineHeight(size);
}

std::vector<std::vector<std::string>> HeaderLines(const ReportTemplate& layout) {
  std::vector<std::vector<std::string>> lines;
  lines.reserve(layout.columns.size());
  for (const Column& column : layout.columns) {
    // Wrapping uses the width inside the padding on both sides, so the column must be wider than
    // twice the padding.
    lines.push_back(WrapText(CleanText(column.header), layout.detail.headerSize,
                             column.width - 2 * layout.detail.padding, layout.detail.maxLines));
  }
  return lines;
}

Length HeaderRowHeight(const ReportTemplate& layout,
                       const std::vector<std::vector<std::string>>& headerLines) {
  // Starting at 1 gives a row of normal height even when there are no columns or only empty
  // headers.
  int most = 1;
  for (const auto& cell : headerLines) most = std::max(most, static_cast<int>(cell.size()));
  return RowHeight(most, layout.detail.headerSize, layout.detail.padding);
}

std::optional<std::string> RoomProblem(const ReportTemplate& layout) {
  const PageGeometry g = GeometryOf(layout);
  if (g.contentRight - g.contentLeft < TableWidth(layout)) {
    return "各列宽度之和超过了左右页边距之间的宽度。";
  }
  for (const Column& column : layout.columns) {
    // This check must come before HeaderLines is called below, which would otherwise wrap text to
    // a width of zero or less.
    if (column.width <= 2 * layout.detail.padding) {
      return "列“" + column.header + "”比单元格两侧的内边距还窄。";
    }
  }
  const Length body = g.bodyBottom - g.bodyTop;
  for (const Paragraph& paragraph : layout.paragraphs) {
    if (LineHeight(paragraph.style.size) > body) return "页面放不下标题或参数的一行文字。";
  }
  // Takes the worst case, a detail row with the maximum number of lines, so that a page with the
  // header can hold whichever row comes next.
  const Length tallestRow =
      RowHeight(layout.detail.maxLines, layout.detail.size, layout.detail.padding);
  if (HeaderRowHeight(layout, HeaderLines(layout)) + tallestRow > body) {
    return "页面放不下表头和一行完整的明细。";
  }
  return std::nullopt;
}

}  // namespace report
