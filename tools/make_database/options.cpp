// Parses the database maker's command line.
#include "options.h"

#include <charconv>

namespace make_database {

namespace {

// Turns the argument list into Options in one pass, then checks the combination as a whole. Two
// flags stand alone; the other names take the argument after them, with numbers going through
// ParseNumber. The first problem sets the error text and returns nothing, so a caller does not get
// half-filled options.
template <typename Number>
bool ParseNumber(const std::string& text, Number low, Number high, Number& out) {
  Number value{};
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12x" is caught only by
  // comparing the end. On failure `out` keeps its default.
  if (failure != std::errc() || end != text.data() + text.size()) return false;
  if (value < low || value > high) return false;
  out = value;
  return true;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--force" || name == "--set-password") {
      (name == "--force" ? options.force : options.setPassword) = true;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      // For a last argument without a value, "--demo" is told it needs one, while a bare "abc" is
      // called unknown.
      error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    if (name == "--output") {
      options.path = value;
    } else if (name == "--password") {
      options.password = value;
    } else if (name == "--password-file") {
      options.passwordFile = value;
    } else if (name == "--company") {
      options.company = value;
    } else if (name == "--event") {
      options.event = value;
    } else if (name == "--demo") {
      if (!ParseNumber(value, 0, 1000000, options.demoParticipants)) {
        error = "--demo needs a number of participants from 0 to 1000000";
        return std::nullopt;
      }
    } else if (name == "--seed") {
      // The type is given explicitly because 0 and UINT64_MAX have different types and deduction
      // would fail.
      if (!ParseNumber<std::uint64_t>(value, 0, UINT64_MAX, options.demoSeed)) {
        error = "--seed needs a whole number";
        return std::nullopt;
      }
    } else {
      error = "unknown argument " + name;
      return std::nullopt;
    }
  }
  // These checks wait until the loop is done, so the order of the options does not matter.
  if (options.path.empty()) {
    error = "give the database file with --output FILE";
    return std::nullopt;
  }
  if (options.password && options.passwordFile) {
    error = "give --password or --password-file, not both";
    return std::nullopt;
  }
  if (options.setPassword &&
      (options.company || options.event || options.demoParticipants > 0 || options.force)) {
    error = "--set-password changes only the password";
    return std::nullopt;
  }
  return options;
}

}  // namespace make_database
