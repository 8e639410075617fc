// Laying out a report once into pages of drawing operations: the paragraphs on the first
// page, then the detail grid with its header row repeated on every page, the page header
// and footer with page numbers on every page.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "manage/report/detail_cells.h"
#include "manage/report/report_document.h"
#include "manage/report/report_template.h"

namespace report {

using ParameterValues = std::map<std::string, std::string, std::less<>>;

// A parameter paragraph shows the named value, or nothing when no value is given. The
// template must have passed ParseTemplate, whose checks guarantee that every line and every
// row fits on a page; each row of cells holds one text per template column (missing ones
// are shown empty).
ReportDocument LayOutReport(const ReportTemplate& layout, const ParameterValues& parameters,
                            const DetailRows& rows);

}  // namespace report
