// Laying out a report once into pages of drawing operations.
#include "manage/report/report_layout.h"

#include <algorithm>

#include "manage/report/page_geometry.h"
#include "manage/report/text_metrics.h"

namespace report {

namespace {

constexpr Length kGridStroke = 15;   // 0.15 mm
constexpr Length kFrameStroke = 30;  // 0.3 mm
constexpr Length kRuleStroke = 20;
constexpr Length kUnmeasured = -1;

std::string Substitute(std::string text, int page, int pages) {
  const auto replace = [&text](std::string_view key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  };
  replace("{page}", std::to_string(page));
  replace("{pages}", std::to_string(pages));
  return text;
}

class Layouter {
 public:
  Layouter(const ReportTemplate& layout, ReportDocument& document)
      : layout_(layout), g_(GeometryOf(layout)), document_(document) {}

  void Paragraphs(const ParameterValues& parameters) {
    for (const Paragraph& paragraph : layout_.paragraphs) {
      std::string text = paragraph.text;
      if (paragraph.isParameter) {
        const auto found = parameters.find(paragraph.text);
        text = found == parameters.end() ? std::string() : found->second;
      }
      const Length size = paragraph.style.size;
      const Length lineHeight = LineHeight(size);
      for (std::string& line :
           WrapText(CleanText(text), size, g_.contentRight - g_.contentLeft, 0)) {
        if (y_ + lineHeight > g_.bodyBottom) NewPage();
        Text(std::move(line), g_.contentLeft, g_.contentRight, y_ + BaselineOffset(size), size,
             paragraph.style.bold, paragraph.style.align);
        y_ += lineHeight;
      }
      y_ += paragraph.spaceAfter;
    }
  }

  void Grid(const DetailRows& rows) {
    const DetailStyle& detail = layout_.detail;
    headerLines_ = HeaderLines(layout_);
    headerHeight_ = HeaderRowHeight(layout_, headerLines_);
    edges_.push_back(g_.tableLeft);
    for (const Column& column : layout_.columns) edges_.push_back(edges_.back() + column.width);

    // One row's cells, kept from row to row so that their room is reused. A cell that fits on
    // one line, as most do, keeps its measured width.
    std::vector<std::vector<std::string>> cells(layout_.columns.size());
    std::vector<Length> oneLineWidths(layout_.columns.size());
    bool first = true;
    for (const std::vector<std::string>& row : rows) {
      int lines = 1;
      for (std::size_t c = 0; c < cells.size(); ++c) {
        std::string text = c < row.size() ? CleanText(row[c]) : std::string();
        const Length room = layout_.columns[c].width - 2 * detail.padding;
        const Length width = MeasureText(text, detail.size);
        if (width <= room && text.find('\n') == std::string::npos) {
          cells[c].clear();
          cells[c].push_back(std::move(text));
          oneLineWidths[c] = width;
        } else {
          cells[c] = WrapText(text, detail.size, room, detail.maxLines);
          oneLineWidths[c] = kUnmeasured;
          lines = std::max(lines, static_cast<int>(cells[c].size()));
        }
      }
      const Length height = RowHeight(lines, detail.size, detail.padding);
      if (first || y_ + height > g_.bodyBottom) StartSegment(height, first);
      first = false;
      for (std::size_t c = 0; c < cells.size(); ++c) {
        Cell(cells[c], edges_[c], edges_[c + 1], detail.size, false, layout_.columns[c].align,
             oneLineWidths[c]);
      }
      y_ += height;
      rowBottoms_.push_back(y_);
    }
    if (rows.empty()) {
      std::vector<std::string> lines =
          detail.emptyText.empty()
              ? std::vector<std::string>{}
              : WrapText(CleanText(detail.emptyText), detail.size,
                         g_.tableRight - g_.tableLeft - 2 * detail.padding, detail.maxLines);
      const Length height =
          lines.empty() ? 0
                        : RowHeight(static_cast<int>(lines.size()), detail.size, detail.padding);
      StartSegment(height, true);
      if (!lines.empty()) {
        Cell(lines, g_.tableLeft, g_.tableRight, detail.size, false, Align::kCenter);
        y_ += height;
        rowBottoms_.push_back(y_);
        spansAll_ = true;
      }
    }
    CloseSegment();
  }

  void Bands() {
    const int pages = static_cast<int>(document_.pages.size());
    for (int p = 0; p < pages; ++p) {
      page_ = &document_.pages[p];
      BandTexts(layout_.header, g_.headerBaseline, p + 1, pages);
      BandTexts(layout_.footer, g_.footerBaseline, p + 1, pages);
      if (layout_.header.present && layout_.header.rule) {
        page_->ops.push_back(
            LineOp{g_.contentLeft, g_.headerRuleY, g_.contentRight, g_.headerRuleY, kRuleStroke});
      }
      if (layout_.footer.present && layout_.footer.rule) {
        page_->ops.push_back(
            LineOp{g_.contentLeft, g_.footerRuleY, g_.contentRight, g_.footerRuleY, kRuleStroke});
      }
    }
  }

  void NewPage() {
    document_.pages.emplace_back();
    page_ = &document_.pages.back();
    // Room for a page full of one-line rows: a text per cell and a line per row, the rules.
    const Length row = RowHeight(1, layout_.detail.size, layout_.detail.padding);
    const std::size_t rows = static_cast<std::size_t>((g_.bodyBottom - g_.bodyTop) / row + 1);
    page_->ops.reserve(rows * (layout_.columns.size() + 1) + 2 * layout_.columns.size() + 16);
    y_ = g_.bodyTop;
  }

 private:
  // Opens the grid on the current page, or on a new one when the header row and the first
  // row of the given height do not fit, closing the part of the grid on the page before.
  void StartSegment(Length firstRowHeight, bool tableStart) {
    if (!tableStart) CloseSegment();
    if (!tableStart || y_ + headerHeight_ + firstRowHeight > g_.bodyBottom) {
      if (!tableStart || y_ > g_.bodyTop) NewPage();
    }
    segmentTop_ = y_;
    page_->ops.push_back(FillOp{g_.tableLeft, y_, g_.tableRight - g_.tableLeft, headerHeight_,
                                layout_.detail.headerShade});
    for (std::size_t c = 0; c < headerLines_.size(); ++c) {
      std::vector<std::string> lines = headerLines_[c];  // every page draws the header anew
      Cell(lines, edges_[c], edges_[c + 1], layout_.detail.headerSize, layout_.detail.headerBold,
           Align::kCenter);
    }
    y_ += headerHeight_;
    rowBottoms_.clear();
    spansAll_ = false;
  }

  // Draws the rules of the grid's part on the current page: a frame, a line under the header
  // and under each row, and the lines between the columns.
  void CloseSegment() {
    const Length left = g_.tableLeft;
    const Length right = g_.tableRight;
    const Length headerBottom = segmentTop_ + headerHeight_;
    for (const Length bottom : rowBottoms_) {
      if (bottom != y_) page_->ops.push_back(LineOp{left, bottom, right, bottom, kGridStroke});
    }
    for (std::size_t e = 1; e + 1 < edges_.size(); ++e) {
      const Length bottom = spansAll_ ? headerBottom : y_;
      page_->ops.push_back(LineOp{edges_[e], segmentTop_, edges_[e], bottom, kGridStroke});
    }
    if (y_ != headerBottom) {
      page_->ops.push_back(LineOp{left, headerBottom, right, headerBottom, kFrameStroke});
    }
    page_->ops.push_back(LineOp{left, segmentTop_, right, segmentTop_, kFrameStroke});
    page_->ops.push_back(LineOp{left, y_, right, y_, kFrameStroke});
    page_->ops.push_back(LineOp{left, segmentTop_, left, y_, kFrameStroke});
    page_->ops.push_back(LineOp{right, segmentTop_, right, y_, kFrameStroke});
  }

  // Draws a cell's lines from the top of the current row, taking the texts out of them.
  void Cell(std::vector<std::string>& lines, Length left, Length right, Length size, bool bold,
            Align align, Length oneLineWidth = kUnmeasured) {
    const Length padding = layout_.detail.padding;
    Length top = y_ + padding;
    for (std::string& line : lines) {
      Text(std::move(line), left + padding, right - padding, top + BaselineOffset(size), size, bold,
           align, oneLineWidth);
      top += LineHeight(size);
    }
  }

  void BandTexts(const Band& band, Length baseline, int page, int pages) {
    if (!band.present) return;
    const std::pair<const std::string*, Align> slots[] = {
        {&band.left, Align::kLeft}, {&band.center, Align::kCenter}, {&band.right, Align::kRight}};
    for (const auto& [text, align] : slots) {
      if (text->empty()) continue;
      Text(CleanText(Substitute(*text, page, pages)), g_.contentLeft, g_.contentRight, baseline,
           band.size, false, align);
    }
  }

  void Text(std::string text, Length left, Length right, Length baseline, Length size, bool bold,
            Align align, Length knownWidth = kUnmeasured) {
    if (text.empty()) return;
    const Length width = knownWidth == kUnmeasured ? MeasureText(text, size) : knownWidth;
    Length x = left;
    if (align == Align::kCenter) x = left + (right - left - width) / 2;
    if (align == Align::kRight) x = right - width;
    page_->ops.emplace_back(TextOp{x, baseline, size, bold, width, std::move(text)});
  }

  const ReportTemplate& layout_;
  const PageGeometry g_;
  ReportDocument& document_;
  Page* page_ = nullptr;
  Length y_ = 0;

  std::vector<std::vector<std::string>> headerLines_;
  Length headerHeight_ = 0;
  std::vector<Length> edges_;       // x of each column's left edge, then the grid's right edge
  Length segmentTop_ = 0;           // top of the grid's part on the current page
  std::vector<Length> rowBottoms_;  // bottoms of the rows in that part
  bool spansAll_ = false;           // that part's one row spans all columns
};

}  // namespace

ReportDocument LayOutReport(const ReportTemplate& layout, const ParameterValues& parameters,
                            const DetailRows& rows) {
  ReportDocument document;
  document.pageWidth = layout.pageWidth;
  document.pageHeight = layout.pageHeight;
  for (const Paragraph& paragraph : layout.paragraphs) {
    if (!paragraph.isParameter) {
      document.title = paragraph.text;
      break;
    }
  }
  Layouter layouter(layout, document);
  layouter.NewPage();
  layouter.Paragraphs(parameters);
  layouter.Grid(rows);
  layouter.Bands();
  return document;
}

}  // namespace report
