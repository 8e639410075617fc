// INI text as raw bytes: one pass splits it into lines and tells sections and items apart.
#include "appearance/ini_text.h"

#include <vector>

namespace appearance {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The position of the "]" that closes a section header opened by the "[" at position 0. The
// second byte of a GBK character may be "]", so characters are stepped over whole.
std::size_t FindSectionClose(std::string_view header) {
  for (std::size_t i = 1; i < header.size(); ++i) {
    const auto byte = static_cast<unsigned char>(header[i]);
    if (byte == ']') return i;
    if (byte >= 0x81 && byte <= 0xFE && i + 1 < header.size()) {
      const auto trail = static_cast<unsigned char>(header[i + 1]);
      if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ++i;
    }
  }
  return std::string_view::npos;
}

enum class LineKind { Other, Section, Item };

// One line of the text: its content runs from `start` to `contentEnd`, its line end (none on
// a last line without one) from there to `end`.
struct Line {
  std::size_t start = 0;
  std::size_t contentEnd = 0;
  std::size_t end = 0;
  LineKind kind = LineKind::Other;
  std::string_view name;       // the section's name or the item's key
  std::size_t valueStart = 0;  // where the item's value begins, after "=" and blanks
};

Line ReadLine(std::string_view text, std::size_t start) {
  Line line;
  line.start = start;
  std::size_t i = start;
  while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
  line.contentEnd = i;
  if (i < text.size()) {
    i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
  }
  line.end = i;

  const std::string_view content = text.substr(start, line.contentEnd - start);
  const std::string_view trimmed = TrimBlanks(content);
  if (!trimmed.empty() && trimmed.front() == '[') {
    const std::size_t close = FindSectionClose(trimmed);
    if (close != std::string_view::npos) {
      line.kind = LineKind::Section;
      line.name = TrimBlanks(trimmed.substr(1, close - 1));
    }
    return line;
  }
  const std::size_t equals = content.find('=');
  if (equals != std::string_view::npos) {
    line.kind = LineKind::Item;
    line.name = TrimBlanks(content.substr(0, equals));
    std::size_t valueStart = equals + 1;
    while (valueStart < content.size() && IsBlank(content[valueStart])) ++valueStart;
    line.valueStart = start + valueStart;
  }
  return line;
}

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t position = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (position < text.size()) {
    lines.push_back(ReadLine(text, position));
    position = lines.back().end;
  }
  return lines;
}

// Where the text stands for a section and key: the first matching item, and the first block
// of the section.
struct Match {
  const Line* item = nullptr;
  const Line* section = nullptr;
  // The last line of the section's first block that is not blank (the header itself when
  // the block holds nothing else).
  const Line* sectionLast = nullptr;
};

Match FindMatch(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                std::string_view key) {
  Match match;
  bool inSection = false;
  bool inFirstBlock = false;
  for (const Line& line : lines) {
    if (line.kind == LineKind::Section) {
      inSection = line.name == section;
      inFirstBlock = inSection && match.section == nullptr;
      if (inFirstBlock) match.section = match.sectionLast = &line;
      continue;
    }
    if (!inSection) continue;
    if (line.kind == LineKind::Item && line.name == key) {
      match.item = &line;
      return match;
    }
    const std::string_view content = text.substr(line.start, line.contentEnd - line.start);
    if (inFirstBlock && !TrimBlanks(content).empty()) match.sectionLast = &line;
  }
  return match;
}

std::string_view LineEndOf(std::string_view text) {
  const std::size_t first = text.find_first_of("\r\n");
  if (first == std::string_view::npos) return "\r\n";
  if (text[first] == '\n') return "\n";
  return text.substr(first + 1).starts_with('\n') ? "\r\n" : "\r";
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  const std::vector<Line> lines = SplitLines(text);
  const Match match = FindMatch(text, lines, section, key);
  if (match.item == nullptr) return std::nullopt;
  const Line& item = *match.item;
  return std::string(TrimBlanks(text.substr(item.valueStart, item.contentEnd - item.valueStart)));
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
  const std::vector<Line> lines = SplitLines(text);
  const Match match = FindMatch(text, lines, section, key);
  const std::string_view lineEnd = LineEndOf(text);
  std::string out;
  out.reserve(text.size() + section.size() + key.size() + value.size() + 8);

  if (match.item != nullptr) {
    out.append(text.substr(0, match.item->valueStart));
    out.append(value);
    out.append(text.substr(match.item->contentEnd));
    return out;
  }

  std::string itemLine(key);
  itemLine += '=';
  itemLine.append(value);
  itemLine.append(lineEnd);

  if (match.section != nullptr) {
    const Line& last = *match.sectionLast;
    out.append(text.substr(0, last.end));
    if (last.end == last.contentEnd) out.append(lineEnd);
    out.append(itemLine);
    out.append(text.substr(last.end));
    return out;
  }

  out.append(text);
  const bool endsOpen = !lines.empty() && lines.back().end == lines.back().contentEnd;
  if (endsOpen) out.append(lineEnd);
  out += '[';
  out.append(section);
  out += ']';
  out.append(lineEnd);
  out.append(itemLine);
  return out;
}

}  // namespace appearance
