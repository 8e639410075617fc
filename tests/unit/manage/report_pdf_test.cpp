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

std::string ExtractText(const std::string& pdfPath, const std::string& textPath) {
  const std::string command =
      "pdftotext -enc UTF-8 -layout '" + pdfPath + "' '" + textPath + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return "pdftotext failed";
  return platform::ReadWholeFile(textPath).value_or("");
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
  const std::string text = ExtractText(folder.File("report.pdf"), folder.File("report.txt"));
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

// A character beyond the Basic Multilingual Plane is one four-byte code of the UTF-16
// encoding, mapped back to itself and as wide as any ideograph; the standard font may have no
// glyph for it, but its text survives.
TEST(ReportPdf, CharactersBeyondTheBasicPlaneKeepTheirText) {
  const std::string pdf = PdfBytes(WinnersReport(3, "李𠮷"));
  EXPECT_EQ(pdf.rfind("%PDF-1.5\n", 0), 0u);
  EXPECT_NE(pdf.find("/Encoding /UniGB-UTF16-H"), std::string::npos);
  EXPECT_NE(pdf.find("/Ordering (GB1) /Supplement 4"), std::string::npos);
  EXPECT_NE(pdf.find("/DW 1000 /W [1 95 500]"), std::string::npos);
  // 李 is 674E; 𠮷 (U+20BB7) the pair D842 DFB7.
  EXPECT_NE(pdf.find("(\x67\x4E\xD8\x42\xDF\xB7) Tj"), std::string::npos);
  EXPECT_NE(pdf.find("<D800DC00> <DBFFDFFF>"), std::string::npos);
  EXPECT_NE(pdf.find("<D842DFB7> <D842DFB7>"), std::string::npos);

  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  TempFolder folder;
  ASSERT_EQ(WritePdf(WinnersReport(3, "李𠮷"), folder.File("report.pdf")), std::nullopt);
  const std::string text = ExtractText(folder.File("report.pdf"), folder.File("report.txt"));
  EXPECT_NE(text.find("李𠮷"), std::string::npos) << text;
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
