// The report engine: holds a template, the detail grid's recordset settings and the report's
// parameters, and on request raises its event, fetches the rows, lays out the pages and hands
// them to the print preview.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "manage/report/preview_presenter.h"
#include "manage/report/report_document.h"
#include "manage/report/report_error.h"
#include "manage/report/report_template.h"

namespace report {

// Where the detail grid's rows come from: a connection string naming the database file in its
// "Data Source", and the query whose rows the grid shows.
class ReportRecordset {
 public:
  void SetConnectionString(std::string text) { connectionString_ = std::move(text); }
  void SetQuery(std::string text) { query_ = std::move(text); }
  const std::string& connectionString() const { return connectionString_; }
  const std::string& query() const { return query_; }

 private:
  std::string connectionString_;
  std::string query_;
};

class ReportDetailGrid {
 public:
  ReportRecordset& Recordset() { return recordset_; }

 private:
  ReportRecordset recordset_;
};

// A named value the template shows where it places that parameter.
class ReportParameter {
 public:
  void SetValueText(std::string text) { value_ = std::move(text); }
  const std::string& valueText() const { return value_; }

 private:
  std::string value_;
};

class ReportEngine {
 public:
  explicit ReportEngine(std::unique_ptr<PreviewPresenter> presenter);

  // Reads the template, replacing the one held before, and clears the parameters' values. A
  // failure is kept: the next preview shows it instead of a report.
  std::optional<ReportError> LoadTemplate(const std::string& path);

  // The receiver of the report's one event, raised while a report is being made, before its
  // rows are fetched and laid out: the place to set parameters.
  void RouteEventsTo(std::function<void()> receiver);

  ReportDetailGrid& DetailGrid() { return detailGrid_; }

  // The parameter of that name; it exists whether or not the template shows it, and stays the
  // same object for the engine's life.
  ReportParameter& Parameter(std::string_view name);

  // Makes the report: raises the event, opens the data source read-only, runs the query and
  // lays out the pages. The event is raised only when a template is loaded.
  Result<ReportDocument> Build();

  // Makes the report and shows it in the preview modally, or shows why it cannot be made;
  // returns when the preview closes, with the failure if there was one.
  std::optional<ReportError> ShowPreview();

 private:
  std::unique_ptr<PreviewPresenter> presenter_;
  std::optional<Result<ReportTemplate>> template_;
  std::function<void()> receiver_;
  ReportDetailGrid detailGrid_;
  std::map<std::string, ReportParameter, std::less<>> parameters_;
};

}  // namespace report
