// Reading the report template from its text format (described in report_template.h).
#include "manage/report/report_template.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "manage/report/page_geometry.h"
#include "manage/report/text_metrics.h"
#include "platform/files.h"
#include "platform/utf8.h"

namespace report {

namespace {

// Template text becomes a ReportTemplate in two steps: SplitStatements cuts it into lines of
// words, then ReadStatements gives each statement to an Arguments cursor, which the Read functions
// use up from left to right. Defaults are set first, the statements overwrite them, and the checks
// on the whole layout come last. A fault found on the way is thrown as Malformed, and
// ParseTemplate catches it and hands the caller an error value.
constexpr std::size_t kLargestTemplate = 1 << 20;
// Lengths here count hundredths of a millimetre: Millimetres keeps a number scaled by 100 as it
// is, and Number divides by 100 to print one.
constexpr Length kMm = kUnitsPerMillimetre;

struct Token {
  std::string text;
  // Kept because a quoted word is refused as an option name or as the kind of a column's value.
  bool quoted = false;
};

struct Statement {
  int line = 0;
  std::vector<Token> tokens;  // the keyword first
};

// A template that breaks the format; ParseTemplate turns it into the error value.
struct Malformed {
  int line;  // 0 when the fault is not on one line
  std::string detail;
};

std::string Quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

// A carriage return counts as blank because lines are cut at the line feed alone; otherwise it
// would stick to the last word of a line ending in CR LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // DecodeUtf8 moves i past what it read, so the loop has no step of its own.
    if (platform::DecodeUtf8(text, i) == platform::kInvalidCodePoint) return false;
  }
  return true;
}

// Works byte by byte: in UTF-8 the bytes of a multi-byte character are 0x80 or above, so none is
// mistaken for a blank, quote or "#".
std::vector<Statement> SplitStatements(std::string_view text) {
  std::vector<Statement> statements;
  int lineNumber = 0;
  std::size_t lineStart = 0;
  // With "a\nb" (size 3) the lines start at 0 and 2, and the next start, 4, ends the loop. A text
  // ending in a line feed gives one more empty line, which adds no statement.
  while (lineStart <= text.size()) {
    const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    ++lineNumber;
    Statement statement{lineNumber, {}};
    std::size_t i = 0;
    while (i < line.size()) {
      if (IsBlank(line[i])) {
        ++i;
      } else if (line[i] == '#') {
        break;
      } else if (line[i] == '"') {
        Token token{"", true};
        bool closed = false;
        for (++i; i < line.size(); ++i) {
          if (line[i] == '"') {
            closed = true;
            ++i;
            break;
          }
          // A backslash is dropped only before a quote or another backslash; before anything else
          // it stays in the text, so "C:\temp" needs no doubling.
          if (line[i] == '\\' && i + 1 < line.size() &&
              (line[i + 1] == '"' || line[i + 1] == '\\')) {
            ++i;
          }
          token.text += line[i];
        }
        if (!closed) throw Malformed{lineNumber, "引号没有闭合。"};
        // Pushed even when empty, so "" is a word of its own and can stand for an empty text.
        statement.tokens.push_back(std::move(token));
      } else {
        Token token;
        // A quote or "#" ends a bare word without a blank before it: left"A" gives the two words
        // left and A.
        while (i < line.size() && !IsBlank(line[i]) && line[i] != '"' && line[i] != '#') {
          token.text += line[i++];
        }
        statement.tokens.push_back(std::move(token));
      }
    }
    // Blank and comment lines are left out, so a statement has at least its keyword; keyword() and
    // ReadStatements take the front token without asking.
    if (!statement.tokens.empty()) statements.push_back(std::move(statement));
    lineStart = lineEnd + 1;
  }
  return statements;
}

// A decimal number with at most `decimals` decimal places, scaled to a whole number of
// those places; nothing when the text is no such number or too large.
std::optional<std::int64_t> ScaledNumber(std::string_view text, int decimals) {
  // The digits are gathered as if there were no point, then padded with zeros: "12.5" with two
  // decimals goes 12, 125, 1250. Refused are "12.345" (three places), "5.", ".5" and anything with
  // a sign.
  std::int64_t value = 0;
  int integerDigits = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++integerDigits) {
    value = value * 10 + (text[i] - '0');
  }
  if (integerDigits == 0 || integerDigits > 6) return std::nullopt;
  int fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits) {
      value = value * 10 + (text[i] - '0');
    }
    if (fractionDigits == 0) return std::nullopt;
  }
  if (i != text.size() || fractionDigits > decimals) return std::nullopt;
  for (; fractionDigits < decimals; ++fractionDigits) value *= 10;
  return value;
}

// Walks the words after a statement's keyword.
class Arguments {
 public:
  // Keeps a reference, so the statement must outlive this object, as must the tokens that Next
  // returns by reference.
  explicit Arguments(const Statement& statement) : statement_(statement) {}

  bool AtEnd() const { return next_ >= statement_.tokens.size(); }
  int line() const { return statement_.line; }
  const std::string& keyword() const { return statement_.tokens.front().text; }

  // Being noreturn, it lets Alignment end without a return and lets the number readers use their
  // value after the check.
  [[noreturn]] void Fail(const std::string& detail) const { throw Malformed{line(), detail}; }

  const Token& Next(const char* what) {
    if (AtEnd()) Fail(Quoted(keyword()) + "缺少" + what + "。");
    return statement_.tokens[next_++];
  }
  // Takes bare and quoted words alike and lets an empty text through; FieldName is the stricter
  // form.
  std::string Text(const char* what) { return Next(what).text; }

  // An option's name; each option may appear once in a statement.
  std::string Option() {
    const Token& token = Next("设置项");
    if (token.quoted) Fail(Quoted(token.text) + "的位置应当是一个设置项的名称。");
    // Only option names are remembered, not their values, so left "size" size 9 is no repetition.
    if (!seen_.insert(token.text).second) Fail("设置项" + Quoted(token.text) + "重复出现。");
    return token.text;
  }

  // The limits are in hundredths too and both are allowed. The text is kept as written so that the
  // message can quote it.
  Length Millimetres(const char* what, Length least, Length most) {
    const std::string text = Text(what);
    const auto value = ScaledNumber(text, 2);
    if (!value || *value < least || *value > most) {
      Fail(std::string(what) + "应当是 " + Number(least) + " 到 " + Number(most) +
           " 毫米之间的数（最多两位小数），而不是" + Quoted(text) + "。");
    }
    return static_cast<Length>(*value);
  }

  // Adding 36, half the divisor, rounds to the nearest unit: 9 points are 90 tenths, and (22860 +
  // 36) / 72 gives 318, or 3.18 mm.
  Length Points(const char* what) {
    const std::string text = Text(what);
    const auto tenths = ScaledNumber(text, 1);
    if (!tenths || *tenths < 40 || *tenths > 960) {
      Fail(std::string(what) + "应当是 4 到 96 磅之间的数（最多一位小数），而不是" + Quoted(text) +
           "。");
    }
    // A point is 25.4 / 72 mm, so a tenth of a point is 254 / 72 hundredths of a millimetre.
    return static_cast<Length>((*tenths * 254 + 36) / 72);
  }

  // Zero decimals are allowed, so "3.0" is refused as well as "3.5".
  int Integer(const char* what, int least, int most) {
    const std::string text = Text(what);
    const auto value = ScaledNumber(text, 0);
    if (!value || *value < least || *value > most) {
      Fail(std::string(what) + "应当是 " + std::to_string(least) + " 到 " + std::to_string(most) +
           " 之间的整数，而不是" + Quoted(text) + "。");
    }
    return static_cast<int>(*value);
  }

  Align Alignment() {
    const std::string text = Text("对齐方式");
    if (text == "left") return Align::kLeft;
    if (text == "center") return Align::kCenter;
    if (text == "right") return Align::kRight;
    Fail("对齐方式应当是 left、center 或 right，而不是" + Quoted(text) + "。");
  }

  std::string FieldName(const char* what) {
    std::string name = Text(what);
    if (name.empty()) Fail(std::string(what) + "不能为空。");
    return name;
  }

  void UnknownOption(const std::string& option) const {
    Fail(Quoted(keyword()) + "没有设置项" + Quoted(option) + "。");
  }

 private:
  // Prints a limit without trailing zeros: 5000 gives "50", 1250 gives "12.5" and 1 gives "0.01".
  static std::string Number(Length hundredths) {
    std::string text = std::to_string(hundredths / 100);
    if (hundredths % 100 != 0) {
      text += '.';
      text += static_cast<char>('0' + hundredths % 100 / 10);
      if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
    }
    return text;
  }

  const Statement& statement_;
  // Starts at 1 to pass over the keyword.
  std::size_t next_ = 1;
  std::set<std::string> seen_;
};

// Starts from the caller's style and lets options change it in any order. The bold option can only
// switch bold on, so on a title, bold by default, it changes nothing.
Paragraph ReadParagraph(Arguments& args, bool isParameter, TextStyle style) {
  Paragraph paragraph;
  paragraph.isParameter = isParameter;
  // A parameter's name may not be empty, while a title's text may.
  paragraph.text = isParameter ? args.FieldName("参数名") : args.Text("标题文字");
  paragraph.style = style;
  paragraph.spaceAfter = 3 * kMm;
  while (!args.AtEnd()) {
    const std::string option = args.Option();
    if (option == "size") {
      paragraph.style.size = args.Points("字号");
    } else if (option == "bold") {
      paragraph.style.bold = true;
    } else if (option == "align") {
      paragraph.style.align = args.Alignment();
    } else if (option == "space-after") {
      paragraph.spaceAfter = args.Millimetres("段后间距", 0, 100 * kMm);
    } else {
      args.UnknownOption(option);
    }
  }
  return paragraph;
}

Band ReadBand(Arguments& args, Length defaultSize) {
  Band band;
  // Set even when no option follows: a bare page-header statement still makes a band, and only
  // leaving the statement out keeps it absent.
  band.present = true;
  band.size = defaultSize;
  while (!args.AtEnd()) {
    const std::string option = args.Option();
    if (option == "left") {
      band.left = args.Text("左侧文字");
    } else if (option == "center") {
      band.center = args.Text("中间文字");
    } else if (option == "right") {
      band.right = args.Text("右侧文字");
    } else if (option == "size") {
      band.size = args.Points("字号");
    } else if (option == "rule") {
      band.rule = true;
    } else {
      args.UnknownOption(option);
    }
  }
  return band;
}

// Changes the given style in place, so options not named keep their defaults. The two sizes are
// independent: size 12 alone leaves the header at 9 points.
void ReadDetail(Arguments& args, DetailStyle& detail) {
  while (!args.AtEnd()) {
    const std::string option = args.Option();
    if (option == "size") {
      detail.size = args.Points("字号");
    } else if (option == "header-size") {
      detail.headerSize = args.Points("表头字号");
    } else if (option == "header-bold") {
      detail.headerBold = true;
    } else if (option == "header-shade") {
      // The range check comes before the cast, so the value fits in eight bits.
      detail.headerShade = static_cast<std::uint8_t>(args.Integer("表头底色", 0, 255));
    } else if (option == "padding") {
      detail.padding = args.Millimetres("单元格内边距", 0, 20 * kMm);
    } else if (option == "max-lines") {
      // The least value is 1 because WrapText takes 0 as no limit.
      detail.maxLines = args.Integer("每格最多行数", 1, 20);
    } else if (option == "empty") {
      detail.emptyText = args.Text("无数据时的文字");
    } else {
      args.UnknownOption(option);
    }
  }
}

// The header and the value come first in fixed order, the options after them in any order. For
// example, when type A prize note tests field type against the text A and shows field prize on a
// match, otherwise note.
Column ReadColumn(Arguments& args) {
  Column column;
  column.header = args.Text("列标题");
  const Token& kind = args.Next("列的内容");
  if (kind.quoted) args.Fail("列的内容应当以 field、yesno 或 when 开头。");
  if (kind.text == "field") {
    column.value.kind = ValueKind::kField;
    column.value.field = args.FieldName("字段名");
  } else if (kind.text == "yesno") {
    column.value.kind = ValueKind::kYesNo;
    column.value.field = args.FieldName("字段名");
  } else if (kind.text == "when") {
    column.value.kind = ValueKind::kWhen;
    column.value.testField = args.FieldName("比较的字段名");
    column.value.testText = args.Text("比较的文字");
    column.value.field = args.FieldName("相等时显示的字段名");
    column.value.elseField = args.FieldName("不等时显示的字段名");
  } else {
    args.Fail("列的内容应当以 field、yesno 或 when 开头，而不是" + Quoted(kind.text) + "。");
  }
  bool hasWidth = false;
  while (!args.AtEnd()) {
    const std::string option = args.Option();
    if (option == "width") {
      // The least width is one unit, 0.01 mm, so a column of no width is refused.
      column.width = args.Millimetres("列宽", 1, 2000 * kMm);
      hasWidth = true;
    } else if (option == "align") {
      column.align = args.Alignment();
    } else {
      args.UnknownOption(option);
    }
  }
  // A width has no default, and only after the last option is it known to be absent.
  if (!hasWidth) args.Fail("列" + Quoted(column.header) + "缺少 width。");
  return column;
}

ReportTemplate ReadStatements(const std::vector<Statement>& statements) {
  if (statements.empty() || statements.front().tokens.front().text != "report-template") {
    // A text with no statements, such as an empty one or one of comments only, has no line to
    // name, hence 0.
    throw Malformed{statements.empty() ? 0 : statements.front().line,
                    "文件应当以“report-template 1”开头。"};
  }
  ReportTemplate layout;
  layout.pageWidth = 210 * kMm;
  layout.pageHeight = 297 * kMm;
  layout.marginTop = layout.marginRight = layout.marginBottom = layout.marginLeft = 15 * kMm;
  layout.detail.size = layout.detail.headerSize = (90 * 254 + 36) / 72;  // 9 points
  layout.detail.padding = kMm;
  const Length bandSize = (90 * 254 + 36) / 72;
  // Sizes as Points would compute them: 16 points give 564 units and 10.5 points give 370.
  const TextStyle titleStyle{(160 * 254 + 36) / 72, true, Align::kCenter};
  const TextStyle parameterStyle{(105 * 254 + 36) / 72, false, Align::kLeft};

  std::set<std::string> once;
  for (std::size_t k = 0; k < statements.size(); ++k) {
    Arguments args(statements[k]);
    const std::string& keyword = args.keyword();
    // These three may repeat, and their order in the file is the order in the layout.
    const bool single = keyword != "title" && keyword != "parameter" && keyword != "column";
    if (single && !once.insert(keyword).second) args.Fail(Quoted(keyword) + "只能出现一次。");
    if (keyword == "report-template") {
      if (k != 0) args.Fail("“report-template”只能写在文件开头。");
      if (args.Text("格式版本") != "1") args.Fail("只认识第 1 版的报表模板格式。");
    } else if (keyword == "page") {
      layout.pageWidth = args.Millimetres("页面宽度", 50 * kMm, 2000 * kMm);
      layout.pageHeight = args.Millimetres("页面高度", 50 * kMm, 2000 * kMm);
    } else if (keyword == "margins") {
      // The order is clockwise from the top, and all four must be given.
      layout.marginTop = args.Millimetres("上边距", 0, 200 * kMm);
      layout.marginRight = args.Millimetres("右边距", 0, 200 * kMm);
      layout.marginBottom = args.Millimetres("下边距", 0, 200 * kMm);
      layout.marginLeft = args.Millimetres("左边距", 0, 200 * kMm);
    } else if (keyword == "title") {
      layout.paragraphs.push_back(ReadParagraph(args, false, titleStyle));
    } else if (keyword == "parameter") {
      layout.paragraphs.push_back(ReadParagraph(args, true, parameterStyle));
    } else if (keyword == "page-header") {
      layout.header = ReadBand(args, bandSize);
    } else if (keyword == "page-footer") {
      layout.footer = ReadBand(args, bandSize);
    } else if (keyword == "detail") {
      ReadDetail(args, layout.detail);
    } else if (keyword == "column") {
      layout.columns.push_back(ReadColumn(args));
    } else {
      args.Fail("不认识的语句" + Quoted(keyword) + "。");
    }
    // Readers that loop over options stop only at the end, so this catches extra words after a
    // fixed list, as in page 210 297 5.
    if (!args.AtEnd()) args.Fail(Quoted(keyword) + "后面有多余的内容。");
  }
  if (layout.columns.empty()) throw Malformed{0, "没有定义任何明细列（column）。"};
  // Asked after the loop because page, margins, bands and columns may come in any order, so only
  // now are the final sizes known.
  if (const auto problem = RoomProblem(layout)) throw Malformed{0, *problem};
  return layout;
}

ReportError ErrorOf(const Malformed& fault) {
  std::string message = "报表模板格式有误";
  if (fault.line > 0) message += "（第 " + std::to_string(fault.line) + " 行）";
  return {ReportErrorKind::kTemplateMalformed, message + "：" + fault.detail};
}

}  // namespace

Result<ReportTemplate> ParseTemplate(std::string_view text) {
  if (text.size() > kLargestTemplate) {
    return ErrorOf(Malformed{0, "文件太大，不像是报表模板。"});
  }
  // A byte order mark would otherwise become part of the first word, which would then not match
  // report-template.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Checked before splitting, which looks at single bytes and would not notice broken characters.
  if (!IsValidUtf8(text)) return ErrorOf(Malformed{0, "文件不是 UTF-8 编码的文本。"});
  try {
    return ReadStatements(SplitStatements(text));
  } catch (const Malformed& fault) {
    return ErrorOf(fault);
  }
}

Result<ReportTemplate> LoadTemplateFile(const std::string& path) {
  const std::optional<std::string> text =
      platform::IsRegularFile(path) ? platform::ReadWholeFile(path) : std::nullopt;
  // A path that is no regular file and a file that gives no text end in the same error; a file
  // that was read but is wrong gets its error from ParseTemplate.
  if (!text) return ReportError{ReportErrorKind::kTemplateMissing, "找不到报表模板文件：" + path};
  return ParseTemplate(*text);
}

}  // namespace report
