// The report template: what a report shows and where, read from a text file of our own
// format (the winners report ships as bb.vx beside the program).
//
// The format, one statement a line, in UTF-8:
//
//   report-template 1                    first statement: the format and its version
//   page WIDTH HEIGHT                    page size in mm (default 210 297, A4 portrait)
//   margins TOP RIGHT BOTTOM LEFT        in mm (default 15 each)
//   title TEXT [OPTIONS]                 a fixed paragraph on the first page
//   parameter NAME [OPTIONS]             a paragraph showing the value of the named parameter
//   page-header [BAND OPTIONS]           a line at the top of every page
//   page-footer [BAND OPTIONS]           a line at the bottom of every page
//   detail [DETAIL OPTIONS]              how the rows of the query are drawn
//   column HEADER VALUE width MM [align A]   a column of the detail grid, left to right
//
// Paragraph options: size PT, bold, align left|center|right, space-after MM. Title and
// parameter paragraphs stand above the grid in the order of the file.
// Band options: left TEXT, center TEXT, right TEXT, size PT, rule (a line between the band
// and the body); "{page}" and "{pages}" in the texts become the page number and count.
// Detail options: size PT (rows), header-size PT, header-bold, header-shade GREY (0-255),
// padding MM (inside each cell), max-lines N (per cell; longer texts end in "…"), empty TEXT
// (one row shown when the query returns none).
// Column values: field NAME (the field's text), yesno NAME ("是" when the field holds a true
// value, else "否"), when NAME TEXT THEN ELSE (field THEN where field NAME equals TEXT, else
// field ELSE).
//
// Words are separated by blanks; a text with blanks or "#" is quoted with "...", in which \"
// and \\ stand for " and \. A "#" outside quotes starts a comment. Lengths in mm take up to
// two decimals, font sizes in points one. The column widths may not exceed the space between
// the margins, and the page must hold the title lines and the grid's header with one full row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "manage/report/report_document.h"
#include "manage/report/report_error.h"

namespace report {

enum class Align { kLeft, kCenter, kRight };

struct TextStyle {
  Length size = 0;
  bool bold = false;
  Align align = Align::kLeft;
};

struct Paragraph {
  bool isParameter = false;  // the paragraph shows the value of the parameter named by text
  std::string text;
  TextStyle style;
  Length spaceAfter = 0;
};

struct Band {
  bool present = false;
  std::string left;
  std::string center;
  std::string right;
  Length size = 0;
  bool rule = false;
};

enum class ValueKind { kField, kYesNo, kWhen };

struct ColumnValue {
  ValueKind kind = ValueKind::kField;
  std::string field;      // kField, kYesNo: the field shown; kWhen: the field shown on a match
  std::string testField;  // kWhen only
  std::string testText;   // kWhen only
  std::string elseField;  // kWhen only
};

struct Column {
  std::string header;
  ColumnValue value;
  Length width = 0;
  Align align = Align::kLeft;
};

struct DetailStyle {
  Length size = 0;
  Length headerSize = 0;
  bool headerBold = false;
  std::uint8_t headerShade = 230;
  Length padding = 0;
  int maxLines = 3;
  std::string emptyText;
};

struct ReportTemplate {
  Length pageWidth = 0;
  Length pageHeight = 0;
  Length marginTop = 0;
  Length marginRight = 0;
  Length marginBottom = 0;
  Length marginLeft = 0;
  std::vector<Paragraph> paragraphs;
  Band header;
  Band footer;
  DetailStyle detail;
  std::vector<Column> columns;  // at least one
};

// Reads a template from its text; an error names the line and what is wrong with it.
Result<ReportTemplate> ParseTemplate(std::string_view text);

// Reads and parses a template file.
Result<ReportTemplate> LoadTemplateFile(const std::string& path);

}  // namespace report
