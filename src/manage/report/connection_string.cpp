// Reading the database file out of an OLE DB style connection string.
#include "manage/report/connection_string.h"

#include "platform/text.h"

namespace report {

namespace {

// Scans the connection string once from left to right and collects key and value pairs, then looks
// among them for the data source. ParseConnectionString advances a single index through key,
// equals sign, value and semicolon, and returns at the first malformed setting. DataSourceOf
// passes such an error on unchanged and compares keys only in their normalised form, while the
// pairs keep the spelling of the input.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's characters, so the text passed in must outlive it.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The key in a form for comparing: ASCII lower case, runs of blanks as one space.
std::string NormalisedKey(std::string_view key) {
  std::string out;
  for (const char c : key) {
    if (IsBlank(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += platform::LowerAscii(c);
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

ReportError Malformed(const std::string& detail) {
  return {ReportErrorKind::kConnectionString, "报表的数据库连接字符串格式有误：" + detail};
}

}  // namespace

// For example, a==b=1;;c='x;y' gives the pairs "a=b" with "1" and "c" with "x;y".
Result<std::vector<ConnectionSetting>> ParseConnectionString(std::string_view text) {
  std::vector<ConnectionSetting> settings;
  std::size_t i = 0;
  while (i < text.size()) {
    // The key runs to the first "=" that is not doubled.
    std::string key;
    // Tells a key that ended at "=" from one that ran into a semicolon or the end of the text.
    bool sawEquals = false;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '=') {
        if (i + 1 < text.size() && text[i + 1] == '=') {
          key += '=';
          i += 2;
          continue;
        }
        sawEquals = true;
        ++i;
        break;
      }
      // The semicolon is not consumed here; the code after the loop steps over it.
      if (c == ';') break;
      key += c;
      ++i;
    }
    const std::string_view trimmedKey = TrimBlanks(key);
    if (!sawEquals) {
      if (!trimmedKey.empty()) {
        return Malformed("“" + std::string(trimmedKey) + "”后面缺少“=”。");
      }
      ++i;  // an empty setting between two semicolons
      continue;
    }
    if (trimmedKey.empty()) return Malformed("有一项设置没有名称。");

    while (i < text.size() && IsBlank(text[i])) ++i;
    std::string value;
    if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
      const char quote = text[i++];
      bool closed = false;
      while (i < text.size()) {
        if (text[i] == quote) {
          // A doubled quote adds one quote to the value and reading goes on, so 'it''s' yields
          // it's.
          if (i + 1 < text.size() && text[i + 1] == quote) {
            value += quote;
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        value += text[i++];
      }
      if (!closed) return Malformed("“" + std::string(trimmedKey) + "”的值缺少结束引号。");
      while (i < text.size() && IsBlank(text[i])) ++i;
      if (i < text.size() && text[i] != ';') {
        return Malformed("“" + std::string(trimmedKey) + "”的值在引号之后还有多余的字符。");
      }
    } else {
      // An unquoted value runs to the next semicolon, so it may contain "=" and needs no doubling
      // there.
      const std::size_t end = text.find(';', i);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end;
      value = TrimBlanks(text.substr(i, stop - i));
      i = stop;
    }
    // At the end of the text the index goes one past the size, which the outer loop's "<" test
    // handles.
    ++i;  // past the semicolon, or past the end
    settings.emplace_back(std::string(trimmedKey), std::move(value));
  }
  return settings;
}

Result<std::string> DataSourceOf(std::string_view connectionString) {
  auto parsed = ParseConnectionString(connectionString);
  if (!parsed.ok()) return parsed.error();
  std::string source;
  for (const auto& [key, value] : parsed.value()) {
    // Later matches overwrite earlier ones, even with an empty value, which then leads to the
    // error below.
    if (NormalisedKey(key) == "data source") source = value;
  }
  if (source.empty()) {
    return ReportError{ReportErrorKind::kConnectionString,
                       "报表的数据库连接字符串中没有指定数据源（Data Source）。"};
  }
  return source;
}

}  // namespace report
