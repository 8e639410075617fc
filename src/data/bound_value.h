// The values that travel to a statement's "?" placeholders, never inside its SQL text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace data {

// A value bound to a statement's placeholder: an integer or a text. Values from the operator,
// a workbook or a text column always travel this way.
using BoundValue = std::variant<std::int64_t, std::string>;
using BoundValues = std::vector<BoundValue>;

}  // namespace data
