// Writing a laid-out report as a PDF file whose Chinese text shows in any viewer and can be
// copied or extracted: the texts use the standard Chinese font STSong-Light, which every
// viewer supplies, with a table that maps the codes back to Unicode.
#pragma once

#include <optional>
#include <string>

#include "manage/report/report_document.h"
#include "manage/report/report_error.h"

namespace report {

// The bytes of the PDF file for the document's pages.
std::string PdfBytes(const ReportDocument& document);

// Writes the PDF to the path, replacing the file only once the whole of it is written; an
// error of kind kExportFailed when the file cannot be written.
std::optional<ReportError> WritePdf(const ReportDocument& document, const std::string& path);

}  // namespace report
