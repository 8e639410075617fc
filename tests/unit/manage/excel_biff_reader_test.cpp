// The workbook stream's records: every kind of cell as the text the import stores, shared
// strings over CONTINUE records, Excel 5.0 code pages, and streams the reader must refuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "manage/excel/biff_reader.h"
#include "manage/excel/workbook.h"
#include "unit/manage/excel_test_support.h"

namespace {

using excel::Refusal;
using excel_test::CellHead;
using excel_test::Le16;
using excel_test::Le32;
using excel_test::LeDouble;
using excel_test::Rec;
using excel_test::Utf16Le;

// Builds workbook streams record by record and checks what the reader makes of them. Small
// builders put a cell's head and value into Rec, and Parse sets global records and one sheet's
// records into a whole stream for ParseWorkbookStream. The code page tests go through ReadWorkbook
// instead, with the stream packed as a file, and RawStream writes the sheet offsets by hand so
// that they can be wrong. A refused workbook has no worksheets, so the refusal is asserted before
// a sheet is indexed.
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kMulBlank = 0x00BE;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kShrFmla = 0x04BC;

std::string Number(std::uint16_t row, std::uint16_t column, double value) {
  return Rec(kNumber, CellHead(row, column) + LeDouble(value));
}

// Bit 1 of rk marks a signed integer in the upper 30 bits; without it they are the top bits of a
// double. Bit 0 divides by 100. So 350u << 2 | 3 is 350 / 100 = 3.5, and 0x40C81C80 | 1 is the
// double 12345 divided by 100, 123.45.
std::string Rk(std::uint16_t row, std::uint16_t column, std::uint32_t rk) {
  return Rec(kRk, CellHead(row, column) + Le32(rk));
}

// A formula cell whose cached result is given by its eight result bytes.
std::string Formula(std::uint16_t row, std::uint16_t column, const std::string& result) {
  // The formula length at the end is zero, so there is no expression to work out and the text can
  // come from nothing but the cached result.
  return Rec(kFormula, CellHead(row, column) + result + Le16(0) + Le32(0) + Le16(0));
}

// Two closing 0xFF bytes tell the reader that the eight bytes are no double. The first byte then
// gives the kind: 0 for a text in a STRING record that follows, 1 for a boolean, 2 for an error, 3
// for an empty text. The third byte holds the boolean or the error code. The braced list keeps the
// zero bytes, at which a plain literal would end.
std::string SpecialResult(std::uint8_t kind, std::uint8_t value) {
  return std::string{static_cast<char>(kind), 0, static_cast<char>(value), 0, 0, 0} + "\xFF\xFF";
}

std::string Label(std::uint16_t row, std::uint16_t column, const std::string& utf8, bool wide) {
  const std::string chars = wide ? Utf16Le(utf8) : utf8;
  // The count is in UTF-16 units, not characters: "𠀀𪚥" counts 4, a surrogate pair for each
  // character. Without wide the bytes go in as they are, so "caf\xE9" counts 4 as Latin-1.
  const std::size_t count = wide ? chars.size() / 2 : chars.size();
  return Rec(kLabel, CellHead(row, column) + Le16(static_cast<std::uint16_t>(count)) +
                         (wide ? '\x01' : '\x00') + chars);
}

excel::ParsedWorkbook Parse(const std::string& globals, const std::string& sheetBody) {
  return excel::ParseWorkbookStream(excel_test::WorkbookStream(globals, {{"S", sheetBody}}));
}

TEST(BiffReaderTest, CellsGiveTheTextsAQueryDelivers) {
  const struct {
    const char* what;
    // A STRING record belongs to the formula waiting for it. A shared formula record may stand
    // between the two, but another cell ends the wait: with Number(0, 0, 1) in between, the
    // formula's text stays empty. After a plain number the STRING record is ignored and "7"
    // remains.
    std::string record;
    // Numbers come out as a short decimal text, so 0.1 + 0.2 gives "0.3" and not its full binary
    // expansion. Booleans become "1" and "0", errors the empty text. A record too short for its
    // value also leaves the cell empty without refusing the workbook.
    std::string text;
  } cases[] = {
      {"number", Number(1, 2, 1001), "1001"},
      {"number with a fraction", Number(1, 2, 3.5), "3.5"},
      {"negative number", Number(1, 2, -5), "-5"},
      {"a million", Number(1, 2, 1000000), "1000000"},
      {"sum as a spreadsheet shows it", Number(1, 2, 0.1 + 0.2), "0.3"},
      {"RK integer", Rk(1, 2, 1001u << 2 | 2), "1001"},
      {"RK integer hundredths", Rk(1, 2, 350u << 2 | 3), "3.5"},
      {"RK negative integer", Rk(1, 2, static_cast<std::uint32_t>(-5) << 2 | 2), "-5"},
      {"RK real", Rk(1, 2, 0x3FE00000), "0.5"},
      {"RK real hundredths", Rk(1, 2, 0x40C81C80 | 1), "123.45"},
      {"label, one byte a character", Label(1, 2, "Zhang", false), "Zhang"},
      {"label, Latin-1 byte", Label(1, 2, "caf\xE9", false), "café"},
      {"label in UTF-16", Label(1, 2, "张三", true), "张三"},
      {"label beyond the BMP", Label(1, 2, "𠀀𪚥", true), "𠀀𪚥"},
      {"true", Rec(kBoolErr, CellHead(1, 2) + std::string("\x01\x00", 2)), "1"},
      {"false", Rec(kBoolErr, CellHead(1, 2) + std::string("\x00\x00", 2)), "0"},
      {"error #DIV/0!", Rec(kBoolErr, CellHead(1, 2) + "\x07\x01"), ""},
      {"formula number", Formula(1, 2, LeDouble(42)), "42"},
      {"formula true", Formula(1, 2, SpecialResult(1, 1)), "1"},
      {"formula false", Formula(1, 2, SpecialResult(1, 0)), "0"},
      {"formula error", Formula(1, 2, SpecialResult(2, 7)), ""},
      {"formula empty text", Formula(1, 2, SpecialResult(3, 0)), ""},
      {"formula text",
       Formula(1, 2, SpecialResult(0, 0)) + Rec(kString, Le16(2) + '\x01' + Utf16Le("结果")),
       "结果"},
      {"formula text after a shared formula",
       Formula(1, 2, SpecialResult(0, 0)) + Rec(kShrFmla, std::string(10, '\0')) +
           Rec(kString, Le16(3) + '\x00' + "abc"),
       "abc"},
      {"text record with no formula before it",
       Number(1, 2, 7) + Rec(kString, Le16(3) + '\x00' + "abc"), "7"},
      {"formula text whose record never comes",
       Formula(1, 2, SpecialResult(0, 0)) + Number(0, 0, 1) +
           Rec(kString, Le16(3) + '\x00' + "abc"),
       ""},
      {"the later of two records", Number(1, 2, 1) + Label(1, 2, "second", false), "second"},
      {"the later of two records out of order",
       Number(1, 2, 1) + Number(5, 5, 9) + Number(0, 0, 9) + Label(1, 2, "second", false),
       "second"},
      {"a cut record", Rec(kNumber, CellHead(1, 2) + "\x01\x02"), ""},
      {"a cut label", Rec(kLabel, CellHead(1, 2) + Le16(9) + '\x00' + "cut"), ""},
  };
  for (const auto& c : cases) {
    const excel::ParsedWorkbook book = Parse("", c.record);
    ASSERT_EQ(book.refusal, Refusal::kNone) << c.what;
    ASSERT_EQ(book.worksheets.size(), 1u);
    // The cell under test is at row 1, column 2. When two records name it, the one later in the
    // stream wins, even if cells of other rows come between them.
    EXPECT_EQ(book.worksheets[0].cells.Text(1, 2), c.text) << c.what;
  }
}

TEST(BiffReaderTest, UsedRangeSpansEveryCellIncludingFormattedEmptyOnes) {
  // MULRK: row 3, columns 1 to 3; MULBLANK: row 5, columns 4 and 5; a label past column IV.
  const std::string body =
      Rec(kMulRk, Le16(3) + Le16(1) + Le16(15) + Le32(1u << 2 | 2) + Le16(15) + Le32(2u << 2 | 2) +
                      Le16(15) + Le32(3u << 2 | 2) + Le16(3)) +
      Rec(kMulBlank, Le16(5) + Le16(4) + Le16(15) + Le16(15) + Le16(5)) +
      Rec(kBlank, CellHead(2, 2)) + Label(1, 300, "far", false);
  const excel::ParsedWorkbook book = Parse("", body);
  ASSERT_EQ(book.refusal, Refusal::kNone);
  const excel::CellStore& cells = book.worksheets[0].cells;
  // First row, first column, then the numbers of rows and columns: rows 2 to 5 make 4, columns 1
  // to 5 make 5. The blank cell at (2, 2) sets the first row; had the label at (1, 300) counted,
  // the range would start at row 1.
  EXPECT_EQ(cells.Used(), (excel::UsedRange{2, 1, 4, 5}));
  // A row's texts start at the first used column, here 1, and are padded to the width of the
  // range.
  EXPECT_EQ(cells.RowTexts(3), (std::vector<std::string>{"1", "2", "3", "", ""}));
  EXPECT_EQ(cells.RowTexts(5), (std::vector<std::string>(5)));
  // Row 9 lies outside the range and still gives five empty texts.
  EXPECT_EQ(cells.RowTexts(9), (std::vector<std::string>(5)));
}

TEST(BiffReaderTest, SharedStringsGoOnOverContinueRecords) {
  // The table split at every kind of place: inside one-byte and two-byte characters (the
  // CONTINUE record repeating the width, which may change), between the halves of a surrogate
  // pair, inside rich-text runs and phonetic data (no width byte), and between two strings.
  const std::string first = Le32(8) + Le32(8) +                                   //
                            Le16(5) + '\x00' + "alpha" +                          // 0
                            Le16(8) + '\x00' + "abc";                             // 1, cut
  // The count of 8 from the first record still holds: "abc" was three characters, and five follow
  // the repeated width byte. The explicit length keeps that zero byte, which a plain literal would
  // lose.
  const std::string second = std::string("\x00", 1) + "defgh" +                   // 1, continued
                             Le16(5) + '\x01' + Utf16Le("混");                    // 2, cut
  const std::string third = '\x01' + Utf16Le("合abc") +                           // 2, continued
                            Le16(5) + '\x00' + "ab";                              // 3, cut
  // String 3 changes width halfway: two one-byte characters before the cut and three two-byte ones
  // after it make its count of 5. The reader therefore has to count characters, not bytes.
  const std::string fourth = '\x01' + Utf16Le("cd中") +                           // 3, now two-byte
                             Le16(2) + '\x01' + Utf16Le("𠀀").substr(0, 2);       // 4, half a pair
  // 𠀀 is two UTF-16 units of two bytes each, and neither half is a character alone. The units must
  // be joined across the records before they are turned into UTF-8.
  const std::string fifth = '\x01' + Utf16Le("𠀀").substr(2) +                    // 4, other half
                            Le16(4) + '\x08' + Le16(2) + "rich" + Le32(0);        // 5, runs cut
  // Flag 0x08 announced two formatting runs of four bytes, one on each side of the cut. Taking the
  // first byte here for a width would shift all that follows, beginning with the length of string
  // 6.
  const std::string sixth = Le32(0) +                                             // 5, second run
                            Le16(3) + '\x04' + Le32(6) + "ext" + "\x01\x02\x03";  // 6, cut
  // Flag 0x04 announced six bytes of phonetic data, three in each record. They have to be stepped
  // over exactly for string 7 to be found.
  const std::string seventh = std::string("\x04\x05\x06", 3) +  // 6, rest of the data
                              Le16(4) + '\x00' + "last";        // 7
  const std::string globals = Rec(kSst, first) + Rec(kContinue, second) + Rec(kContinue, third) +
                              Rec(kContinue, fourth) + Rec(kContinue, fifth) +
                              Rec(kContinue, sixth) + Rec(kContinue, seventh);
  std::string body;
  // Nine cells for eight strings: index 8 points past the table and must give the empty text.
  for (std::uint16_t i = 0; i < 9; ++i) body += Rec(kLabelSst, CellHead(i, 0) + Le32(i));
  const excel::ParsedWorkbook book = Parse(globals, body);
  ASSERT_EQ(book.refusal, Refusal::kNone);
  const std::vector<std::string> expected = {"alpha", "abcdefgh", "混合abc", "abcd中", "𠀀",
                                             "rich",  "ext",      "last",    ""};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(book.worksheets[0].cells.Text(static_cast<int>(i), 0), expected[i]) << i;
  }
}

TEST(BiffReaderTest, SharedStringsClaimingMoreThanTheyHoldEndQuietly) {
  // The table claims a million strings and holds two, and the second claims 60000 characters where
  // nine follow. The complete string is kept, the cut one reads as empty rather than "cut short",
  // and the workbook is not refused.
  const std::string globals = Rec(kSst, Le32(1000000) + Le32(1000000) + Le16(2) + '\x00' + "ok" +
                                            Le16(60000) + '\x00' + "cut short");
  const excel::ParsedWorkbook book = Parse(
      globals, Rec(kLabelSst, CellHead(0, 0) + Le32(0)) + Rec(kLabelSst, CellHead(0, 1) + Le32(1)));
  ASSERT_EQ(book.refusal, Refusal::kNone);
  EXPECT_EQ(book.worksheets[0].cells.RowTexts(0), (std::vector<std::string>{"ok", ""}));
}

// An Excel 5.0/95 stream with the given global records and one worksheet whose first row holds
// the bytes as a label and as a formula's text, then a number.
std::string Excel5Stream(const std::string& globals, const std::string& nameBytes,
                         const std::string& labelBytes) {
  const auto count = static_cast<std::uint16_t>(labelBytes.size());
  // Label does not serve here, since it writes a width byte after the count and Excel 5.0 texts
  // have none. The count is in bytes, so 张三 in GBK counts 4.
  const std::string label8 = Rec(kLabel, CellHead(0, 0) + Le16(count) + labelBytes);
  const std::string formulaText =
      Formula(0, 1, SpecialResult(0, 0)) + Rec(kString, Le16(count) + labelBytes);
  return excel_test::WorkbookStream(
      globals, {{nameBytes, label8 + formulaText + Number(0, 2, 2.5)}}, excel_test::kBiff5);
}

// Sheet names and texts decode in the workbook's code page, with the system's tables; without
// a code page record the workbook is Windows-1252, the default of Western versions.
TEST(BiffReaderTest, Excel5WorkbooksAreReadInTheirCodePage) {
  const struct {
    const char* what;
    std::string globals;
    std::string nameBytes;
    // Double-byte texts have to be decoded in pairs: 名 in Big5 is A6 57, and 57 alone would be the
    // letter W.
    std::string labelBytes;
    std::string name;
    std::string label;
  } cases[] = {
      {"1252", Rec(0x0042, Le16(1252)), "Caf\xE9", "\x80 5", "Café", "€ 5"},
      {"no code page record", "", "Caf\xE9", "\x80 5", "Café", "€ 5"},
      {"936 GBK", Rec(0x0042, Le16(936)), "\xC3\xFB\xB5\xA5", "\xD5\xC5\xC8\xFD", "名单", "张三"},
      {"950 Big5", Rec(0x0042, Le16(950)), "\xA6\x57\xB3\xE6", "\xB3\xAF\xB0\xEA\xB5\xD8", "名單",
       "陳國華"},
      {"932 Shift-JIS", Rec(0x0042, Le16(932)), "\x96\xBC\x95\xEB",
       "\x8E\x52\x93\x63\x91\xBE\x98\x59", "名簿", "山田太郎"},
      {"1251 Cyrillic", Rec(0x0042, Le16(1251)), "\xD1\xEF\xE8\xF1\xEE\xEA", "\xC8\xE2\xE0\xED",
       "Список", "Иван"},
      {"Apple Roman as Excel 5.0 marks it", Rec(0x0042, Le16(32768)), "Caf\x8E", "\xA5 5", "Café",
       "• 5"},
      {"Windows-1252 as Excel 5.0 marks it", Rec(0x0042, Le16(32769)), "Caf\xE9", "\x80 5", "Café",
       "€ 5"},
      {"ASCII", Rec(0x0042, Le16(367)), "List", "Zhang", "List", "Zhang"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string stream = Excel5Stream(c.globals, c.nameBytes, c.labelBytes);
    // Excel 5.0/95 keeps its stream under the name "Book", where Excel 97-2003 uses "Workbook".
    const excel::OpenedWorkbook opened = excel::ReadWorkbook(excel_test::AsFile(stream, "Book"));
    ASSERT_TRUE(opened.Ok());
    EXPECT_EQ(opened.workbook.SheetNames(), std::vector<std::string>{c.name});
    // The same bytes come in once as a label and once as a formula's text, so both ways of reading
    // a text must apply the code page.
    EXPECT_EQ(opened.workbook.Worksheets()[0].cells.RowTexts(0),
              (std::vector<std::string>{c.label, c.label, "2.5"}));
  }
}

// A code page the system has no table for would turn every name into other characters: the
// workbook is refused rather than imported as nonsense. An Excel 97-2003 workbook keeps its
// texts in UTF-16, whatever its code page record says.
TEST(BiffReaderTest, AnExcel5WorkbookInACodePageTheSystemCannotDecodeIsRefused) {
  // "List" and "Zhang" are plain ASCII, so the refusal must come from the code page record and not
  // from bytes that fail to decode. 1200 stands for UTF-16, which does not fit these one-byte
  // texts.
  for (const std::uint16_t codePage : {12345, 1200, 0}) {
    SCOPED_TRACE(codePage);
    const std::string stream = Excel5Stream(Rec(0x0042, Le16(codePage)), "List", "Zhang");
    EXPECT_EQ(excel::ReadWorkbook(excel_test::AsFile(stream, "Book")).refusal,
              Refusal::kUnknownCodePage);
  }
  const excel::ParsedWorkbook book = Parse(Rec(0x0042, Le16(12345)), Label(0, 0, "张三", true));
  ASSERT_EQ(book.refusal, Refusal::kNone);
  EXPECT_EQ(book.worksheets[0].cells.Text(0, 0), "张三");
}

TEST(BiffReaderTest, OnlyWorksheetsCountAndEmbeddedChartsAreSkipped) {
  // The chart is a substream of its own, from BOF to EOF, in the middle of the sheet. Its 99 must
  // not replace the 5 in the same cell, and its EOF must not end the sheet, or the 6 after it
  // would be lost.
  const std::string chart =
      excel_test::Rec(0x0809, Le16(0x0600) + Le16(0x0020) + std::string(12, '\0')) +
      Number(0, 0, 99) + Rec(0x000A, "");
  const std::string stream =
      excel_test::WorkbookStream("", {{"Chart1", Number(0, 0, 1), 2},
                                      {"数据", Number(0, 0, 5) + chart + Number(1, 0, 6)},
                                      {"Macro1", "", 1},
                                      {"Sheet1", Label(0, 0, "x", false)}});
  const excel::ParsedWorkbook book = excel::ParseWorkbookStream(stream);
  ASSERT_EQ(book.refusal, Refusal::kNone);
  // The number after a sheet's records is its type: 2 for the chart and 1 for the macro sheet,
  // which are both left out. The two worksheets keep their order.
  ASSERT_EQ(book.worksheets.size(), 2u);
  EXPECT_EQ(book.worksheets[0].name, "数据");
  EXPECT_EQ(book.worksheets[0].cells.Used(), (excel::UsedRange{0, 0, 2, 1}));
  EXPECT_EQ(book.worksheets[0].cells.Text(0, 0), "5");
  EXPECT_EQ(book.worksheets[0].cells.Text(1, 0), "6");
  EXPECT_EQ(book.worksheets[1].name, "Sheet1");
}

// A globals substream with BOUNDSHEET records of chosen offsets, and sheets after it.
std::string RawStream(const std::vector<std::uint32_t>& offsets, const std::string& after) {
  std::string stream = Rec(0x0809, Le16(0x0600) + Le16(0x0005) + std::string(12, '\0'));
  for (const std::uint32_t offset : offsets) {
    // After the offset come visibility, type, a name length of 1 and its width byte, so the sheets
    // are all visible worksheets named "A". The offset counts from the start of the stream to the
    // sheet's BOF.
    stream += Rec(0x0085, Le32(offset) + std::string("\x00\x00\x01\x00", 4) + "A");
  }
  return stream + Rec(0x000A, "") + after;
}

TEST(BiffReaderTest, StreamsThatAreNoWorkbookOrDamagedAreRefused) {
  const std::string sheet = Rec(0x0809, Le16(0x0600) + Le16(0x0010) + std::string(12, '\0')) +
                            Number(0, 0, 1) + Rec(0x000A, "");
  // An offset takes four bytes whatever its value, so a trial stream with offset 0 is as long as
  // the real globals. For one sheet that is 20 + 13 + 4 = 37 bytes, which is where the sheet
  // appended after them begins.
  const std::size_t oneSheetEnd = RawStream({0}, "").size();
  const std::size_t twoSheetsEnd = RawStream({0, 0}, "").size();
  const std::string good = RawStream({static_cast<std::uint32_t>(oneSheetEnd)}, sheet);
  // The undamaged stream must parse first; otherwise the cases derived from it could be refused
  // for some other reason.
  ASSERT_EQ(excel::ParseWorkbookStream(good).refusal, Refusal::kNone);
  const struct {
    const char* what;
    // Cutting 6 bytes off the good stream removes the four-byte EOF and two bytes of the number
    // record, whose length then runs past the end. A broken record after a complete workbook
    // counts as damage too. In the last case offset 26 is right, 8 + 14 + 4 bytes of globals, so
    // the name that claims 9 characters and holds 2 is what is wrong.
    std::string stream;
    Refusal refusal;
  } cases[] = {
      {"empty", "", Refusal::kDamaged},
      {"Excel 4.0", Rec(0x0409, Le16(0) + Le16(0x0010)), Refusal::kUnsupportedVersion},
      {"Excel 2.1", Rec(0x0009, Le16(0) + Le16(0x0010)), Refusal::kUnsupportedVersion},
      {"unknown version", Rec(0x0809, Le16(0x0400) + Le16(0x0005)), Refusal::kUnsupportedVersion},
      {"no BOF first", Number(0, 0, 1) + good, Refusal::kDamaged},
      {"a worksheet first", sheet + good, Refusal::kDamaged},
      {"password to open", Rec(0x0809, Le16(0x0600) + Le16(0x0005)) + Rec(0x002F, Le16(1)),
       Refusal::kEncrypted},
      {"record past the end", good.substr(0, good.size() - 6), Refusal::kDamaged},
      {"continue record past the end", good + Rec(0x003C, "xyz").substr(0, 5), Refusal::kDamaged},
      {"sheet beyond the stream", RawStream({100000}, ""), Refusal::kDamaged},
      {"sheet inside the globals", RawStream({0}, sheet), Refusal::kDamaged},
      {"two sheets at one offset",
       RawStream(
           {static_cast<std::uint32_t>(twoSheetsEnd), static_cast<std::uint32_t>(twoSheetsEnd)},
           sheet),
       Refusal::kDamaged},
      {"sheet that is not at a BOF",
       RawStream({static_cast<std::uint32_t>(oneSheetEnd + 4)}, sheet), Refusal::kDamaged},
      {"sheet name past its record",
       Rec(0x0809, Le16(0x0600) + Le16(0x0005)) +
           Rec(0x0085, Le32(26) + std::string("\x00\x00\x09\x00", 4) + "AB") + Rec(0x000A, "") +
           sheet,
       Refusal::kDamaged},
  };
  for (const auto& c : cases) {
    const excel::ParsedWorkbook book = excel::ParseWorkbookStream(c.stream);
    EXPECT_EQ(book.refusal, c.refusal) << c.what;
    // A refusal hands over no sheets at all, even when the damage comes after a sheet that is
    // complete.
    EXPECT_TRUE(book.worksheets.empty()) << c.what;
  }
}

}  // namespace
