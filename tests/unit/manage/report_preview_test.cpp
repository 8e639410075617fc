// The print preview opened from the participants page: paging, zoom, export to PDF and
// printing, each showing or writing the very pages the report was laid out into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "manage/report/pdf_writer.h"
#include "manage/report/report_engine.h"
#include "manage/report/statistics_sentence.h"
#include "manage/report_drawing.h"
#include "manage/report_preview_layout.h"
#include "platform/files.h"
#include "report_test_support.h"
#include "toolkit/choice_controls.h"
#include "toolkit/page_view.h"
#include "toolkit/ui.h"
#include "winners_report_fixture.h"

namespace report_testing {
namespace {

constexpr char kPageNumber[] = "标签_页码";
constexpr char kZoom[] = "组合框_缩放";
constexpr char kPages[] = "页面框_报表";

// Each test compares what the preview shows, writes or prints with expected_, a layout of the same
// data made apart from the preview.
class ReportPreviewTest : public WinnersReportFixture {
 protected:
  // Opens the preview of 150 winners among 200 participants.
  void InLongPreview(const std::function<void(tk::Window& preview)>& work) {
    StartWithWinners(200, Range(1, 150));
    // Taken after the winners are stored and before the preview opens, so both are laid out from
    // the same data.
    expected_ = ExpectedReport();
    // The paging steps need a page between the first and the last. A failure here returns before
    // the preview opens, so the work is not run.
    ASSERT_GE(expected_.pages.size(), 3u);
    InDataWindow([&] {
      ShowPage(5);
      InPreview(work);
    });
  }
  // Both ends are included: Range(1, 150) gives 150 numbers.
  static std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int i = first; i <= last; ++i) numbers.push_back(i);
    return numbers;
  }
  static tk::PageView& Pages(tk::Window& preview) { return preview.Get<tk::PageView>(kPages); }
  int PageCount() const { return static_cast<int>(expected_.pages.size()); }
  // Gives an empty text when pdftotext fails, so the searches in the caller then find nothing and
  // the test fails there.
  std::string PdfText(const std::string& path) {
    const std::string text = (directory_ / "report.txt").string();
    const std::string command = "pdftotext -enc UTF-8 '" + path + "' '" + text + "'";
    if (std::system(command.c_str()) != 0) return {};
    return platform::ReadWholeFile(text).value_or("");
  }
  static bool HavePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

  // Kept in the fixture rather than in InLongPreview(), because the export tests still need it
  // after the preview has closed.
  report::ReportDocument expected_;
};

TEST_F(ReportPreviewTest, PagesThroughTheReportByButtonsAndKeys) {
  InLongPreview([&](tk::Window& preview) {
    EXPECT_EQ(preview.Caption(), "打印预览 - 中奖人员名单");
    const int last = PageCount() - 1;
    // Checks the label, the page's content and the four buttons together, so a label that moves on
    // without its page is noticed. The index counts from 0, the label from 1.
    const auto shows = [&](int index) {
      SCOPED_TRACE("page " + std::to_string(index + 1));
      EXPECT_EQ(preview.Find(kPageNumber)->Text(), "第 " + std::to_string(index + 1) + " 页 / 共 " +
                                                       std::to_string(PageCount()) + " 页");
      EXPECT_EQ(Texts(Pages(preview).Page()), Texts(expected_.pages[index]));
      EXPECT_EQ(Pages(preview).Page().width, expected_.pageWidth);
      EXPECT_EQ(preview.Find("按钮_首页")->Enabled(), index > 0);
      EXPECT_EQ(preview.Find("按钮_上一页")->Enabled(), index > 0);
      EXPECT_EQ(preview.Find("按钮_下一页")->Enabled(), index < last);
      EXPECT_EQ(preview.Find("按钮_末页")->Enabled(), index < last);
    };
    shows(0);
    // A step without a button presses the key instead; the page is the index expected afterwards.
    struct Step {
      const char* button;
      int key;
      bool ctrl;
      int page;
    };
    // Each step starts where the one before ended, so their order matters: 0, 1, last, last - 1,
    // 0, 1, 0, 0, last, last, 0. The repeated 0 and last show that paging back from the first page
    // or on from the last changes nothing.
    const Step steps[] = {
        {"按钮_下一页", 0, false, 1},        {"按钮_末页", 0, false, last},
        {"按钮_上一页", 0, false, last - 1}, {"按钮_首页", 0, false, 0},
        {nullptr, 0x22, false, 1},           {nullptr, 0x21, false, 0},
        {nullptr, 0x21, false, 0},           {nullptr, 0x23, true, last},
        {nullptr, 0x22, false, last},        {nullptr, 0x24, true, 0},
    };
    for (const Step& step : steps) {
      if (step.button) {
        backend_.Click(*preview.Find(step.button));
      } else {
        // Where the keyboard is: after a click on a button that the new page disables, no
        // control holds it, and the window itself takes the keys.
        backend_.PressKey(step.key, false, step.ctrl);
      }
      shows(step.page);
    }
    // The header row stands on every page.
    for (int index = 0; index <= last; ++index) {
      // This reads the expected pages, including those the steps above did not visit.
      const std::vector<std::string> texts = Texts(expected_.pages[index]);
      EXPECT_NE(std::find(texts.begin(), texts.end(), "幸运号"), texts.end()) << index;
    }
  });
  // The program goes on: the data window is back in charge.
  ASSERT_EQ(program_->State().ui.OpenWindows().size(), 1u);
}

TEST_F(ReportPreviewTest, ZoomFollowsTheListAndTypedPercentages) {
  InLongPreview([&](tk::Window& preview) {
    auto& zoom = preview.Get<tk::ComboBox>(kZoom);
    EXPECT_EQ(zoom.Text(), "适合宽度");
    EXPECT_EQ(Pages(preview).Zoom().fit, tk::ZoomFit::Width);
    // The zoom is what the view must have after the case, whether the input was taken or refused.
    struct Case {
      int item;           // chosen from the list, or -1
      const char* typed;  // else typed
      tk::PageZoom zoom;
    };
    // The cases build on each other. After " 80 " is accepted without a percent sign, "abc", "5%"
    // and "401" are refused and leave 80 in force, while "400%" is still taken. Typing the name of
    // a list entry works like choosing it.
    const Case cases[] = {
        {0, nullptr, {tk::ZoomFit::None, 50}},       {6, nullptr, {tk::ZoomFit::WholePage, 100}},
        {-1, "120%", {tk::ZoomFit::None, 120}},      {-1, " 80 ", {tk::ZoomFit::None, 80}},
        {-1, "abc", {tk::ZoomFit::None, 80}},        {-1, "5%", {tk::ZoomFit::None, 80}},
        {-1, "401", {tk::ZoomFit::None, 80}},        {-1, "400%", {tk::ZoomFit::None, 400}},
        {-1, "整页", {tk::ZoomFit::WholePage, 100}}, {2, nullptr, {tk::ZoomFit::None, 100}},
    };
    for (const Case& c : cases) {
      if (c.typed) {
        backend_.Type(zoom, c.typed);
      } else {
        zoom.UserSelect(c.item);
      }
      // The list's text is looked up only for a chosen item, since the -1 of a typed case is no
      // index into the list.
      EXPECT_EQ(Pages(preview).Zoom(), c.zoom)
          << (c.typed ? std::string(c.typed) : std::string(manage::kZoomItems[c.item]));
    }
    // Another page keeps the zoom.
    backend_.Click(*preview.Find("按钮_下一页"));
    EXPECT_EQ(Pages(preview).Zoom(), (tk::PageZoom{tk::ZoomFit::None, 100}));
  });
}

TEST_F(ReportPreviewTest, ExportWritesTheReportToThePdfChosenInTheSaveDialog) {
  const std::string pdf = (directory_ / "导出" / "抽奖结果.pdf").string();
  // The folder has to exist beforehand; exporting into a missing one fails, as the next test
  // shows.
  std::filesystem::create_directories(directory_ / "导出");
  InLongPreview([&](tk::Window& preview) {
    // The answers are set before the click, because the click itself brings up the save dialog and
    // then the message.
    backend_.ExpectFileDialog(pdf);
    backend_.ExpectMessageBox("抽奖结果已导出为 PDF 文件：\n" + pdf, "提示：", 0x40);
    backend_.Click(*preview.Find("按钮_导出PDF"));
    // Fatal, since the request is read by index right after.
    ASSERT_EQ(backend_.FileDialogs().size(), 1u);
    const tk::FileDialogRequest& asked = backend_.FileDialogs()[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.defaultExtension, "pdf");
    EXPECT_EQ(asked.initialName, "抽奖结果.pdf");
    ASSERT_EQ(asked.filter.size(), 1u);
    EXPECT_EQ(asked.filter[0].second, "*.pdf");
    EXPECT_TRUE(preview.IsOpen());
  });
  const std::optional<std::string> bytes = platform::ReadWholeFile(pdf);
  ASSERT_TRUE(bytes.has_value());
  // Byte equality requires the writer to give the same bytes for the same document; a creation
  // time or a random identifier in the file would break this.
  EXPECT_EQ(*bytes, report::PdfBytes(expected_));
  // Skipped only after the bytes are compared, so that check also runs where pdftotext is not
  // installed.
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed; the text was not checked";
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("中奖人员名单"), std::string::npos);
  EXPECT_NE(text.find("本次抽奖活动所有参与抽奖的总人数为：200人。"), std::string::npos) << text;
  // The newest winner heads the list, the first one closes it.
  const std::size_t newest = text.find("员工150\n");
  // The line break keeps this from matching the start of 员工10 or 员工150.
  const std::size_t oldest = text.find("员工1\n");
  ASSERT_NE(newest, std::string::npos);
  ASSERT_NE(oldest, std::string::npos);
  EXPECT_LT(newest, oldest);
  EXPECT_NE(text.find("第 " + std::to_string(PageCount()) + " 页"), std::string::npos);
}

TEST_F(ReportPreviewTest, ACancelledOrFailedExportSaysWhatHappenedAndThePreviewStays) {
  const std::string unwritable = (directory_ / "没有这个文件夹" / "结果.pdf").string();
  InLongPreview([&](tk::Window& preview) {
    backend_.ExpectFileDialog(std::nullopt);
    backend_.Click(*preview.Find("按钮_导出PDF"));
    // Cancelling is silent. This is checked before the failing export, which does bring up a
    // message.
    EXPECT_TRUE(backend_.MessageBoxes().empty());

    backend_.ExpectFileDialog(unwritable);
    // The expected message comes from a write to the same path. That write has to fail too, as
    // otherwise there would be no error to read the message from.
    backend_.ExpectMessageBox(report::WritePdf(expected_, unwritable)->message, kErrorTitle, 0x10);
    backend_.Click(*preview.Find("按钮_导出PDF"));
    EXPECT_TRUE(preview.IsOpen());
  });
  // Neither the preview's export nor the write made by the test itself may leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(unwritable));
}

TEST_F(ReportPreviewTest, PrintHandsEveryPageToThePrinterAndReportsAFailure) {
  InLongPreview([&](tk::Window& preview) {
    backend_.ExpectPrint({tk::PrintResult::Printed, {}});
    backend_.Click(*preview.Find("按钮_打印"));
    ASSERT_EQ(backend_.PrintJobs().size(), 1u);
    const auto& job = backend_.PrintJobs()[0];
    EXPECT_EQ(job.title, "中奖人员名单");
    // Fatal, because the loop uses one index for both lists of pages.
    ASSERT_EQ(job.pages.size(), expected_.pages.size());
    for (std::size_t i = 0; i < job.pages.size(); ++i) {
      EXPECT_EQ(Texts(job.pages[i]), Texts(expected_.pages[i])) << i;
      EXPECT_EQ(job.pages[i].height, expected_.pageHeight);
    }

    backend_.ExpectPrint({tk::PrintResult::Cancelled, {}});
    backend_.Click(*preview.Find("按钮_打印"));
    // The reason given by the printer is put behind the program's own words in the message
    // expected next.
    backend_.ExpectPrint({tk::PrintResult::Failed, "打印机缺纸。"});
    backend_.ExpectMessageBox("抽奖结果没有打印出来：打印机缺纸。", kErrorTitle, 0x10);
    backend_.Click(*preview.Find("按钮_打印"));
    // One message after three attempts: the successful print and the cancelled one showed none.
    EXPECT_EQ(backend_.MessageBoxes().size(), 1u);
    EXPECT_TRUE(preview.IsOpen());
  });
}

TEST(ReportPageDrawingTest, TextKeepsTheLayoutsAdvancesSoEveryDeviceAgrees) {
  // The drawing's advances add up to the width the layout measured.
  TempFolder folder;
  const std::string db = folder.File("抽奖数据.mdb");
  MakeDatabase(db, {NumberedWinner(3), NumberedWinner(4)});
  report::ReportEngine engine(nullptr);
  engine.LoadTemplate(ShippedTemplatePath());
  // Ideographs, a Latin letter, digits and blanks in one text bring different character widths
  // into the sum.
  engine.Parameter(report::kStatisticsParameter).SetValueText("统计 A1，共 2 人。");
  engine.DetailGrid().Recordset().SetConnectionString(ConnectionStringFor(db));
  engine.DetailGrid().Recordset().SetQuery("select * from 抽奖人员信息表");
  const auto document = engine.Build();
  ASSERT_TRUE(document.ok());
  const report::Page& page = document.value().pages[0];
  const tk::PageDrawing drawing = manage::DrawingOfPage(document.value(), 0);
  // The drawing keeps one operation for each of the layout's, in the same order, so an index pairs
  // them below.
  ASSERT_EQ(drawing.operations.size(), page.ops.size());
  for (std::size_t i = 0; i < page.ops.size(); ++i) {
    const auto* text = std::get_if<report::TextOp>(&page.ops[i]);
    if (!text) continue;
    // Throws if the drawing holds another kind of operation at this place, which fails the test.
    const auto& drawn = std::get<tk::PageText>(drawing.operations[i]);
    long long sum = 0;
    for (int advance : drawn.advances) sum += advance;
    // Advances are in thousandths of the text size, and adding 500 rounds to the nearest unit.
    // With a sum of 1500 and a size of 7, 10500 + 500 gives 11. The rounding is done once, on the
    // whole sum.
    EXPECT_EQ((sum * text->size + 500) / 1000, text->width) << text->text;
    EXPECT_EQ(drawn.x, text->x);
    EXPECT_EQ(drawn.baseline, text->baseline);
  }
}

}  // namespace
}  // namespace report_testing
