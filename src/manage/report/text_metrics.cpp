// Deterministic text measurement and line breaking for the report layout.
#include "manage/report/text_metrics.h"

#include <cstdint>

#include "platform/utf8.h"

namespace report {

namespace {

constexpr char32_t kEllipsis = 0x2026;

// Width of a sum of advances at a font size, rounded to the nearest unit.
Length WidthOf(std::int64_t advances, Length size) {
  return static_cast<Length>((advances * size + 500) / 1000);
}

bool IsWordCharacter(char32_t cp) { return cp > 0x20 && cp < 0x7F; }

// One line under construction: its bytes in the text and the sum of its advances.
struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::int64_t advances = 0;
};

std::string TruncateWithEllipsis(std::string_view line, Length size, Length maxWidth) {
  std::vector<std::size_t> ends;  // byte offset after each code point
  std::vector<std::int64_t> sums;
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < line.size();) {
    sum += AdvanceOf(platform::DecodeUtf8(line, i));
    ends.push_back(i);
    sums.push_back(sum);
  }
  const int ellipsis = AdvanceOf(kEllipsis);
  std::size_t keep = ends.size();
  while (keep > 0 && WidthOf(sums[keep - 1] + ellipsis, size) > maxWidth) --keep;
  std::string out(line.substr(0, keep == 0 ? 0 : ends[keep - 1]));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  platform::AppendUtf8(kEllipsis, out);
  return out;
}

// Whether the text needs no change to be shown: each code point valid and no control
// character, line feed, tab or byte order mark.
bool IsClean(std::string_view raw) {
  for (std::size_t i = 0; i < raw.size();) {
    const char32_t cp = platform::DecodeUtf8(raw, i);
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xFEFF ||
        cp == platform::kInvalidCodePoint) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string CleanText(std::string_view raw) {
  if (IsClean(raw)) return std::string(raw);
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size();) {
    const char32_t cp = platform::DecodeUtf8(raw, i);
    if (cp == '\t') {
      out += ' ';
    } else if (cp == '\n') {
      out += '\n';
    } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xFEFF) {
      continue;
    } else if (cp == platform::kInvalidCodePoint) {
      platform::AppendUtf8(kMissingCharacter, out);
    } else {
      platform::AppendUtf8(cp, out);
    }
  }
  return out;
}

int AdvanceOf(char32_t cp) { return cp >= 0x20 && cp < 0x7F ? 500 : 1000; }

Length MeasureText(std::string_view text, Length size) {
  std::int64_t advances = 0;
  for (std::size_t i = 0; i < text.size();) advances += AdvanceOf(platform::DecodeUtf8(text, i));
  return WidthOf(advances, size);
}

Length LineHeight(Length size) { return (size * 5 + 2) / 4; }

Length BaselineOffset(Length size) {
  return (LineHeight(size) - size) / 2 + (size * 88 + 50) / 100;
}

std::vector<std::string> WrapText(std::string_view text, Length size, Length maxWidth,
                                  int maxLines) {
  if (text.find('\n') == std::string_view::npos && MeasureText(text, size) <= maxWidth) {
    return {std::string(text)};  // most cells: one line as it is
  }
  std::vector<LineSpan> spans;
  LineSpan line;
  // The last space of the line: where it starts, and the advances of the line before it.
  std::size_t spaceAt = std::string_view::npos;
  std::int64_t advancesBeforeSpace = 0;
  char32_t previous = 0;
  bool skipSpaces = false;  // a wrapped line does not start with the spaces it broke at

  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = i;
    const char32_t cp = platform::DecodeUtf8(text, i);
    if (cp == '\n') {
      line.end = at;
      spans.push_back(line);
      line = LineSpan{i, i, 0};
      spaceAt = std::string_view::npos;
      previous = 0;
      skipSpaces = false;
      continue;
    }
    if (cp == ' ' && skipSpaces) {
      line = LineSpan{i, i, 0};
      continue;
    }
    skipSpaces = false;
    const int advance = AdvanceOf(cp);
    if (line.end > line.begin && WidthOf(line.advances + advance, size) > maxWidth) {
      if (cp == ' ') {
        spans.push_back(line);
        line = LineSpan{i, i, 0};
        spaceAt = std::string_view::npos;
        previous = 0;
        skipSpaces = true;
        continue;
      }
      if (IsWordCharacter(cp) && IsWordCharacter(previous) && spaceAt != std::string_view::npos &&
          spaceAt > line.begin) {
        // Carry the cut word over to the next line.
        const std::size_t wordBegin = spaceAt + 1;
        const std::int64_t wordAdvances = line.advances - advancesBeforeSpace - AdvanceOf(' ');
        spans.push_back(LineSpan{line.begin, spaceAt, advancesBeforeSpace});
        line = LineSpan{wordBegin, at, wordAdvances};
      } else {
        spans.push_back(line);
        line = LineSpan{at, at, 0};
      }
      spaceAt = std::string_view::npos;
    }
    if (cp == ' ') {
      spaceAt = at;
      advancesBeforeSpace = line.advances;
    }
    line.advances += advance;
    line.end = i;
    previous = cp;
  }
  spans.push_back(line);

  std::vector<std::string> lines;
  const std::size_t count =
      maxLines > 0 && spans.size() > static_cast<std::size_t>(maxLines) ? maxLines : spans.size();
  lines.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    std::string_view part = text.substr(spans[k].begin, spans[k].end - spans[k].begin);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    lines.emplace_back(part);
  }
  if (count < spans.size()) lines.back() = TruncateWithEllipsis(lines.back(), size, maxWidth);
  return lines;
}

}  // namespace report
