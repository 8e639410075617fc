// The report engine: template, recordset settings and parameters in, pages out.
#include "manage/report/report_engine.h"

#include "manage/report/connection_string.h"
#include "manage/report/detail_cells.h"
#include "manage/report/query_rows.h"
#include "manage/report/report_layout.h"

namespace report {

ReportEngine::ReportEngine(std::unique_ptr<PreviewPresenter> presenter)
    : presenter_(std::move(presenter)) {}

std::optional<ReportError> ReportEngine::LoadTemplate(const std::string& path) {
  template_ = LoadTemplateFile(path);
  // Emptied in place rather than erased, so references handed out by Parameter stay valid. This
  // happens even when the new template failed to load.
  for (auto& [name, parameter] : parameters_) parameter.SetValueText("");
  if (!template_->ok()) return template_->error();
  return std::nullopt;
}

void ReportEngine::RouteEventsTo(std::function<void()> receiver) {
  receiver_ = std::move(receiver);
}

ReportParameter& ReportEngine::Parameter(std::string_view name) {
  auto found = parameters_.find(name);
  // A map never moves its elements, so later insertions leave earlier references intact.
  if (found == parameters_.end())
    found = parameters_.emplace(std::string(name), ReportParameter{}).first;
  return found->second;
}

Result<ReportDocument> ReportEngine::Build() {
  // Run once before the event, so that it is not raised without a usable template, and once after
  // it.
  const auto loadFailure = [this]() -> std::optional<ReportError> {
    if (!template_)
      return ReportError{ReportErrorKind::kTemplateMissing, "报表还没有载入模板文件。"};
    if (!template_->ok()) return template_->error();
    return std::nullopt;
  };
  if (auto failure = loadFailure()) return *std::move(failure);
  // Raised before the recordset and the parameters are read below, so whatever the receiver
  // changes in either takes effect in this same report.
  if (receiver_) receiver_();
  // The receiver may have loaded another template.
  if (auto failure = loadFailure()) return *std::move(failure);
  // Bound only after the event, since a LoadTemplate call in the receiver replaces what template_
  // holds.
  const ReportTemplate& layout = template_->value();

  const ReportRecordset& recordset = detailGrid_.Recordset();
  const Result<std::string> source = DataSourceOf(recordset.connectionString());
  if (!source.ok()) return source.error();
  const Result<QueryRows> rows = FetchRows(source.value(), recordset.query());
  if (!rows.ok()) return rows.error();
  const Result<DetailRows> cells = DetailCells(layout, rows.value());
  if (!cells.ok()) return cells.error();

  ParameterValues values;
  // Parameters the template does not show are passed along too. One that it shows but nobody has
  // asked for has no entry here and is laid out as empty text.
  for (const auto& [name, parameter] : parameters_) values.emplace(name, parameter.valueText());
  return LayOutReport(layout, values, cells.value());
}

std::optional<ReportError> ReportEngine::ShowPreview() {
  const Result<ReportDocument> document = Build();
  if (!document.ok()) {
    // Without a presenter nothing is shown, but the report is still built and its failure
    // returned.
    if (presenter_) presenter_->ShowFailure(document.error());
    return document.error();
  }
  if (presenter_) presenter_->Present(document.value());
  return std::nullopt;
}

}  // namespace report
