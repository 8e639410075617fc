// The page painter under Wine's GDI, recorded into an enhanced metafile: the drawing calls a
// printer driver receives. The prefix's page face (WenQuanYi Micro Hei in place of 宋体) has
// no bold style of its own, which the screen makes up but the PostScript driver does not.
// Characters the face has no glyph for are read back as pixels of a bitmap.
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>
#include <vector>

#include "e2e/column_runs.h"
#include "toolkit/win32/gdi_handles.h"
#include "toolkit/win32/page_painter.h"

namespace {

struct Recorded {
  std::vector<LONG> fontWeights;  // of every font made
  std::vector<LONG> textStarts;   // the x of every text drawn
  std::vector<INT> advances;      // of the last text drawn, one a UTF-16 unit
};

int CALLBACK Record(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM target) {
  auto* recorded = reinterpret_cast<Recorded*>(target);
  if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
    const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
    recorded->fontWeights.push_back(font->elfw.elfLogFont.lfWeight);
  } else if (record->iType == EMR_EXTTEXTOUTW) {
    const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
    recorded->textStarts.push_back(text->emrtext.ptlReference.x);
    const auto* dx =
        reinterpret_cast<const INT*>(reinterpret_cast<const BYTE*>(record) + text->emrtext.offDx);
    recorded->advances.assign(dx, dx + text->emrtext.nChars);
  }
  return 1;
}

// One text of the page font drawn at 600 dots per inch, as a printer gets it.
Recorded DrawnText(bool bold, const char* text = "中奖人员名单") {
  const tk::PageDrawing page{21000, 29700, {tk::PageText{1000, 2000, 600, bold, text, {}}}};
  HDC screen = GetDC(nullptr);
  HDC meta = CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
  ReleaseDC(nullptr, screen);
  const double scale = 600.0 / tk::kPageUnitsPerInch;
  tk::win32::DrawPage(meta, page, {0, 0, scale, scale});
  HENHMETAFILE file = CloseEnhMetaFile(meta);
  Recorded recorded;
  EnumEnhMetaFile(nullptr, file, Record, &recorded, nullptr);
  DeleteEnhMetaFile(file);
  return recorded;
}

TEST(PagePainter, RegularTextIsDrawnOnceInTheRegularWeight) {
  const Recorded recorded = DrawnText(false);
  EXPECT_EQ(recorded.fontWeights, std::vector<LONG>{FW_NORMAL});
  EXPECT_EQ(recorded.textStarts, std::vector<LONG>{236});  // 10 mm at 600 dpi
}

// Bold of a face without a bold style: the regular outlines struck three times across a
// thirtieth of the size (6 mm / 30 = 0.2 mm, 5 dots), not a bold font left to the driver.
TEST(PagePainter, BoldOfAFaceWithoutABoldStyleIsStruckByThePainter) {
  const Recorded recorded = DrawnText(true);
  EXPECT_EQ(recorded.fontWeights, std::vector<LONG>{FW_NORMAL});
  EXPECT_EQ(recorded.textStarts, (std::vector<LONG>{236, 238, 241}));
}

// 6 mm a character at 600 dpi: 141.7 dots, each edge rounded on its own; 𠮷, which the page
// face has no glyph for, is drawn as one unit that moves on once.
TEST(PagePainter, ASurrogatePairAdvancesAsOneCharacter) {
  EXPECT_EQ(DrawnText(false, "李𠮷a").advances, (std::vector<INT>{142, 142, 141}));
}

// The runs of inked columns of a drawing, as [first, last] pixel columns.
std::vector<std::pair<int, int>> InkedColumns(const tk::win32::DibSurface& surface) {
  return e2e::ColumnRuns(0, surface.Width() - 1, [&](int x) {
    for (int y = 0; y < surface.Height(); ++y) {
      if ((surface.Pixels()[y * surface.Width() + x] & 0xFF) < 0x80) return true;  // darker blue
    }
    return false;
  });
}

// Characters the page face has no glyph for, drawn on the screen's kind of device: each
// shows one missing-glyph box inside its own advance, a character beyond the Basic
// Multilingual Plane as well as any other.
TEST(PagePainter, ACharacterWithoutAGlyphShowsOneBox) {
  // 30 mm characters at 0.02 pixels a unit: 60 pixels each, from x = 10.
  for (const char* text : {"𠮷𠮷", "\xEE\x80\x80\xEE\x80\x80"}) {  // and U+E000 twice
    tk::win32::DibSurface surface(200, 100);
    ASSERT_TRUE(surface.Valid());
    PatBlt(surface.Dc(), 0, 0, 200, 100, WHITENESS);
    const tk::PageDrawing page{10000, 5000, {tk::PageText{500, 4000, 3000, false, text, {}}}};
    tk::win32::DrawPage(surface.Dc(), page, {0, 0, 0.02, 0.02});
    GdiFlush();
    const std::vector<std::pair<int, int>> runs = InkedColumns(surface);
    ASSERT_EQ(runs.size(), 2u) << text;
    EXPECT_GE(runs[0].first, 10) << text;
    EXPECT_LT(runs[0].second, 70) << text;
    EXPECT_GE(runs[1].first, 70) << text;
    EXPECT_LT(runs[1].second, 130) << text;
  }
}

}  // namespace
