// The writes that the test build of the program takes from the end-to-end driver, for measuring
// what painting costs (see automation_protocol.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tk {
class Control;
}

namespace e2e {

// The answer to a write about the control, or nothing when the question is no write.
std::optional<std::string> AnswerMeasuringWrite(tk::Control& control,
                                                const std::vector<std::string>& question);

}  // namespace e2e
