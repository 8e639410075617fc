// The text of a data grid's cells as the real program paints it under Wine: a character the
// grid's font has no glyph for shows one missing-glyph box, also when it lies beyond the
// Basic Multilingual Plane.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/shared_data_access.h"
#include "e2e/column_runs.h"
#include "e2e/driver.h"
#include "e2e/screenshot.h"
#include "platform/text.h"

namespace {

constexpr char kCaption[] = "星光电子2026年会 —— Tamrel抽奖程序 V 5.77";
constexpr char kWinnersGrid[] = "高级表格_所有中奖人员信息表格";
// The winners list's name column: the hidden columns 0 and 1, then 幸运号, 工号 and 部门.
constexpr int kNameLeft = 0 + 0 + 70 + 95 + 95;
constexpr int kNameWidth = 70;

// The screen's pixels over a window's client area, as 0x00RRGGBB, row by row.
struct ClientPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[y * width + x] & 0xFFFFFF; }
};

ClientPixels CaptureClient(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  ClientPixels shot;
  shot.width = client.right;
  shot.height = client.bottom;
  shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shot.width;
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.width, shot.height, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const auto* source = static_cast<const std::uint32_t*>(bits);
  shot.pixels.assign(source, source + shot.pixels.size());
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shot;
}

// The runs of columns, [first, last], of the first data row's name cell in which some pixel
// differs from the cell's background. The cell lies between the grid's first two horizontal
// lines across the name column, the bottom lines of the header row and of that row, drawn in
// the colour of the line left of the column.
std::vector<std::pair<int, int>> InkInFirstNameCell(const ClientPixels& shot) {
  const int left = kNameLeft;
  const int right = kNameLeft + kNameWidth - 2;
  const std::uint32_t lineColour = shot.At(kNameLeft - 1, 0);
  const auto isLine = [&](int y) {
    for (int x = left; x <= right; ++x) {
      if (shot.At(x, y) != lineColour) return false;
    }
    return true;
  };
  std::vector<int> lines;
  for (int y = 0; y < shot.height && lines.size() < 2; ++y) {
    if (isLine(y)) lines.push_back(y);
  }
  if (lines.size() < 2) return {};
  std::map<std::uint32_t, int> counts;
  for (int y = lines[0] + 1; y < lines[1]; ++y) {
    for (int x = left; x <= right; ++x) ++counts[shot.At(x, y)];
  }
  std::uint32_t background = 0;
  for (const auto& [colour, count] : counts) {
    if (count > counts[background]) background = colour;
  }
  return e2e::ColumnRuns(left, right, [&](int x) {
    for (int y = lines[0] + 1; y < lines[1]; ++y) {
      if (shot.At(x, y) != background) return true;
    }
    return false;
  });
}

// The draw screen with one winner of the given name, newest in the winners list.
class OneWinnerScreen {
 public:
  explicit OneWinnerScreen(const std::string& name) {
    if (!program_.MakeDatabase("pw", "星光电子", "2026年会", 3)) return;
    {
      data::SharedDataAccess db;
      if (!db.OpenDatabase(platform::Narrow(program_.Directory()) + "\\抽奖数据.mdb", "") ||
          !db.Execute("update 抽奖人员信息表 set 是否中奖=1, 中奖时间='2026-12-31 20:00:00', "
                      "中奖等级='一等奖', 中奖类别='奖品', 所中奖品='笔记本电脑', 所中奖金='0', "
                      "抽奖嘉宾='张董事长', 是否弃权=0, 姓名='" +
                      name + "' where 记录顺序 = 1")) {
        return;
      }
    }
    program_.Start();
    screen_ = program_.LogIn("pw", kCaption, 60000);
  }

  // The name cell's inked runs once the grid shows the winner's row.
  std::vector<std::pair<int, int>> NameInk() {
    if (!screen_) return {};
    HWND grid = program_.Find(screen_, kWinnersGrid);
    const std::string rows = std::string("rows\t") + kWinnersGrid;
    if (!grid || program_.WaitForAnswer(screen_, rows, "2") != "2") return {};
    std::vector<std::pair<int, int>> runs;
    // The grid paints once the program has finished its run of changes: look, for up to 20 s,
    // until the screen shows the row.
    for (int attempt = 0; attempt < 400 && runs.empty(); ++attempt) {
      runs = InkInFirstNameCell(CaptureClient(grid));
      if (runs.empty()) Sleep(50);
    }
    return runs;
  }

  HWND Screen() const { return screen_; }

 private:
  e2e::ProgramUnderTest program_;
  HWND screen_ = nullptr;
};

// Each character of the name without a glyph in the grid's font is one box in its own place:
// 𠮷 (beyond the Basic Multilingual Plane) as a private-use character is.
TEST(GridTextE2E, ACharacterWithoutAGlyphShowsOneBox) {
  std::vector<std::pair<int, int>> expected;
  {
    OneWinnerScreen screen("\xEE\x80\x80\xEE\x80\x80");  // U+E000 twice
    ASSERT_NE(screen.Screen(), nullptr);
    expected = screen.NameInk();
  }
  ASSERT_EQ(expected.size(), 2u);
  OneWinnerScreen screen("𠮷𠮷");
  ASSERT_NE(screen.Screen(), nullptr);
  EXPECT_EQ(screen.NameInk(), expected);
}

}  // namespace
