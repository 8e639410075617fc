// The winners report on the participants page: the preview of every winner through the
// report object, the statistics sentence that its event asks for, and the registration
// batch file.
#pragma once

namespace draw {
class DrawScreen;
}
namespace frame {
struct ProgramState;
}
namespace report {
class ReportEngine;
}

namespace manage {

class DataWindow;

// The program's one report object, made at its first use.
report::ReportEngine& ReportObject(frame::ProgramState& state);

void OnPrintResultsClicked(DataWindow& window);
// The report object's event: the statistics sentence from the draw screen's labels becomes
// the report's parameter.
void OnReportEvent(draw::DrawScreen& screen);
void OnRegisterReportControlClicked(DataWindow& window);

}  // namespace manage
