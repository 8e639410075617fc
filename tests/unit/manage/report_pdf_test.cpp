// The PDF export of a laid-out report: a well-formed file whose Chinese text a PDF reader
// extracts as it was laid out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "manage/report/pdf_writer.h"
#include "manage/report/report_layout.h"
#include "manage/report/statistics_sentence.h"
#include "platform/files.h"
#include "report_test_support.h"

namespace report {
namespace {

using report_testing::TempFolder;

ReportDocument WinnersReport(int count, const std::string& firstPrize) {
  DetailRows rows;
  for (int i = count; i >= 1; --i) {
    const report_testing::Winner w = report_testing::NumberedWinner(i);
    rows.push_back({w.luckyNumber, w.staffNumber, w.department, w.name, w.level, w.category,
                    i == count ? firstPrize : w.prize, w.winTime, w.guest, "否"});
  }
  const ParameterValues parameters = {
      {kStatisticsParameter, StatisticsSentence({"120", "45", "75", "3", "37.5"})}};
  return LayOutReport(report_testing::ShippedTemplate(), parameters, rows);
}

// The offset of each object that the file's cross-reference table gives.
std::vector<std::size_t> XrefOffsets(const std::string& pdf) {
  const std::size_t start = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
  std::vector<std::size_t> offsets;
  std::size_t at = pdf.find('\n', pdf.find('\n', start) + 1) + 1;  // past "xref" and "0 N"
  for (at = pdf.find('\n', at) + 1; pdf.compare(at, 7, "trailer") != 0; at += 20) {
    offsets.push_back(std::stoul(pdf.substr(at, 10)));
  }
  return offsets;
}

TEST(ReportPdf, CrossReferencesPointAtTheirObjects) {
  const std::string pdf = PdfBytes(WinnersReport(100, "笔记本电脑"));
  ASSERT_EQ(pdf.rfind("%PDF-1.5\n", 0), 0u);
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
  const std::vector<std::size_t> offsets = XrefOffsets(pdf);
  ASSERT_EQ(offsets.size(), 7 + 2 * 3u);  // three pages: a page object and a stream each
  for (std::size_t n = 0; n < offsets.size(); ++n) {
    EXPECT_EQ(
        pdf.compare(offsets[n], std::to_string(n + 1).size() + 6, std::to_string(n + 1) + " 0 obj"),
        0)
        << "object " << n + 1;
  }
  EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
  EXPECT_NE(pdf.find("/MediaBox [0 0 595.28 841.89]"), std::string::npos);
  // Each stream's length is what lies between "stream" and "endstream".
  const std::regex streamHead("/Length ([0-9]+) >>\nstream\n");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), streamHead);
       it != std::sregex_iterator(); ++it) {
    const std::size_t begin = it->position() + it->length();
    const std::size_t length = std::stoul((*it)[1]);
    EXPECT_EQ(pdf.compare(begin + length, 11, "\nendstream\n"), 0);
  }
}

bool HavePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }
bool HaveQpdf() { return std::system("command -v qpdf >/dev/null 2>&1") == 0; }

// What pdftotext makes of a file: its text, and the warnings it gave on the way.
struct Extracted {
  std::string text;
  std::string warnings;
};

Extracted ExtractText(const TempFolder& folder, const std::string& pdfPath) {
  const std::string textPath = folder.File("report.txt");
  const std::string warningsPath = folder.File("pdftotext.log");
  const std::string command =
      "pdftotext -enc UTF-8 -layout '" + pdfPath + "' '" + textPath + "' 2>'" + warningsPath + "'";
  if (std::system(command.c_str()) != 0) return {"pdftotext failed", ""};
  return {platform::ReadWholeFile(textPath).value_or(""),
          platform::ReadWholeFile(warningsPath).value_or("")};
}

TEST(ReportPdf, ChineseTextComesBackOutOfTheFile) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  TempFolder folder;
  // Characters whose UTF-16 bytes need escaping in a PDF string: 上 is 4E 0A, 帨 is 5E 28,
  // 匜 is 53 1C ... and the ASCII ( ) \ themselves.
  const std::string awkward = "上海(沪)\\帨";
  const ReportDocument document = WinnersReport(60, awkward);
  ASSERT_EQ(document.pages.size(), 2u);
  ASSERT_EQ(WritePdf(document, folder.File("report.pdf")), std::nullopt);
  const auto [text, warnings] = ExtractText(folder, folder.File("report.pdf"));
  EXPECT_EQ(warnings, "");
  for (const std::string& expected :
       {std::string("中奖人员名单"), std::string("本次抽奖活动所有参与抽奖的总人数为：120人。"),
        std::string("中奖百分比：37.5%。"), std::string("幸运号"), std::string("奖品/奖金"),
        std::string("L00060"), std::string("L00001"), std::string("市场营销部"),
        std::string("2026-12-21 08:01:00"), awkward, std::string("第 1 页，共 2 页"),
        std::string("第 2 页，共 2 页")}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text.substr(0, 2000);
  }
  // The grid header stands on both pages.
  std::size_t headers = 0;
  for (std::size_t at = text.find("抽奖嘉宾"); at != std::string::npos;
       at = text.find("抽奖嘉宾", at + 1)) {
    ++headers;
  }
  EXPECT_EQ(headers, 2u);
}

// The codes of a CMap section: each line's hexadecimal strings, one list a line.
std::vector<std::vector<std::string>> SectionEntries(const std::string& cmap,
                                                     const std::string& section) {
  std::vector<std::vector<std::string>> entries;
  const std::regex block("[0-9]+ begin" + section + "\n([^]*?)end" + section + "\n");
  const std::regex code("<([0-9A-F]*)>");
  for (auto b = std::sregex_iterator(cmap.begin(), cmap.end(), block); b != std::sregex_iterator();
       ++b) {
    const std::string lines = (*b)[1];
    std::size_t start = 0;
    for (std::size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = lines.substr(start, end - start);
      std::vector<std::string> codes;
      for (auto c = std::sregex_iterator(line.begin(), line.end(), code);
           c != std::sregex_iterator(); ++c) {
        codes.push_back((*c)[1]);
      }
      entries.push_back(codes);
    }
  }
  return entries;
}

int Byte(const std::string& hex, std::size_t at) {
  return std::stoi(hex.substr(at, 2), nullptr, 16);
}

// Whether a source code lies in a code space range of its own length, byte by byte.
bool InCodeSpace(const std::string& code, const std::vector<std::vector<std::string>>& space) {
  for (const std::vector<std::string>& range : space) {
    if (range[0].size() != code.size()) continue;
    bool inside = true;
    for (std::size_t at = 0; at < code.size(); at += 2) {
      inside =
          inside && Byte(code, at) >= Byte(range[0], at) && Byte(code, at) <= Byte(range[1], at);
    }
    if (inside) return true;
  }
  return false;
}

// Whether a destination is a UTF-16BE text: whole 2-byte units, surrogates in pairs.
bool IsUtf16Text(const std::string& hex) {
  if (hex.empty() || hex.size() % 4 != 0) return false;
  for (std::size_t at = 0; at < hex.size(); at += 4) {
    const int unit = std::stoi(hex.substr(at, 4), nullptr, 16);
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (at + 8 > hex.size()) return false;
      const int low = std::stoi(hex.substr(at + 4, 4), nullptr, 16);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      at += 4;
    }
  }
  return true;
}

// A character beyond the Basic Multilingual Plane is one four-byte code of the UTF-16
// encoding and as wide as any ideograph; the standard font may have no glyph for it, but its
// text survives as the actual text of its span, and the text map follows the CMap format: its
// code space declares the 2-byte codes and the 4-byte surrogate pairs, every entry's source
// lies in a range of its own length and maps to UTF-16BE text. pdftotext reads it without a
// warning.
TEST(ReportPdf, CharactersBeyondTheBasicPlaneKeepTheirText) {
  const std::string pdf = PdfBytes(WinnersReport(3, "李𠮷"));
  EXPECT_EQ(pdf.rfind("%PDF-1.5\n", 0), 0u);
  EXPECT_NE(pdf.find("/Encoding /UniGB-UTF16-H"), std::string::npos);
  EXPECT_NE(pdf.find("/Ordering (GB1) /Supplement 4"), std::string::npos);
  EXPECT_NE(pdf.find("/DW 1000 /W [1 95 500]"), std::string::npos);
  // 李 is 674E; 𠮷 (U+20BB7) the pair D842 DFB7.
  const std::size_t span = pdf.find("/Span << /ActualText <FEFF674ED842DFB7> >> BDC\n");
  const std::size_t shown = pdf.find("(\x67\x4E\xD8\x42\xDF\xB7) Tj");
  ASSERT_NE(span, std::string::npos);
  ASSERT_NE(shown, std::string::npos);
  EXPECT_LT(span, shown);
  EXPECT_EQ(pdf.find("EMC\n", span), pdf.find("\n", shown) + 1);

  const std::size_t mapBegin = pdf.find("/CIDInit /ProcSet findresource begin\n");
  ASSERT_NE(mapBegin, std::string::npos);
  const std::string cmap = pdf.substr(mapBegin, pdf.find("\nendstream", mapBegin) - mapBegin);
  const auto space = SectionEntries(cmap, "codespacerange");
  EXPECT_EQ(space, (std::vector<std::vector<std::string>>{
                       {"0000", "D7FF"}, {"D800DC00", "DBFFDFFF"}, {"E000", "FFFF"}}));
  const auto ranges = SectionEntries(cmap, "bfrange");
  EXPECT_FALSE(ranges.empty());
  for (const std::vector<std::string>& range : ranges) {
    ASSERT_EQ(range.size(), 3u);
    EXPECT_TRUE(InCodeSpace(range[0], space) && InCodeSpace(range[1], space)) << range[0];
    EXPECT_EQ(range[0].substr(0, range[0].size() - 2), range[1].substr(0, range[1].size() - 2));
    EXPECT_TRUE(IsUtf16Text(range[2])) << range[2];
  }
  for (const std::vector<std::string>& entry : SectionEntries(cmap, "bfchar")) {
    ASSERT_EQ(entry.size(), 2u);
    EXPECT_TRUE(InCodeSpace(entry[0], space)) << entry[0];
    EXPECT_TRUE(IsUtf16Text(entry[1])) << entry[1];
  }

  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  TempFolder folder;
  ASSERT_EQ(WritePdf(WinnersReport(3, "李𠮷"), folder.File("report.pdf")), std::nullopt);
  const auto [text, warnings] = ExtractText(folder, folder.File("report.pdf"));
  EXPECT_EQ(warnings, "");
  EXPECT_NE(text.find("李𠮷"), std::string::npos) << text;

  if (!HaveQpdf()) GTEST_SKIP() << "qpdf is not installed";
  // qpdf exits with 0 only when it found neither errors nor warnings.
  const std::string check =
      "qpdf --check '" + folder.File("report.pdf") + "' >'" + folder.File("qpdf.log") + "' 2>&1";
  EXPECT_EQ(std::system(check.c_str()), 0)
      << platform::ReadWholeFile(folder.File("qpdf.log")).value_or("");
}

TEST(ReportPdf, AnUnwritablePathIsAnExportFailure) {
  TempFolder folder;
  const std::string path = folder.File("no-such-folder/report.pdf");
  const std::optional<ReportError> error = WritePdf(WinnersReport(1, "奖品"), path);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind, ReportErrorKind::kExportFailed);
  EXPECT_EQ(error->message, "无法写入文件：" + path);
}

}  // namespace
}  // namespace report
