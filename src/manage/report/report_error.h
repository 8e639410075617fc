// The failures of the report engine: one kind and one message for the operator each, and a
// small result type that carries either a value or such a failure.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace report {

enum class ReportErrorKind {
  kTemplateMissing,      // the template file cannot be read, or no template was loaded
  kTemplateMalformed,    // the template does not follow the format
  kConnectionString,     // the connection string is malformed or names no data source
  kDatabaseUnavailable,  // the data source cannot be opened as a database
  kQueryFailed,          // the query cannot run, or lacks a field that the template shows
  kExportFailed,         // a file the report was to be written to cannot be written
};

struct ReportError {
  ReportErrorKind kind;
  std::string message;  // one sentence for the operator, in Chinese
};

template <typename T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(ReportError error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const ReportError& error() const { return std::get<ReportError>(state_); }

 private:
  std::variant<T, ReportError> state_;
};

}  // namespace report
