// Writing a laid-out report as a PDF file.
#include "manage/report/pdf_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/files.h"
#include "platform/utf8.h"

namespace report {

namespace {

// Objects that come before the pages' objects; each page then has its page object and its
// content stream.
enum FixedObject : int {
  // The object bodies below refer to these objects by literal numbers, such as "2 0 R" for the
  // page tree and "4 0 R" for the CID font. Reordering the list means changing those strings as
  // well.
  kCatalog = 1,
  kPageTree,
  kFont,
  kCidFont,
  kFontDescriptor,
  kToUnicode,
  kInfo,
  // This is 8, so page p, counted from 0, has its page object at 8 + 2p and its content stream at
  // 9 + 2p.
  kFirstPageObject,
};

void AppendInteger(std::string& out, std::int64_t value) {
  // The longest 64-bit value takes 20 characters with its sign, so the buffer is large enough and
  // the result of to_chars needs no check. No terminator is written, hence the append by end
  // pointer.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// A number given in hundredths, written with at most two decimals.
void AppendHundredths(std::string& out, std::int64_t hundredths) {
  // The sign is written separately, since the whole part of -5 is 0 and would lose it: -5 gives
  // "-0.05". Trailing zeros are dropped, so 1250 gives "12.5" and 300 gives "3".
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  AppendInteger(out, hundredths / 100);
  const int fraction = static_cast<int>(hundredths % 100);
  if (fraction != 0) {
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
  }
}

// Our lengths (hundredths of a millimetre) in PDF points (1/72 inch), rounded to 1/100 point.
void AppendPoints(std::string& out, Length length) {
  // Widened to 64 bits before multiplying so that large lengths do not overflow. An A4 width of
  // 21000 becomes 59528 hundredths, written "595.28"; adding or subtracting 1270, half the
  // divisor, rounds to the nearest value on either side of zero.
  const std::int64_t scaled = static_cast<std::int64_t>(length) * 7200;
  AppendHundredths(out, (scaled >= 0 ? scaled + 1270 : scaled - 1270) / 2540);
}

bool IsSupplementary(char32_t cp) { return cp != platform::kInvalidCodePoint && cp >= 0x10000; }

bool HasSupplementaryCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (IsSupplementary(platform::DecodeUtf8(text, i))) return true;
  }
  return false;
}

// The text as a literal PDF string of UTF-16 big-endian codes, as the font's encoding
// expects: two bytes for a character of the Basic Multilingual Plane, the four of its
// surrogate pair for any other.
void AppendUtf16String(std::string& out, std::string_view text) {
  out += '(';
  const auto put = [&out](unsigned char byte) {
    switch (byte) {
      case '(':
      case ')':
      case '\\':
        out += '\\';
        out += static_cast<char>(byte);
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += static_cast<char>(byte);
    }
  };
  const auto unit = [&put](char32_t value) {
    put(static_cast<unsigned char>(value >> 8));
    put(static_cast<unsigned char>(value & 0xFF));
  };
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = platform::DecodeUtf8(text, i);
    if (cp == platform::kInvalidCodePoint) cp = 0x3013;
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  out += ')';
}

// A text string in UTF-16 big-endian with its byte order mark, as the document's
// properties take it.
void AppendHexUtf16(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto unit = [&out](char32_t value) {
    // Writes four hex digits, the highest first, for one 16-bit unit.
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
  };
  out += "<FEFF";
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = platform::DecodeUtf8(text, i);
    if (cp == platform::kInvalidCodePoint) {
      unit(0xFFFD);
    } else if (cp >= 0x10000) {
      // Code points above U+FFFF are split into a surrogate pair: U+1F600 is written as D83D DE00.
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  out += '>';
}

class PageContent {
 public:
  explicit PageContent(Length pageHeight) : pageHeight_(pageHeight) {}

  void operator()(const TextOp& op) {
    // The text map covers 2-byte codes only: a span that holds a 4-byte code carries its
    // text as actual text.
    const bool supplementary = HasSupplementaryCharacter(op.text);
    if (supplementary) {
      out_ += "/Span << /ActualText ";
      AppendHexUtf16(out_, op.text);
      out_ += " >> BDC\n";
    }
    if (op.bold) {
      // Bold by stroking the outlines as well as filling them: the standard font has no bold.
      out_ += "q 2 Tr ";
      AppendPoints(out_, op.size / 30);
      out_ += " w ";
    }
    out_ += "BT /F1 ";
    AppendPoints(out_, op.size);
    out_ += " Tf ";
    Point(op.x, op.baseline);
    out_ += " Td ";
    AppendUtf16String(out_, op.text);
    out_ += " Tj ET";
    out_ += op.bold ? " Q\n" : "\n";
    if (supplementary) out_ += "EMC\n";
  }

  void operator()(const LineOp& op) {
    // The width is set for each line and not restored, so a line never depends on the one drawn
    // before it.
    AppendPoints(out_, op.strokeWidth);
    out_ += " w ";
    Point(op.x1, op.y1);
    out_ += " m ";
    Point(op.x2, op.y2);
    out_ += " l S\n";
  }

  void operator()(const FillOp& op) {
    out_ += "q ";
    // Converts a grey of 0 to 255 into hundredths with rounding: 255 gives "1", 0 gives "0" and
    // 230 gives "0.9".
    AppendHundredths(out_, (op.grey * 100 + 127) / 255);
    out_ += " g ";
    // The rectangle operator takes the lower left corner, which in top-down coordinates lies at y
    // plus the height.
    Point(op.x, op.y + op.height);
    out_ += ' ';
    AppendPoints(out_, op.width);
    out_ += ' ';
    AppendPoints(out_, op.height);
    out_ += " re f Q\n";
  }

  // Moves the text out, so the object is finished after this call.
  std::string Take() { return std::move(out_); }

 private:
  // A point of the page, turned from our top-down y into the PDF's bottom-up one.
  void Point(Length x, Length y) {
    AppendPoints(out_, x);
    out_ += ' ';
    AppendPoints(out_, pageHeight_ - y);
  }

  Length pageHeight_;
  // Starts the page with square line caps, which extend a line by half its width so that meeting
  // lines close their corners, and with black for strokes and fills.
  std::string out_ = "2 J 0 G 0 g\n";
};

// Maps the 2-byte codes of the font's encoding, the Basic Multilingual Plane, back to the
// same Unicode text by ranges. The code space also declares the 4-byte codes of surrogate
// pairs, as the encoding reads them, but the map leaves them out: readers keep a text map of
// a CID font to 2-byte codes and refuse longer ones, so the text of a character beyond the
// plane comes from the actual text of its span instead.
std::string ToUnicodeMap() {
  std::vector<int> highBytes;
  for (int high = 0; high < 0x100; ++high) {
    if (high < 0xD8 || high > 0xDF) highBytes.push_back(high);
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto hex2 = [](int byte) { return std::string{kHex[byte >> 4], kHex[byte & 0xF]}; };
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "3 begincodespacerange\n<0000> <D7FF>\n<D800DC00> <DBFFDFFF>\n<E000> <FFFF>\n"
      "endcodespacerange\n";
  for (std::size_t start = 0; start < highBytes.size(); start += 100) {
    const std::size_t count = std::min<std::size_t>(100, highBytes.size() - start);
    AppendInteger(map, static_cast<std::int64_t>(count));
    map += " beginbfrange\n";
    for (std::size_t k = start; k < start + count; ++k) {
      const std::string high = hex2(highBytes[k]);
      map += "<" + high + "00> <" + high + "FF> <" + high + "00>\n";
    }
    map += "endbfrange\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return map;
}

class PdfFile {
 public:
  PdfFile() { out_ = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n"; }

  void Object(int number, std::string_view body) {
    Begin(number);
    out_ += body;
    out_ += "\nendobj\n";
  }

  void Stream(int number, std::string_view data) {
    Begin(number);
    out_ += "<< /Length ";
    // The length covers the data alone, not the line break added before endstream.
    AppendInteger(out_, static_cast<std::int64_t>(data.size()));
    out_ += " >>\nstream\n";
    out_ += data;
    out_ += "\nendstream\nendobj\n";
  }

  // Needs every object from 1 to objectCount to have been written already, since the table gives a
  // byte offset for each of them.
  std::string Finish(int objectCount) {
    const std::size_t xref = out_.size();
    out_ += "xref\n0 ";
    AppendInteger(out_, objectCount + 1);
    out_ += "\n0000000000 65535 f \n";
    for (int n = 1; n <= objectCount; ++n) {
      std::string offset = std::to_string(offsets_.at(n));
      // Each entry must be exactly 20 bytes long, as readers find entries by position; hence the
      // ten padded digits and the space before the line break.
      out_ += std::string(10 - offset.size(), '0') + offset + " 00000 n \n";
    }
    out_ += "trailer\n<< /Size ";
    AppendInteger(out_, objectCount + 1);
    out_ += " /Root 1 0 R /Info 7 0 R >>\nstartxref\n";
    AppendInteger(out_, static_cast<std::int64_t>(xref));
    out_ += "\n%%EOF\n";
    return std::move(out_);
  }

  void Reserve(std::size_t bytes) { out_.reserve(bytes); }

 private:
  void Begin(int number) {
    if (offsets_.size() <= static_cast<std::size_t>(number)) offsets_.resize(number + 1);
    // The offset is taken before anything of the object is written, so it points at the object's
    // number. Slot 0 stays unused because numbering starts at 1.
    offsets_[number] = out_.size();
    AppendInteger(out_, number);
    out_ += " 0 obj\n";
  }

  std::string out_;
  std::vector<std::size_t> offsets_;
};

}  // namespace

std::string PdfBytes(const ReportDocument& document) {
  const int pages = static_cast<int>(document.pages.size());
  const auto pageObject = [](int page) { return kFirstPageObject + 2 * page; };
  PdfFile pdf;
  std::size_t ops = 0;
  for (const Page& page : document.pages) ops += page.ops.size();
  pdf.Reserve(4096 + ops * 64);

  pdf.Object(kCatalog, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int p = 0; p < pages; ++p) {
    if (p > 0) kids += ' ';
    AppendInteger(kids, pageObject(p));
    kids += " 0 R";
  }
  std::string tree = "<< /Type /Pages /Kids [" + kids + "] /Count ";
  AppendInteger(tree, pages);
  tree += " >>";
  pdf.Object(kPageTree, tree);
  pdf.Object(kFont,
             "<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /UniGB-UTF16-H "
             "/DescendantFonts [4 0 R] /ToUnicode 6 0 R >>");
  // Printable ASCII (CIDs 1 to 95 in this encoding) is half as wide as everything else, as
  // the layout measured it; a character the font has no glyph for (CID 0) is as wide as an
  // ideograph, as the layout measured it too.
  pdf.Object(kCidFont,
             "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light "
             "/CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 4 >> "
             "/FontDescriptor 5 0 R /DW 1000 /W [1 95 500] >>");
  pdf.Object(kFontDescriptor,
             "<< /Type /FontDescriptor /FontName /STSong-Light /Flags 6 "
             "/FontBBox [0 -120 1000 880] /ItalicAngle 0 /Ascent 880 /Descent -120 "
             "/CapHeight 700 /StemV 80 >>");
  pdf.Stream(kToUnicode, ToUnicodeMap());
  std::string info = "<< /Title ";
  AppendHexUtf16(info, document.title);
  info += " >>";
  pdf.Object(kInfo, info);

  std::string mediaBox = "[0 0 ";
  AppendPoints(mediaBox, document.pageWidth);
  mediaBox += ' ';
  AppendPoints(mediaBox, document.pageHeight);
  mediaBox += ']';
  for (int p = 0; p < pages; ++p) {
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox +
                       " /Resources << /Font << /F1 3 0 R >> >> /Contents ";
    AppendInteger(page, pageObject(p) + 1);
    page += " 0 R >>";
    pdf.Object(pageObject(p), page);
    PageContent content(document.pageHeight);
    for (const DrawOp& op : document.pages[p].ops) std::visit(content, op);
    pdf.Stream(pageObject(p) + 1, content.Take());
  }
  return pdf.Finish(pageObject(pages) - 1);
}

std::optional<ReportError> WritePdf(const ReportDocument& document, const std::string& path) {
  // The whole file is built in memory first, so the path is touched only once the bytes are
  // complete.
  if (!platform::ReplaceFileContents(path, PdfBytes(document))) {
    return ReportError{ReportErrorKind::kExportFailed, "无法写入文件：" + path};
  }
  return std::nullopt;
}

}  // namespace report
