// Where the parts of a report page lie for a template: the bands, the body, the grid's
// columns and row heights. Shared by the layout and by the template's check that a page
// holds what the template puts on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "manage/report/report_template.h"

namespace report {

struct PageGeometry {
  Length contentLeft = 0;   // inside the left margin
  Length contentRight = 0;  // inside the right margin
  Length bodyTop = 0;       // below the page header band
  Length bodyBottom = 0;    // above the page footer band
  Length headerBaseline = 0;
  Length headerRuleY = 0;
  Length footerBaseline = 0;
  Length footerRuleY = 0;
  Length tableLeft = 0;  // the grid is centred between the margins
  Length tableRight = 0;
};

PageGeometry GeometryOf(const ReportTemplate& layout);

// The height of a grid row whose tallest cell has the given number of lines.
Length RowHeight(int lines, Length size, Length padding);

// The lines of each column's header cell, and the height of the header row.
std::vector<std::vector<std::string>> HeaderLines(const ReportTemplate& layout);
Length HeaderRowHeight(const ReportTemplate& layout,
                       const std::vector<std::vector<std::string>>& headerLines);

// What keeps a page from holding the template's parts (the columns wider than the space
// between the margins, a body lower than a paragraph line or than the grid's header with one
// full row), in words for the operator; nothing when everything fits.
std::optional<std::string> RoomProblem(const ReportTemplate& layout);

}  // namespace report
