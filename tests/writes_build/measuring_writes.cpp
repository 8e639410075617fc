/*
 * Answers the two writes used for measuring: one sets a control's text and returns what the
 * control then holds, the other fills a grid and returns the time taken. The verb comes first in
 * the question and its arguments start at index 2. An empty answer means a refused fill, while no
 * value leaves the question to others.
 */
#include "writes_build/measuring_writes.h"

#include <windows.h>

#include "toolkit/control.h"
#include "toolkit/data_grid.h"
#include "toolkit/win32/automation.h"
#include "toolkit/win32/automation_protocol.h"

namespace e2e {

namespace {

// Fills a grid with generated cells ("row,column"), for measuring long lists; the answer is
// the time the model and its peer took, in microseconds.
std::string FillGrid(tk::DataGrid& grid, int rows, int columns) {
  // Widened before multiplying, since 100000 by 100000 would overflow an int. A refused fill
  // leaves the grid untouched.
  if (static_cast<long long>(rows) * columns > tk::automation::kLargestFill) return {};
  LARGE_INTEGER start;
  LARGE_INTEGER end;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&start);
  grid.SetRowCount(1);
  grid.SetColumnCount(columns);
  for (int column = 0; column < columns; ++column) {
    grid.SetColumnWidth(column, 60);
    grid.SetCell(0, column, "列" + std::to_string(column));
  }
  for (int row = 1; row < rows; ++row) {
    grid.AppendRow();
    for (int column = 0; column < columns; ++column) {
      grid.SetCell(row, column, std::to_string(row) + "," + std::to_string(column));
    }
  }
  QueryPerformanceCounter(&end);
  QueryPerformanceFrequency(&frequency);
  // Multiplied first, because integer division would lose the fraction: 25000 ticks at 10000000 a
  // second give 2500.
  return std::to_string((end.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart);
}

}  // namespace

std::optional<std::string> AnswerMeasuringWrite(tk::Control& control,
                                                const std::vector<std::string>& question) {
  const std::string& verb = question[0];
  if (verb == "settext") {
    control.SetText(question.size() > 2 ? question[2] : std::string());
    return control.Text();
  }
  if (verb == "fillgrid") {
    auto* grid = dynamic_cast<tk::DataGrid*>(&control);
    if (!grid) return std::string();
    return FillGrid(*grid, tk::win32::QuestionNumber(question, 2),
                    tk::win32::QuestionNumber(question, 3));
  }
  return std::nullopt;
}

}  // namespace e2e
