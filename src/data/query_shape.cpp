// Recognises "select * from T ..." and makes its form that also selects the row id.
#include "data/query_shape.h"

#include "platform/text.h"

namespace data {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads the text of the statement from left to right.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::size_t position() const { return pos_; }

  bool SkipSpaces() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    return pos_ > start;
  }

  // A semicolon ends a name as well, so "from T;" passes, while "from A, B" fails here because
  // TakeName stops at the comma.
  bool AtEndOrSpace() const {
    return pos_ == text_.size() || IsSpace(text_[pos_]) || text_[pos_] == ';';
  }

  // A keyword or symbol, compared without case.
  bool Take(std::string_view word) {
    // pos_ never passes the end, so the subtraction cannot wrap. A failed match leaves the
    // position where it was.
    if (text_.size() - pos_ < word.size()) return false;
    if (!platform::SameIgnoringAsciiCase(text_.substr(pos_, word.size()), word)) return false;
    pos_ += word.size();
    return true;
  }

  // A table name: bare, or quoted by "", [] or `` (a doubled closing quote stands for itself).
  std::optional<std::string> TakeName() {
    if (pos_ == text_.size()) return std::nullopt;
    const char open = text_[pos_];
    const char close = open == '[' ? ']' : open;
    if (open == '"' || open == '[' || open == '`') {
      std::string name;
      for (++pos_; pos_ < text_.size(); ++pos_) {
        if (text_[pos_] != close) {
          name += text_[pos_];
        } else if (close != ']' && pos_ + 1 < text_.size() && text_[pos_ + 1] == close) {
          name += close;
          ++pos_;
        } else {
          ++pos_;
          return name.empty() ? std::nullopt : std::optional<std::string>(name);
        }
      }
      // The closing quote never came, so there is no name.
      return std::nullopt;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_]) && text_[pos_] != ';' &&
           text_[pos_] != ',' && text_[pos_] != '(' && text_[pos_] != ')') {
      ++pos_;
    }
    if (pos_ == start) return std::nullopt;
    return std::string(text_.substr(start, pos_ - start));
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<WritableQuery> WritableFormOf(std::string_view statement) {
  Scanner scanner(statement);
  scanner.SkipSpaces();
  // The space is required, so "select*" is turned down; the one after the star may be missing, as
  // in "*from T".
  if (!scanner.Take("select") || !scanner.SkipSpaces()) return std::nullopt;
  // Marks where the star begins, so that everything from there on is copied unchanged: "select *
  // from T where a=?" becomes "select rowid, * from T where a=?". The placeholders keep their
  // number and order, so OpenQuery can bind the same values to both forms.
  const std::size_t star = scanner.position();
  if (!scanner.Take("*")) return std::nullopt;
  scanner.SkipSpaces();
  if (!scanner.Take("from") || !scanner.SkipSpaces()) return std::nullopt;
  std::optional<std::string> table = scanner.TakeName();
  if (!table || !scanner.AtEndOrSpace()) return std::nullopt;
  return WritableQuery{*table, "select rowid, " + std::string(statement.substr(star))};
}

}  // namespace data
