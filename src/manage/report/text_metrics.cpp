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

// Latin letters, digits and the other printable ASCII characters: a run of them is a word,
// which breaks only at its ends.
bool IsWordCharacter(char32_t cp) { return cp > 0x20 && cp < 0x7F; }

// Closing punctuation and brackets stay at the end of the line before; no line starts with one.
bool IsClosing(char32_t cp) {
  switch (cp) {
    case U'，':
    case U'。':
    case U'；':
    case U'：':
    case U'！':
    case U'？':
    case U'、':
    case U'）':
    case U'」':
    case U'』':
    case U'》':
    case U',':
    case U'.':
    case U';':
    case U':':
    case U'!':
    case U'?':
    case U')':
      return true;
    default:
      return false;
  }
}

// Opening brackets go to the start of the line after; no line ends with one.
bool IsOpening(char32_t cp) {
  switch (cp) {
    case U'（':
    case U'「':
    case U'『':
    case U'《':
    case U'(':
      return true;
    default:
      return false;
  }
}

// One code point of the text: its bytes and its advance.
struct Unit {
  char32_t cp = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  int advance = 0;
};

// A line of the text, as bytes of it.
struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Whether a line that starts at units[start] may end before units[k], dropping the spaces
// around the break: not inside a word, not before a closing mark, not after an opening
// bracket, and not where the line or the rest of the paragraph would hold only spaces.
bool MayBreakBefore(const std::vector<Unit>& units, std::size_t start, std::size_t k,
                    std::size_t paragraphEnd) {
  std::size_t before = k;
  while (before > start && units[before - 1].cp == ' ') --before;
  std::size_t after = k;
  while (after < paragraphEnd && units[after].cp == ' ') ++after;
  if (before == start || after == paragraphEnd) return false;
  const char32_t previous = units[before - 1].cp;
  const char32_t next = units[after].cp;
  if (IsClosing(next) || IsOpening(previous)) return false;
  const bool atSpaces = before != k || after != k;
  return atSpaces || !(IsWordCharacter(previous) && IsWordCharacter(next));
}

// Breaks the paragraph units[begin, end) into lines: each as long as fits, its trailing
// spaces not counted, ended at the last place where a line may end, or cut where it overflows
// when there is none. A line holds at least one character; a wrapped line does not start
// with the spaces it broke at.
void WrapParagraph(const std::vector<Unit>& units, std::size_t begin, std::size_t end, Length size,
                   Length maxWidth, std::vector<LineSpan>& spans) {
  if (begin == end) {
    spans.push_back({});
    return;
  }
  std::size_t start = begin;
  while (true) {
    std::int64_t advances = 0;
    std::int64_t shown = 0;  // advances up to the last character that is not a space
    std::size_t stop = start;
    while (stop < end) {
      advances += units[stop].advance;
      const std::int64_t candidate = units[stop].cp == ' ' ? shown : advances;
      if (stop > start && WidthOf(candidate, size) > maxWidth) break;
      shown = candidate;
      ++stop;
    }
    if (stop == end) {
      spans.push_back({units[start].begin, units[end - 1].end});
      return;
    }
    std::size_t breakAt = stop;
    while (breakAt > start && !MayBreakBefore(units, start, breakAt, end)) --breakAt;
    if (breakAt == start) breakAt = stop;
    spans.push_back({units[start].begin, units[breakAt - 1].end});
    start = breakAt;
    while (start < end && units[start].cp == ' ') ++start;
  }
}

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
  std::vector<Unit> units;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t cp = platform::DecodeUtf8(text, i);
    units.push_back({cp, at, i, AdvanceOf(cp)});
  }
  std::vector<LineSpan> spans;
  std::size_t paragraph = 0;
  for (std::size_t k = 0; k <= units.size(); ++k) {
    if (k == units.size() || units[k].cp == '\n') {
      WrapParagraph(units, paragraph, k, size, maxWidth, spans);
      paragraph = k + 1;
    }
  }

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
